#!/usr/bin/env bash
# The test picture program waiting for a key on the real clock for 10 s, headless: the CPU it uses.
# Usage: bench/gxdemo_idle.sh BUILD_DIR
set -eu
build=${1:-build}
program=$(realpath "$build/tools/gxdemo/zeb_gxdemo")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
source "$(dirname "$0")/measure.sh"
report_share "zeb_gxdemo waiting for a key (headless, real clock)" 2 \
  "$(measure_run "$dir" 'at 10000 close\n' ZEB_VIDEO=headless "$program")"

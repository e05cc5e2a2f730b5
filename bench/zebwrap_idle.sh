#!/usr/bin/env bash
# The packer waiting for a key at its first screen for 10 s on the real clock, headless: the CPU it uses.
# Usage: bench/zebwrap_idle.sh BUILD_DIR
set -eu
build=$(cd "${1:-build}" && pwd)
program="$build/packer/zebwrap"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
source "$(dirname "$0")/measure.sh"
report_share "zebwrap waiting for a key (headless, real clock)" 1 \
  "$(measure_run "$dir" 'at 10000 key q\n' ZEB_VIDEO=headless "$program")"

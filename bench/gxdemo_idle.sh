#!/usr/bin/env bash
# The test picture program waiting for a key on the real clock for 10 s, headless: the CPU it uses.
# Usage: bench/gxdemo_idle.sh BUILD_DIR
set -eu
build=${1:-build}
program="$build/tools/gxdemo/zeb_gxdemo"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'at 10000 close\n' > "$dir/script.txt"
start=$(date +%s.%N)
TIMEFORMAT='%U %S'
cpu=$( { time ZEB_VIDEO=headless ZEB_CLOCK=real ZEB_INPUT="$dir/script.txt" "$program" >/dev/null 2>&1; } 2>&1 )
end=$(date +%s.%N)
read -r user sys <<<"$cpu"
awk -v u="$user" -v s="$sys" -v a="$start" -v b="$end" 'BEGIN {
  wall = b - a; share = 100 * (u + s) / wall
  printf "zeb_gxdemo waiting for a key, real clock: %.2f s, %.3f s CPU, %.3f%% of a core\n", wall, u + s, share
  exit share < 2 ? 0 : 1 }'

#!/usr/bin/env bash
# The packer waiting for a key at its first screen for 10 s on the real clock, headless: the CPU it uses.
# Usage: bench/zebwrap_idle.sh BUILD_DIR
set -eu
build=$(cd "${1:-build}" && pwd)
program="$build/packer/zebwrap"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'at 10000 key q\n' > "$dir/script.txt"
start=$(date +%s.%N)
TIMEFORMAT='%U %S'
cpu=$( { time (cd "$dir" && ZEB_VIDEO=headless ZEB_CLOCK=real ZEB_INPUT="$dir/script.txt" "$program" >/dev/null 2>&1); } 2>&1 )
end=$(date +%s.%N)
read -r user sys <<<"$cpu"
awk -v u="$user" -v s="$sys" -v a="$start" -v b="$end" 'BEGIN {
  wall = b - a; share = 100 * (u + s) / wall
  printf "zebwrap waiting for a key, real clock: %.2f s, %.3f s CPU, %.3f%% of a core\n", wall, u + s, share
  exit share < 1 ? 0 : 1 }'

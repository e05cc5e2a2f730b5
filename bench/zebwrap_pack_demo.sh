#!/usr/bin/env bash
# Packing the demo game with LZH into a self-extracting program, headless: the real time of the whole
# run (the wizard's keys cost nothing on the virtual clock, so nearly all of it is the packing).
# Usage: bench/zebwrap_pack_demo.sh BUILD_DIR
set -eu
build=$(cd "${1:-build}" && pwd)
kit="$build/kit-test"
[ -x "$kit/lharc" ] || { echo "zebwrap_pack_demo.sh: lharc is not in $kit"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -a "$kit/." "$dir/"
# The packer ends by starting the kit's menu in its place, which would wait out the script's time
# limit: a stand-in takes its place and ends at once.
printf '#!/bin/sh\nexit 0\n' > "$dir/zeb"
chmod +x "$dir/zeb"
printf 'at 100 key a b c a\nat 200 key Space\nat 300 key q\n' > "$dir/script.txt"
start=$(date +%s.%N)
(cd "$dir" && ZEB_VIDEO=headless ZEB_INPUT="$dir/script.txt" ./zebwrap >/dev/null 2>&1)
end=$(date +%s.%N)
size=$(stat -c %s "$dir"/*_.EXE 2>/dev/null || echo 0)
awk -v a="$start" -v b="$end" -v n="$size" 'BEGIN {
  wall = b - a
  printf "zebwrap packing the demo, LZH self-extracting: %.3f s real, %d bytes\n", wall, n
  exit (wall < 2 && n > 0) ? 0 : 1 }'

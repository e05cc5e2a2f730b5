#!/usr/bin/env bash
# zebhull waiting 10 s on the real clock in its command loop (nothing touched, then a pointer left
# still over the enlarged view) and in the file dialog over 300 sprite files: the CPU each uses,
# less the cost of starting and ending (the goal is under 1% of a core).
# Usage: bench/zebhull_idle.sh BUILD_DIR [headless|sdl]
# With sdl the window opens on $DISPLAY (xvfb-run gives one), or on SDL's dummy driver without one,
# whose own waiting costs some 1.7% of a core (bench_sdl_idle shows the same for a plain key wait).
set -eu
build=${1:-build}
video=${2:-headless}
program=$(realpath "$build/editor/zebhull")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
if [ "$video" = sdl ] && [ -z "${DISPLAY:-}" ]; then export SDL_VIDEODRIVER=dummy; fi
# 300 sprite files for the dialog to list (their content does not matter to the listing).
for n in $(seq -w 1 300); do : > "$dir/S$n.EBL"; done

# CPU seconds and wall seconds of one whole run of the script.
run() {
  printf '%b' "$1" > "$dir/script.txt"
  local start end cpu
  TIMEFORMAT='%U %S'
  start=$(date +%s.%N)
  cpu=$( { time (cd "$dir" && ZEB_VIDEO=$video ZEB_CLOCK=real ZEB_AUDIO=none ZEB_TIME_LIMIT=60000 \
                 ZEB_INPUT="$dir/script.txt" "$program" >/dev/null 2>&1); } 2>&1 )
  end=$(date +%s.%N)
  echo "$cpu $start $end"
}

base=$(run 'at 500 key q\nat 600 key y\n')
status=0
for scenario in \
  "command loop|at 500 mouse 10 100\nat 10500 key q\nat 10600 key y\n" \
  "command loop, pointer over the view|at 500 mouse 130 90\nat 10500 key q\nat 10600 key y\n" \
  "file dialog|at 500 key l\nat 10500 mouse 270 100 right\nat 10550 mouse 270 100\nat 10700 key q\nat 10800 key y\n"
do
  name=${scenario%%|*}
  awk -v n="$name" -v v="$video" -v base="$base" -v this="$(run "${scenario#*|}")" 'BEGIN {
    split(base, b, " "); split(this, t, " ")
    wall = t[4] - t[3] - (b[4] - b[3]); cpu = t[1] + t[2] - (b[1] + b[2])
    if (cpu < 0) cpu = 0
    share = 100 * cpu / wall
    printf "zebhull %s (%s, real clock): %.2f s waited, %.3f s CPU beyond starting and ending, %.2f%% of a core\n",
           n, v, wall, cpu, share
    exit share < 1 ? 0 : 1 }' || status=1
done
exit $status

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

source "$(dirname "$0")/measure.sh"
run() { measure_run "$dir" "$1" ZEB_VIDEO="$video" ZEB_AUDIO=none ZEB_TIME_LIMIT=60000 "$program"; }

base=$(run 'at 500 key q\nat 600 key y\n')
status=0
for scenario in \
  "command loop|at 500 mouse 10 100\nat 10500 key q\nat 10600 key y\n" \
  "command loop, pointer over the view|at 500 mouse 130 90\nat 10500 key q\nat 10600 key y\n" \
  "file dialog|at 500 key l\nat 10500 mouse 270 100 right\nat 10550 mouse 270 100\nat 10700 key q\nat 10800 key y\n"
do
  name=${scenario%%|*}
  report_share "zebhull $name ($video, real clock)" 1 "$(run "${scenario#*|}")" "$base" || status=1
done
exit $status

#!/usr/bin/env bash
# zebhull's ship parameters form waiting 10 s on the real clock, at the main form and at a numeric
# question: the CPU each uses, less the cost of starting and ending (the goal is under 1% of a core).
# Usage: bench/zebhull_form_idle.sh BUILD_DIR [headless|sdl]
# With sdl the window opens on $DISPLAY (xvfb-run gives one), or on SDL's dummy driver when there is
# none, which redraws the blinking text cursor in software and costs more than a real window.
set -eu
build=${1:-build}
video=${2:-headless}
program=$(realpath "$build/editor/zebhull")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
if [ "$video" = sdl ] && [ -z "${DISPLAY:-}" ]; then export SDL_VIDEODRIVER=dummy; fi

source "$(dirname "$0")/measure.sh"
run() { measure_run "$dir" "$1" ZEB_VIDEO="$video" ZEB_AUDIO=none ZEB_TIME_LIMIT=60000 "$program"; }

# Quit at once (nothing unsaved: only "QUIT NOW (Y/N)?").
base=$(run 'at 500 key q\nat 600 key y\n')
status=0

# Define Ship, 10 s at the form, Q; Quit then asks nothing, the form having changed nothing.
report_share "zebhull form ($video, real clock)" 1 "$(run 'at 500 key d\nat 10500 key q\nat 10600 key q\nat 10700 key y\n')" "$base" || status=1
# Define Ship, D, 10 s at the speed question; Enter keeps the speed, but D cleared saved: N, then Y.
report_share "zebhull speed question ($video, real clock)" 1 \
  "$(run 'at 500 key d\nat 600 key d\nat 10600 key Enter\nat 10700 key q\nat 10800 key q\nat 10900 key n\nat 11000 key y\n')" "$base" || status=1
exit $status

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

# One run: the script, then the CPU seconds and wall seconds of the whole run.
measure() {
  printf '%b' "$1" > "$dir/script.txt"
  local start end cpu
  start=$(date +%s.%N)
  TIMEFORMAT='%U %S'
  cpu=$( { time (cd "$dir" && ZEB_VIDEO=$video ZEB_CLOCK=real ZEB_AUDIO=none ZEB_TIME_LIMIT=60000 \
                 ZEB_INPUT="$dir/script.txt" "$program" >/dev/null 2>&1); } 2>&1 )
  end=$(date +%s.%N)
  echo "$cpu $start $end"
}

# Quit at once (nothing unsaved: only "QUIT NOW (Y/N)?").
read -r base_user base_sys base_start base_end <<<"$(measure 'at 500 key q\nat 600 key y\n')"

status=0
report() {
  read -r user sys start end <<<"$2"
  awk -v n="$1" -v u="$user" -v s="$sys" -v a="$start" -v b="$end" -v v="$video" \
      -v bu="$base_user" -v bs="$base_sys" -v ba="$base_start" -v bb="$base_end" 'BEGIN {
    wall = b - a; cpu = u + s; base_wall = bb - ba; base_cpu = bu + bs
    share = 100 * (cpu - base_cpu) / (wall - base_wall)
    if (share < 0) share = 0
    printf "zebhull %s (%s, real clock): %.2f s, %.3f s CPU (%.3f s of it starting and ending), %.2f%% of a core\n",
           n, v, wall, cpu, base_cpu, share
    exit share < 1 ? 0 : 1 }' || status=1
}

# Define Ship, 10 s at the form, Q; Quit then asks nothing, the form having changed nothing.
report "form" "$(measure 'at 500 key d\nat 10500 key q\nat 10600 key q\nat 10700 key y\n')"
# Define Ship, D, 10 s at the speed question; Enter keeps the speed, but D cleared saved: N, then Y.
report "speed question" \
  "$(measure 'at 500 key d\nat 600 key d\nat 10600 key Enter\nat 10700 key q\nat 10800 key q\nat 10900 key n\nat 11000 key y\n')"
exit $status

#!/usr/bin/env bash
# zebrun's title screen and main menu on the real clock, 10 s each, on the demo game: the CPU each
# uses (the goal is under 2% of a core). Usage: bench/zebrun_title_menu.sh BUILD_DIR [headless|sdl]
# With sdl the window opens on $DISPLAY, or on SDL's dummy driver when there is none.
set -eu
build=${1:-build}
video=${2:-headless}
kit="$build/kit-test"  # the kit as built, not the one played in
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r "$kit"/. "$dir"/
if [ "$video" = sdl ] && [ -z "${DISPLAY:-}" ]; then export SDL_VIDEODRIVER=dummy; fi

# One run: the script, then the CPU seconds and wall seconds of the whole run.
measure() {
  printf '%b' "$1" > "$dir/script.txt"
  local start end cpu
  start=$(date +%s.%N)
  TIMEFORMAT='%U %S'
  cpu=$( { time (cd "$dir" && ZEB_VIDEO=$video ZEB_CLOCK=real ZEB_AUDIO=none ZEB_INPUT="$dir/script.txt" \
                 ./zebrun >/dev/null 2>&1); } 2>&1 )
  end=$(date +%s.%N)
  echo "$cpu $start $end"
}

# A run that closes the window at once: the cost of starting and ending, taken off the others so
# that the figure is the screen's own.
read -r base_user base_sys base_start base_end <<<"$(measure 'at 100 close\n')"

status=0
report() {
  read -r user sys start end <<<"$2"
  awk -v n="$1" -v u="$user" -v s="$sys" -v a="$start" -v b="$end" -v v="$video" \
      -v bu="$base_user" -v bs="$base_sys" -v ba="$base_start" -v bb="$base_end" 'BEGIN {
    wall = b - a; cpu = u + s; base_wall = bb - ba; base_cpu = bu + bs
    share = 100 * (cpu - base_cpu) / (wall - base_wall)
    printf "zebrun %s (%s, real clock): %.2f s, %.3f s CPU (%.3f s of it starting and ending), %.2f%% of a core\n",
           n, v, wall, cpu, base_cpu, share
    exit share < 2 ? 0 : 1 }' || status=1
}

# The title screen runs out by itself after about 10 s; the window closes just before.
report "title screen" "$(measure 'at 9800 close\n')"
# A key ends the title at once; the menu then cycles its highlight for 10 s.
report "main menu" "$(measure 'at 200 key x\nat 10200 close\n')"
exit $status

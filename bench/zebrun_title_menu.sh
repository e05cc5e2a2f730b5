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
# The kit menu the runner starts at its end: a stand-in that ends at once.
printf '#!/bin/sh\nexit 0\n' > "$dir/zeb"
chmod +x "$dir/zeb"
if [ "$video" = sdl ] && [ -z "${DISPLAY:-}" ]; then export SDL_VIDEODRIVER=dummy; fi

source "$(dirname "$0")/measure.sh"
run() { measure_run "$dir" "$1" ZEB_VIDEO="$video" ZEB_AUDIO=none ./zebrun; }

# A run that closes the window at once: the cost of starting and ending, taken off the others so
# that the figure is the screen's own.
base=$(run 'at 100 close\n')
status=0

# The title screen runs out by itself after about 10 s; the window closes just before.
report_share "zebrun title screen ($video, real clock)" 2 "$(run 'at 9800 close\n')" "$base" || status=1
# A key ends the title at once; the menu then cycles its highlight for 10 s.
report_share "zebrun main menu ($video, real clock)" 2 "$(run 'at 200 key x\nat 10200 close\n')" "$base" || status=1
exit $status

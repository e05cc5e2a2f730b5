#!/bin/sh
# The SDL window's CPU while a program waits for a key (text screen with its blinking cursor,
# graphics, the mouse cursor shown, a stick plugged in) and while it shows a frame every 100 ms.
# Runs under the current DISPLAY, or under a private Xvfb when there is none and Xvfb is installed,
# or else on SDL's dummy driver. Usage: bench/sdl_idle.sh [build directory] [seconds]
build=${1:-build}
seconds=${2:-10}
program="$build/bench/bench_sdl_idle"
[ -x "$program" ] || { echo "sdl_idle.sh: $program is not built" >&2; exit 1; }
xvfb_pid=
if [ -z "$DISPLAY" ] && command -v Xvfb >/dev/null 2>&1; then
    display=:$(( $$ % 400 + 100 ))
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb_pid=$!
    sleep 1
    DISPLAY=$display
    export DISPLAY
fi
for screen in text graphics mouse stick frames; do
    ZEB_AUDIO=none "$program" "$seconds" "$screen"
done
[ -n "$xvfb_pid" ] && kill "$xvfb_pid"
exit 0

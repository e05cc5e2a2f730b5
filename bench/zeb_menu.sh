#!/usr/bin/env bash
# The kit's menu zeb on the real clock in the SDL window: how soon the next screen shows after the
# key that switches between the menu and a program (goal: 150 ms), and the CPU each screen of the
# menu and the wave editor takes while it waits (goal: under 1% of a core).
# Runs under the current DISPLAY, or under a private Xvfb when there is none and Xvfb is installed,
# or else on SDL's dummy driver. Usage: bench/zeb_menu.sh [build directory] [seconds]
set -eu
build=${1:-build}
seconds=${2:-10}
kit="$build/kit-test"
[ -x "$kit/zeb" ] || { echo "zeb_menu.sh: $kit/zeb is not built" >&2; exit 1; }
dir=$(mktemp -d)
xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid"; rm -rf "$dir"; }
trap cleanup EXIT
cp -r "$kit"/. "$dir"/
if [ -z "${DISPLAY:-}" ]; then
    if command -v Xvfb >/dev/null 2>&1; then
        display=:$(( $$ % 400 + 100 ))
        Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
        xvfb_pid=$!
        sleep 1
        export DISPLAY=$display
    else
        export SDL_VIDEODRIVER=dummy
    fi
fi

# One run of zeb with a script on the real clock; prints its user and system CPU seconds and the
# wall seconds it took.
run() {
    printf '%b' "$1" > "$dir/script.txt"
    rm -rf "$dir/snaps"
    local start end cpu
    start=$(date +%s.%N)
    TIMEFORMAT='%U %S'
    cpu=$( { time (cd "$dir" && ZEB_CLOCK=real ZEB_AUDIO=none ZEB_INPUT="$dir/script.txt" \
                   ZEB_SNAPSHOTS="$dir/snaps" ZEB_TIME_LIMIT=120000 ./zeb >/dev/null 2>&1); } 2>&1 )
    end=$(date +%s.%N)
    echo "$cpu $start $end"
}

status=0

# Switching. A snapshot taken in the same instant as the key marks the key; snapshots every 5 ms
# after it find the first one that shows the next program's screen (a program started in place
# goes on with the script, so they are taken by whichever program runs). The runner reads its
# menu's keys once a 100 ms frame, so the figure for leaving it includes up to 100 ms of waiting
# for its next frame: it is shown, and the part from the runner's last frame is the one held to
# 150 ms.
when() { stat -c '%.6Y' "$1"; }
marks() {  # marks PREFIX FROM: snapshots every 5 ms for 500 ms
    local i
    for i in $(seq 1 100); do printf 'at %d snap %s_%03d\n' $(( $2 + 5 * i )) "$1" "$i"; done
}
# The first snapshot of PREFIX that shows the screen: a picture (graphics mode), or a text screen
# holding the given text.
shown() {
    local f
    for f in "$dir/snaps/$1"_*.*; do
        case "$f" in
            *.png) [ -z "$2" ] && { echo "$f"; return; } ;;
            *.txt) [ -n "$2" ] && grep -q "$2" "$f" && { echo "$f"; return; } ;;
        esac
    done
}
# Milliseconds from one snapshot to another.
between() { awk -v a="$(when "$1")" -v b="$(when "$2")" 'BEGIN { printf "%.0f", 1000 * (b - a) }'; }
switch_script="at 1000 snap key_play\nat 1000 key a\n$(marks play 1000)\n"
switch_script+="at 3000 key x\nat 4000 key Down Down Down Down\n"
switch_script+="at 5000 snap key_leave\nat 5000 key Enter\n$(marks leave 5000)\n"
if [ -x "$dir/zebhull" ]; then
    switch_script+="at 7000 snap key_editor\nat 7000 key b\n$(marks editor 7000)\n"
    # The editor's Quit asks first; its Y is the key that switches.
    switch_script+="at 8000 key q\nat 8200 snap key_editor_leave\nat 8200 key y\n$(marks editor_leave 8200)\n"
fi
if [ -x "$dir/zebwrap" ]; then
    switch_script+="at 11000 snap key_packer\nat 11000 key f\n$(marks packer 11000)\n"
    switch_script+="at 12000 snap key_packer_leave\nat 12000 key q\n$(marks packer_leave 12000)\n"
fi
switch_script+='at 14000 key q\n'
# Three sessions; each figure is their median.
declare -A figures
names=("menu -> zebrun (LOADING...)" "zebrun's Leave The Lanes -> menu" "  of it from zebrun's last frame")
names[3]="menu -> zebhull"; names[4]="zebhull's Quit -> menu"
names[5]="menu -> zebwrap"; names[6]="zebwrap's Quit -> menu"
for round in 1 2 3; do
    run "$switch_script" >/dev/null
    play=$(shown play '') leave=$(shown leave 'Main Menu') editor=$(shown editor '')
    last_runner=$(ls "$dir/snaps"/leave_*.png 2>/dev/null | tail -1)
    figures[0]+="${play:+$(between "$dir/snaps/key_play.txt" "$play")} "
    figures[1]+="${leave:+$(between "$dir/snaps/key_leave.png" "$leave")} "
    figures[2]+="${leave:+${last_runner:+$(between "$last_runner" "$leave")}} "
    figures[3]+="${editor:+$(between "$dir/snaps/key_editor.txt" "$editor")} "
    editor_leave=$(shown editor_leave 'Main Menu')
    figures[4]+="${editor_leave:+$(between "$dir/snaps/key_editor_leave.png" "$editor_leave")} "
    packer=$(shown packer 'The Game Packer') packer_leave=$(shown packer_leave 'Main Menu')
    figures[5]+="${packer:+$(between "$dir/snaps/key_packer.txt" "$packer")} "
    figures[6]+="${packer_leave:+$(between "$dir/snaps/key_packer_leave.txt" "$packer_leave")} "
done
for i in "${!names[@]}"; do
    # A program not in the kit has no figures.
    case $i in 3|4) [ -x "$dir/zebhull" ] || continue ;; 5|6) [ -x "$dir/zebwrap" ] || continue ;; esac
    gate=1; [ "$i" = 1 ] && gate=0
    echo "${figures[$i]}" | tr ' ' '\n' | grep . | sort -n | awk -v n="${names[$i]}" -v g=$gate '
        { v[NR] = $1 } END {
        if (NR == 0) { printf "zeb %s: the next screen never showed\n", n; exit 1 }
        m = v[int((NR + 1) / 2)]
        printf "zeb %s: the next screen %d ms after the key (median of %d)\n", n, m, NR
        exit (m < 150 || g == 0) ? 0 : 1 }' || status=1
done

# Idle. Each screen is entered at 0.1 s; the process's own CPU is read from /proc a second later
# and again the given seconds after that, and the screen is left at the end.
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
idle() {
    local name=$1 enter=$2 leave=$3 pid first second
    printf 'at 100 key %s\nat %d key %s\n' "$enter" $(( seconds * 1000 + 1500 )) "$leave" > "$dir/script.txt"
    (cd "$dir" && ZEB_CLOCK=real ZEB_AUDIO=none ZEB_INPUT="$dir/script.txt" ZEB_TIME_LIMIT=120000 \
        exec ./zeb >/dev/null 2>&1) &
    pid=$!
    sleep 1
    first=$(cpu_ticks $pid)
    sleep "$seconds"
    second=$(cpu_ticks $pid)
    wait $pid || true
    awk -v n="$name" -v c=$(( second - first )) -v t="$ticks" -v s="$seconds" 'BEGIN {
        share = 100 * c / t / s
        printf "zeb idle in %s: %.2f s CPU in %d s, %.2f%% of a core\n", n, c / t, s, share
        exit share < 1 ? 0 : 1 }' || status=1
}
idle "the menu" "x" "q"
idle "the menu's new game question" "g" "Enter q"
idle "the wave editor" "c" "Esc q"
idle "the wave editor, typing a value" "c 5" "Esc Esc q"
idle "the wave editor's question" "c 5 Enter Esc" "n q"
idle "the ship list" "d" "Esc q"
idle "the Title Maker" "e" "Esc q"
idle "the Title Maker's preview (stars moving)" "e F5" "x Esc q"
exit $status

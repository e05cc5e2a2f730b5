#!/usr/bin/env bash
# The cost of zebrun's window beside its headless run, measured in one invocation on the demo game:
# the time from exec to the first title frame on the screen, the peak memory and the threads then,
# and the share of a core each waiting screen takes on the real clock (title, main menu, options,
# the Bonus Information screen, the controls screen, and the controls screen with the audio device
# open) and the kit menu's Title Maker preview of the title screen. The share of a core is the
# time the scheduler ran the program's threads (/proc/PID/task/*/schedstat) over a window of
# SECONDS on the program's clock; the goals are under 45 ms to the first title frame in the window
# and under 0.3% of a core for each waiting screen. The window runs under the current DISPLAY, or a
# private Xvfb when there is none (kept from resetting when its last client leaves, as a desktop's
# server never does: a run started during a reset waits some 35 ms for it); the audio device is
# SDL's dummy driver, which wakes for every buffer as a sound card's would. Beside them, the floor:
# a bare SDL window that does nothing but send a few rectangles 10 times a second, and one that
# only wakes 10 times a second. Each figure is the median of RUNS runs, the start-up's of five times as
# many (a start of some 40 ms scatters by a quarter from run to run).
# Usage: bench/sdl_window.sh [BUILD_DIR] [RUNS] [SECONDS]
set -u
build=${1:-build}
runs=${2:-3}
seconds=${3:-10}
probe=$(realpath "$build/bench/libwindow_probe.so")
launch=$(realpath "$build/bench/window_launch")
kit="$build/kit-test"  # the kit as built, not the one played in
for f in "$probe" "$launch" "$build/bench/window_floor" "$kit/zebrun"; do
  [ -e "$f" ] || { echo "sdl_window.sh: $f is not built" >&2; exit 1; }
done
dir=$(mktemp -d)
xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
cp -r "$kit"/. "$dir"/
# The kit menu the runner starts at its end: a stand-in that ends at once. The menu itself, for its
# Title Maker preview, runs under another name.
mv "$dir/zeb" "$dir/kitmenu"
printf '#!/bin/sh\nexit 0\n' > "$dir/zeb"
chmod +x "$dir/zeb"

videos=headless
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  display=:$(( $$ % 400 + 100 ))
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
  export DISPLAY=$display
fi
if [ -n "${DISPLAY:-}" ]; then videos="headless sdl"; else echo "no DISPLAY and no Xvfb: headless only" >&2; fi

# One run of zebrun: video, audio, script; the probe's log ends up in $dir/log, the launcher's line
# in $dir/launch. With a measuring window (from, to, in ms on the program's clock) the CPU of all
# its threads over that window is left in $dir/cpu as a share of one core in percent.
start_run() {
  local video=$1 audio=$2 script=$3 program=${4:-zebrun}
  printf '%b' "$script" > "$dir/script.txt"
  rm -f "$dir/log" "$dir/pid" "$dir/launch" "$dir/cpu"
  local headless_flag=
  [ "$video" = headless ] && headless_flag=1
  (cd "$dir" && ZEB_VIDEO=$video ZEB_CLOCK=real ZEB_AUDIO=$audio ZEB_INPUT="$dir/script.txt" \
     SDL_AUDIODRIVER=dummy ZEB_BENCH_LOG="$dir/log" ZEB_BENCH_HEADLESS=$headless_flag LD_PRELOAD="$probe" \
     "$launch" "$dir/pid" "./$program" > "$dir/launch" 2>"$dir/stderr") &
  runner_job=$!
  while [ ! -s "$dir/pid" ]; do sleep 0.01; done
  pid=$(cat "$dir/pid")
  started=$(date +%s%N)
}

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }

# Sleeps until the program's clock (nearly the time since its start) reaches ms.
sleep_until() { local now; now=$(date +%s%N); awk -v t="$1" -v s="$started" -v n="$now" 'BEGIN { d = (s + t * 1e6 - n) / 1e9; if (d > 0) system("sleep " d) }'; }

measure_cpu() {
  local from=$1 to=$2 a b wa wb
  sleep_until "$from"; wa=$(date +%s%N); a=$(cpu_ns "$pid")
  sleep_until "$to"; wb=$(date +%s%N); b=$(cpu_ns "$pid")
  awk -v a="$a" -v b="$b" -v wa="$wa" -v wb="$wb" 'BEGIN { printf "%.3f\n", 100 * (b - a) / (wb - wa) }' > "$dir/cpu"
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

declare -A result
record() { result["$1|$2"]=$3; }

for video in $videos; do
  # Start-up: the title's first frame, then the window closes.
  : > "$dir/title_ms"; : > "$dir/threads"; : > "$dir/peak"
  for ((i = 0; i < 5 * runs; ++i)); do
    start_run "$video" none 'at 1500 close\n'
    wait "$runner_job"
    if [ -s "$dir/log" ]; then
      read -r _ title_ms _ threads _ < "$dir/log"
      echo "$title_ms" >> "$dir/title_ms"; echo "$threads" >> "$dir/threads"
    else
      echo "sdl_window.sh: no title frame was seen ($video)" >&2
    fi
    awk '{ print $2 / 1024 }' "$dir/launch" >> "$dir/peak"
  done
  record start "$video" "$(median < "$dir/title_ms") ms"
  record peak "$video" "$(median < "$dir/peak" | awk '{ printf "%.1f", $1 }') MB, $(median < "$dir/threads") threads"

  # Waiting screens: name, audio, script, and the measuring window.
  to=$((1300 + seconds * 1000))
  story_keys=""
  for ((k = 0; k < 9; ++k)); do story_keys+="after 300 key Space\n"; done
  screens=(
    "title|none|at $((to + 300)) close\n|1000"
    "main menu|none|at 300 key x\nat $((to + 300)) close\n|1300"
    "options|none|at 300 key x\nat 700 key Down Down Enter\nat $((to + 300)) close\n|1300"
    "Bonus Information|none|at 300 key x\nat 700 key Enter\n${story_keys}at $((to + 3800)) close\n|4800"
    "controls|none|at 300 key x\nat 700 key Down Enter\nat $((to + 300)) close\n|1300"
    "controls, audio device open|sdl|at 300 key x\nat 700 key Down Enter\nat $((to + 300)) close\n|1300"
    "Title Maker preview|none|at 300 key E\nat 700 key F5\nat $((to + 600)) close\n|1500|kitmenu"
  )
  for entry in "${screens[@]}"; do
    IFS='|' read -r name audio script from program <<<"$entry"
    : > "$dir/cpus"
    for ((i = 0; i < runs; ++i)); do
      start_run "$video" "$audio" "$script" "${program:-zebrun}"
      measure_cpu "$from" "$((from + seconds * 1000))"
      wait "$runner_job"
      cat "$dir/cpu" >> "$dir/cpus"
    done
    record "$name" "$video" "$(median < "$dir/cpus")% of a core"
  done
done

# The floor under the window's figures on this machine: a bare SDL window that only sends 30 small
# rectangles of its surface 10 times a second, and one that only wakes 10 times a second.
if [ -n "${DISPLAY:-}" ]; then
  for kind in rects sleep; do
    : > "$dir/floor"
    for ((i = 0; i < runs; ++i)); do "$build/bench/window_floor" "$kind" "$seconds" >> "$dir/floor" 2>/dev/null; done
    record "floor $kind" sdl "$(median < "$dir/floor")% of a core"
  done
fi

printf '%-34s | %-22s | %s\n' "measure (median of $runs)" headless "SDL window"
for key in start peak title "main menu" options "Bonus Information" controls "controls, audio device open" \
           "Title Maker preview" "floor rects" "floor sleep"; do
  case $key in
    start) label="exec to first title ($((5 * runs)) runs)" ;;
    peak) label="peak memory, threads ($((5 * runs)))" ;;
    "floor rects") label="bare SDL window, 30 rects 10/s" ;;
    "floor sleep") label="bare SDL window, waking 10/s" ;;
    *) label="idle, $key" ;;
  esac
  printf '%-34s | %-22s | %s\n' "$label" "${result["$key|headless"]:-}" "${result["$key|sdl"]:--}"
done

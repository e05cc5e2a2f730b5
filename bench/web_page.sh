#!/usr/bin/env bash
# The demo's web page beside the window, on this machine: the page's size, the time from opening it
# (file://, headless chromium) to the title's first picture, the renderer's share of a core on the
# title, the median frame period in play on the real clock and the time from a key on the title to
# the next picture; the window's frame period and key reaction measured the same way under a
# private Xvfb (SDL presents stamped by the window probe, the key sent by xdotool).
# Goals: under 2 MB, under 300 ms, under 1% of a core, within 1 ms of the window's frame period,
# a reaction no slower than the window's by more than a frame (16.7 ms).
# Usage: bench/web_page.sh [BUILD_DIR] [RUNS] [SECONDS]
set -u
build=$(realpath "${1:-build}")
runs=${2:-3}
seconds=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
probe="$build/bench/libwindow_probe.so"
for f in "$build/web/zebrun.html" "$build/web-test/node_modules/puppeteer-core" "$probe" "$build/kit-test/zebrun"; do
  # Not a failure of the benchmarks: a build without make web has no page to measure.
  [ -e "$f" ] || { echo "web_page.sh: skipped, $f is not built (make web builds the page)"; exit 0; }
done
dir=$(mktemp -d)
xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
cp -r "$build/kit-test"/. "$dir"/
cp "$build/web/zebrun.html" "$dir/"
(cd "$dir" && ./zeb --web >/dev/null) || { echo "web_page.sh: zeb --web failed" >&2; exit 1; }
printf '#!/bin/sh\nexit 0\n' > "$dir/zeb"  # the kit menu the runner starts at its end

node "$here/web_page.mjs" "$build" "$dir/VESPER.html" "$runs" "$seconds" > "$dir/page.txt" || exit 1
page() { awk -v k="$1" '$1 == k { print $2 }' "$dir/page.txt"; }

# The window: the same play script, every present stamped; then key reactions on the title.
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
window_frames=- window_reaction=-
if command -v Xvfb >/dev/null 2>&1; then
  display=:$(( $$ % 400 + 100 ))
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
  export DISPLAY=$display
  {
    echo "at 300 key x"; echo "at 700 key Down Down Down Enter"; echo "at 1200 key 4"
    for ((t = 1300; t < 2000 + seconds * 1000; t += 100)); do echo "at $t key Space"; done
    echo "at $((2500 + seconds * 1000)) close"
  } > "$dir/play.txt"
  start=$(date +%s%3N)
  (cd "$dir" && ZEB_CLOCK=real ZEB_AUDIO=none ZEB_SEED=1 ZEB_INPUT="$dir/play.txt" ZEB_BENCH_PRESENTS="$dir/presents" \
     LD_PRELOAD="$probe" ./zebrun >/dev/null 2>&1)
  window_frames=$(awk -v s="$start" -v to="$seconds" '{ t = $1 - s; if (t > 2000 && t < 2000 + to * 1000) { if (n++) print t - last; last = t } }' \
                  "$dir/presents" | median)
  if command -v xdotool >/dev/null 2>&1; then
    : > "$dir/reactions"
    for ((i = 0; i < runs; ++i)); do
      rm -f "$dir/presents"
      printf 'at 300 key x\nat 700 key Up Enter\nat 4000 close\n' > "$dir/title.txt"
      (cd "$dir" && ZEB_CLOCK=real ZEB_AUDIO=none ZEB_INPUT="$dir/title.txt" ZEB_BENCH_PRESENTS="$dir/presents" \
         LD_PRELOAD="$probe" ./zebrun >/dev/null 2>&1) &
      job=$!
      sleep "2.$((37 * i))"
      window=$(xdotool search --onlyvisible --name . 2>/dev/null | head -n 1)
      [ -n "$window" ] && xdotool windowfocus --sync "$window" 2>/dev/null
      sent=$(date +%s%3N)
      xdotool key space
      wait "$job"
      awk -v s="$sent" '$1 > s { print $1 - s; exit }' "$dir/presents" >> "$dir/reactions"
    done
    window_reaction=$(median < "$dir/reactions")
  fi
fi

printf '%-44s | %-14s | %s\n' "measure (median of $runs)" "web page" "SDL window"
printf '%-44s | %-14s | %s\n' "the demo's page (goal under 2 MB)" "$(page size | awk '{ printf "%.2f MB", $1 / 1048576 }')" "-"
printf '%-44s | %-14s | %s\n' "opening to the title (goal under 300 ms)" "$(page title) ms" "-"
printf '%-44s | %-14s | %s\n' "title, renderer's share (goal under 1%)" "$(page idle)% of a core" "-"
printf '%-44s | %-14s | %s\n' "  a bare canvas drawn as often, the same" "$(page floor)% of a core" "-"
printf '%-44s | %-14s | %s\n' "high-score table waiting, renderer's share" "$(page waiting)% of a core" "-"
printf '%-44s | %-14s | %s\n' "frame period in play (goal within 1 ms)" "$(page frames) ms" "$window_frames ms"
printf '%-44s | %-14s | %s\n' "a key on a waiting screen to its picture" "$(page reaction) ms" "$window_reaction ms"

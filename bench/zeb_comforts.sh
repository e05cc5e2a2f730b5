#!/usr/bin/env bash
# The wave editor's and the texts editor's screens in the kit's menu zeb, in the SDL window on the
# real clock: the share of a core each new screen takes while it waits (goal: under 0.5%), counted
# from the scheduler's run times of all the program's threads (/proc/PID/task/*/schedstat), and
# how soon Try this wave (F9) shows the wave's ship after the key (goal: under 300 ms).
# Runs under the current DISPLAY, or a private Xvfb when there is none. Each figure is the median
# of RUNS runs. Usage: bench/zeb_comforts.sh [BUILD_DIR] [RUNS] [SECONDS]
set -u
build=${1:-build}
runs=${2:-3}
seconds=${3:-5}
kit="$build/kit-test"
[ -x "$kit/zeb" ] || { echo "zeb_comforts.sh: $kit/zeb is not built" >&2; exit 1; }
dir=$(mktemp -d)
xvfb_pid=
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; rm -rf "$dir"; }
trap cleanup EXIT
cp -r "$kit"/. "$dir"/
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null 2>&1 || { echo "zeb_comforts.sh: no DISPLAY and no Xvfb" >&2; exit 1; }
  display=:$(( $$ % 400 + 100 ))
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  sleep 1
  export DISPLAY=$display
fi
# Wave 1 of the game tried: a ship standing where the first frame shows it. A copy of the game
# whose wave 1 flies off in under a second shows the flown wave's screen.
wave_name="wave.$(printf '\377\377\377')"
empty=$(for i in 1 2 3 4 5; do printf '999,0,1,0,0,0,0\r\n'; done)
printf '100,60,1,5,0,0,0\r\n%s\r\n' "$empty" > "$dir/$wave_name"
mkdir "$dir/flown"
cp -r "$kit"/. "$dir/flown"/
printf '100,190,1,4,0,0,0\r\n%s\r\n' "$empty" > "$dir/flown/$wave_name"

cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { print s + 0 }'; }
median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One screen: zeb started, the keys that reach the screen at 0.1 s, the CPU of all its threads
# from 1.5 s for the given seconds, then the keys that leave it and quit.
idle_share() {
  local enter=$1 leave=$2 game=${3:-$dir} pid a b wa wb
  printf 'at 100 key %s\nat %d key %s\n' "$enter" $(( seconds * 1000 + 2000 )) "$leave q" > "$dir/script.txt"
  (cd "$game" && ZEB_CLOCK=real ZEB_AUDIO=none ZEB_INPUT="$dir/script.txt" ZEB_TIME_LIMIT=120000 exec ./zeb >/dev/null 2>&1) &
  pid=$!
  sleep 1.5
  wa=$(date +%s%N); a=$(cpu_ns $pid)
  sleep "$seconds"
  wb=$(date +%s%N); b=$(cpu_ns $pid)
  wait $pid 2>/dev/null
  awk -v a="$a" -v b="$b" -v wa="$wa" -v wb="$wb" 'BEGIN { printf "%.3f\n", 100 * (b - a) / (wb - wa) }'
}

status=0
screens=(
  "the wave picture (F5)|c F5|x Esc"
  "the flown wave (F6, after the flight)|c F6|x Esc|$dir/flown"
  "the wave editor's help on a pattern|c Right Right F1|x Esc"
  "the ship pictures (F5)|d F5|x Esc"
  "the picture import's question (F3)|d F3|Enter Esc"
  "the texts choice|t|Esc"
  "the line editor (story.txt)|t 1|Esc Esc"
  "the line editor's page preview (F5)|t 1 F5|x Esc Esc"
  "the menu labels|t 4|Esc Esc"
  "the story heading's preview (F5)|t 5 F5|x Esc Esc"
  "the main menu's help (F1)|F1|x"
)
for entry in "${screens[@]}"; do
  IFS='|' read -r name enter leave game <<< "$entry"
  figure=$(for ((i = 0; i < runs; ++i)); do idle_share "$enter" "$leave" "$game"; done | median)
  awk -v n="$name" -v f="$figure" 'BEGIN { printf "zeb idle in %s: %.3f%% of a core\n", n, f; exit f < 0.5 ? 0 : 1 }' || status=1
done
# For comparison: the flight itself and the menu preview's cycling highlight, which animate as the
# game does, and the wave editor's own typing screen, whose blinking text cursor the line editor
# and the import's question show too.
for entry in "the wave in flight (F6)|c F6|x Esc" "the menu labels' preview (F5, animated)|t 4 F5|x Esc Esc" \
             "the wave editor typing a value (for comparison)|c 5|Esc Esc"; do
  IFS='|' read -r name enter leave <<< "$entry"
  figure=$(for ((i = 0; i < runs; ++i)); do idle_share "$enter" "$leave"; done | median)
  printf 'zeb in %s: %.3f%% of a core\n' "$name" "$figure"
done

# Try this wave: a snapshot with the key, then one every 5 ms; the first that shows the wave's
# ship (the Dread Lantern's pixels at x 100 to 125, y 60 to 70) marks its first frame.
shown_after() {
  python3 - "$dir/snaps" <<'PY'
import os, struct, sys, zlib
def pixels(path):
    data = open(path, 'rb').read()
    pos, chunks, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR': header = struct.unpack('>IIBBBBB', body)
        if kind == b'IDAT': chunks += body
        pos += 12 + length
    width, height, depth, colour = header[:4]
    per = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour] * depth
    stride, bpp = (width * per + 7) // 8, max(1, per // 8)
    raw, rows, prev = zlib.decompress(chunks), [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            p = a + b - c
            pred = [0, a, b, (a + b) // 2, a if abs(p - a) <= abs(p - b) and abs(p - a) <= abs(p - c) else b if abs(p - b) <= abs(p - c) else c][kind]
            line[i] = (line[i] + pred) & 255
        rows.append(bytes(line)); prev = line
    return rows, per
def lit(path):
    rows, per = pixels(path)
    step = per // 8 or 1
    return sum(1 for y in range(60, 71) for x in range(100 * step, 126 * step) if rows[y][x])
snaps = sys.argv[1]
key = os.stat(os.path.join(snaps, 'key.txt')).st_mtime
for name in sorted(n for n in os.listdir(snaps) if n.startswith('try_') and n.endswith('.png')):
    path = os.path.join(snaps, name)
    if lit(path) > 20:
        print('%.0f' % (1000 * (os.stat(path).st_mtime - key))); break
PY
}
try_ms=$(for ((i = 0; i < runs; ++i)); do
  script="at 100 key c\nat 1000 snap key\nat 1000 key F9\n"
  for j in $(seq 1 200); do script+="at $(( 1000 + 5 * j )) snap try_$(printf %03d $j)\n"; done
  script+="at 3000 key q\nat 3500 key x\nat 4500 key Esc q\n"
  printf '%b' "$script" > "$dir/script.txt"
  rm -rf "$dir/snaps"
  (cd "$dir" && ZEB_CLOCK=real ZEB_AUDIO=none ZEB_INPUT="$dir/script.txt" ZEB_SNAPSHOTS="$dir/snaps" ZEB_TIME_LIMIT=60000 ./zeb >/dev/null 2>&1)
  shown_after
done | median)
awk -v m="$try_ms" 'BEGIN { printf "zeb Try this wave: the wave'"'"'s ship %s ms after F9 (median)\n", m; exit (m != "-" && m < 300) ? 0 : 1 }' || status=1
exit $status

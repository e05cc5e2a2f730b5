#!/usr/bin/env bash
# A headless scripted game of 2,000 frames of play on the demo game's ships, on the virtual clock:
# 212 s of the program's clock (title, menu, play, game over, menu, quit), replayed twice, without
# sound and with the FM card's sound recorded to a WAV file. The figure is how many times faster
# than real time the replay runs: the goals are over 10,000 times without sound and over 200 times
# with the FM sound. Each is the best of RUNS runs (the least disturbed by the machine's other
# work), the median beside it. Usage: bench/zebrun_play_game.sh BUILD_DIR [RUNS]
# The waves keep six ships, their shots and bonus items in flight; the player holds the left edge,
# out of their way, and fires every frame the fire count allows.
set -eu
build=${1:-build}
runs=${2:-5}
kit="$build/kit-test"  # the kit as built, not the one played in
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp -r "$kit"/. "$dir"/
rm -f "$dir"/wave.*
# The runner ends by starting the kit's menu in its place, which would go on with the script and
# wait out the time limit: here a stand-in takes its place and ends at once, so the session ends
# with the runner's own Quit.
printf '#!/bin/sh\nexit 0\n' > "$dir/zeb"
chmod +x "$dir/zeb"

# 300 waves: ships falling, crossing and drifting right of the player's column, one gnat straight
# down the player's beams, and items falling beside them. No ship can reach the player at x 0.
waves="$dir/wave."$'\xff\xff\xff'
awk 'BEGIN {
  for (w = 0; w < 300; ++w) {
    printf "0,-26,1,0,0,0,0\r\n"
    printf "%d,-26,25,0,%d,%d,-20\r\n", 40 + w % 20, 1 + w % 5, 120 + w % 60
    printf "%d,-40,27,2,0,0,0\r\n", 60 + w % 30
    printf "%d,-30,5,0,2,%d,-60\r\n", 50 + w % 40, 250 - w % 50
    printf "%d,-26,7,1,0,0,0\r\n", 100 + w % 50
    printf "200,-26,31,5,0,0,0\r\n"
  }
}' > "$waves"
# A table of high scores this game cannot beat, so it ends without the name entry; the star field
# on; the sound device as given.
config() {
  { for i in 1 2 3 4 5 6 7 8 9 10; do printf '99999999,"ACE"\r\n'; done; printf '"%s"\r\n20\r\n' "$1"; } \
    > "$dir/Game.CFG"
}

# Title, menu to Play; then one key a frame: left first, fire after. The game starts about 0.4 s
# in; after 2,000 frames Q ends it (pressed for 10 s, as a Q read while a wave drains is dropped),
# and once the game-over screen is done the menu quits.
{
  echo "at 1 key x Down Down Down Enter"
  echo "at 450 key 4"
  for ((t = 550; t < 200450; t += 100)); do echo "at $t key Space"; done
  echo "at 200300 snap played"
  for ((t = 200450; t < 210450; t += 100)); do echo "at $t key q"; done
  echo "at 212000 key Down Down Down Down Enter"
} > "$dir/script.txt"

# One replay: its wall time in nanoseconds, from the shell's own clock (a run lasts some 15 ms:
# starting a date program or a subshell would be a good part of that); a run that does not end
# normally fails the benchmark.
cd "$dir"
replay() {
  local device=$1 audio=$2 blaster=$3 start end status=0
  config "$device"
  start=$EPOCHREALTIME
  BLASTER=$blaster ZEB_VIDEO=headless ZEB_INPUT="$dir/script.txt" ZEB_SNAPSHOTS="$dir/snaps" \
    ZEB_AUDIO=$audio ZEB_TIME_LIMIT=300000 ./zebrun >/dev/null 2>"$dir/err.txt" || status=$?
  end=$EPOCHREALTIME
  if [ "$status" -ne 0 ]; then
    echo "zebrun ended with status $status: $(cat "$dir/err.txt")" >&2
    exit 1
  fi
  echo "$start $end" | awk '{ printf "%d\n", ($2 - $1) * 1e9 }'
}

# The snapshot just before Q must still show the play's status bar: the game lasted all 2,000
# frames, neither lost nor won before.
playing() {
python3 - "$dir/snaps/played.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
pos, idat, width = 8, b'', 0
while pos < len(data):
    length, kind = struct.unpack('>I4s', data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b'IHDR': width = struct.unpack('>I', body[:4])[0]
    if kind == b'IDAT': idat += body
    pos += 12 + length
raw = zlib.decompress(idat)
stride = width * 3
row0 = raw[1:1 + stride]           # row 0 (filter byte first); row 1 needs the filters undone
prev, rows = bytearray(stride), []
for r in range(2):
    f, line = raw[r * (stride + 1)], bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - 3] if i >= 3 else 0
        b, c = prev[i], prev[i - 3] if i >= 3 else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line); prev = line
corner, inner = tuple(rows[0][0:3]), tuple(rows[1][3:6])
print('yes' if corner == (0x55, 0x55, 0xff) and inner == (0x55, 0xff, 0xff) else 'no')
PY
}
# Each kind of replay RUNS times: the best and the median, as times faster than the 212 s played.
status=0
measure() {
  local label=$1 goal=$2 device=$3 audio=$4 blaster=$5 times=()
  for ((i = 0; i < runs; ++i)); do times+=("$(replay "$device" "$audio" "$blaster")"); done
  printf '%s\n' "${times[@]}" | sort -n | awk -v label="$label" -v goal="$goal" -v p="$(playing)" '
    { t[NR] = $1 }
    END {
      best = 212e9 / t[1]; median = 212e9 / t[int((NR + 1) / 2)]
      printf "zebrun headless game of 2,000 play frames (212 s), %s: %.0fx real time (best of %d; median %.0fx, %.1f ms), goal > %dx%s\n",
             label, best, NR, median, t[int((NR + 1) / 2)] / 1e6, goal,
             p == "yes" ? "" : " (but the game did not last: no status bar before Q)"
      exit (best > goal && p == "yes") ? 0 : 1 }' || status=1
}
measure "no sound" 10000 "PC Speaker" none ""
measure "FM sound to a WAV file" 200 SoundBlaster "wav:$dir/game.wav" "A220 I5 D1 T3"
exit $status

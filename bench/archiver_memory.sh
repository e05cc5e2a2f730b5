#!/usr/bin/env bash
# Peak memory of the archivers on a bomb: an archive of a few hundred bytes (LZH) or about a MiB
# (ZIP) holding one member of 1 GiB of zeros, made by tests/archivers/fixtures/make_bomb.py.
# lharc t, lharc e and both self-extracting programs decode a piece at a time; the goal: under
# 64 MiB each, whatever the member's size.
# Usage: bench/archiver_memory.sh BUILD_DIR
set -eu
build=$(cd "${1:-build}" && pwd)
source "$(dirname "$0")/measure.sh"
lharc="$build/archivers/lharc/lharc" zip2exe="$build/archivers/zip2exe/zip2exe"
[ -x "$lharc" ] && [ -x "$zip2exe" ] || { echo "archiver_memory.sh: build the archivers first (make build)" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
size=$((1 << 30))
bomb="$(dirname "$0")/../tests/archivers/fixtures/make_bomb.py"
python3 "$bomb" lzh "$size" zero.bin "$dir/BOMB_.LZH"
python3 "$bomb" zip "$size" zero.bin "$dir/BOMB_.ZIP"
(cd "$dir" && "$lharc" s /x BOMB_.LZH >/dev/null && mv BOMB_.EXE LZH.EXE)
(cd "$dir" && "$zip2exe" -j BOMB_.ZIP >/dev/null && mv BOMB_.EXE ZIP.EXE)
echo "bombs of $size bytes: BOMB_.LZH $(stat -c %s "$dir/BOMB_.LZH") bytes, BOMB_.ZIP $(stat -c %s "$dir/BOMB_.ZIP") bytes"
failed=0
report() {
  local label=$1 run=$2
  read -r status kib seconds <<< "$run"
  [ -f "$dir/zero.bin" ] && [ "$(stat -c %s "$dir/zero.bin")" != "$size" ] && status="wrong size"
  rm -f "$dir/zero.bin"
  awk -v n="$label" -v k="$kib" -v s="$seconds" -v st="$status" 'BEGIN {
    printf "  %-34s peak %6.1f MiB in %5.2f s%s (goal: under 64 MiB)\n", n, k / 1024, s, st == "0" ? "" : ", status " st }'
  [ "$status" = 0 ] && [ "$kib" -lt 65536 ] || failed=1
}
report "lharc t BOMB_.LZH" "$(measure_peak "$dir" "$lharc" t BOMB_.LZH)"
report "lharc e BOMB_.LZH" "$(measure_peak "$dir" "$lharc" e BOMB_.LZH)"
report "LZH self-extracting program" "$(measure_peak "$dir" ./LZH.EXE)"
report "ZIP self-extracting program" "$(measure_peak "$dir" ./ZIP.EXE)"
exit $failed

#!/usr/bin/env bash
# The archivers on the demo game: archive sizes of lharc (-lh5-) beside jlha-utils' -lh5- (when
# installed; it is measured, never a dependency) and zip -9; lharc's packing speed on 10 MiB of
# mixed data on one core (the goal: 20 MB/s or more); the self-extracting programs (LZH and ZIP)
# unpacking the game (the goal: under 50 ms), with the kit's runner as built and stripped.
# Usage: bench/archivers.sh BUILD_DIR
set -eu
build=$(cd "${1:-build}" && pwd)
kit="$build/kit-test"  # the kit as built, not the one played in
lharc="$build/archivers/lharc/lharc"
[ -x "$lharc" ] && [ -f "$kit/ship.lst" ] || { echo "archivers.sh: build the kit first (make build)" >&2; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

ms_now() { date +%s%N; }

# The demo game as the packer packs it: the runner under the game's name, then the 23 files.
game_dir() {
  local to=$1 runner=$2
  mkdir -p "$to"
  cp "$runner" "$to/DEMO.exe"
  (cd "$kit" && cp "wave."$'\xff\xff\xff' Game.CFG zeb_t.dat zeb_i.dat zeb_m.dat story.txt victory.txt readme.txt \
     ship.lst *.EBL *.DEF "$to"/)
}
packed_files() {
  echo DEMO.exe "wave."$'\xff\xff\xff' Game.CFG zeb_t.dat zeb_i.dat zeb_m.dat story.txt victory.txt readme.txt ship.lst
  for s in KESTREL GNAT WASP MANTIS TORTOISE NEEDLE LANTERN; do echo $s.EBL; done
  for s in KESTREL GNAT WASP MANTIS TORTOISE NEEDLE LANTERN; do echo $s.DEF; done
}

# Microseconds the self-extracting program takes to unpack the game in an empty directory, best of
# 5 runs; it must give back the runner's bytes.
unpack_us() {
  local program=$1 runner=$2 best=999999 run start end
  for run in 1 2 3 4 5; do
    rm -rf "$dir/player"; mkdir "$dir/player"; cp "$program" "$dir/player/"
    start=$(ms_now)
    (cd "$dir/player" && "./${program##*/}" >/dev/null)
    end=$(ms_now)
    run=$(( (end - start) / 1000 ))
    [ "$run" -lt "$best" ] && best=$run
  done
  cmp -s "$dir/player/DEMO.exe" "$runner" || { echo "  ${program##*/} gave back other bytes" >&2; exit 1; }
  [ -f "$dir/player/wave."$'\xff\xff\xff' ] || { echo "  ${program##*/} lost the wave file's name" >&2; exit 1; }
  echo "$best"
}

size_report() {
  local label=$1 runner=$2 g="$dir/$1"
  game_dir "$g" "$runner"
  local files=()
  while read -r f; do files+=("$f"); done < <(packed_files | tr ' ' '\n')
  (cd "$g" && for f in "${files[@]}"; do "$lharc" a GAME_.LZH "$f" >/dev/null; done)
  (cd "$g" && zip -q -9 GAME.ZIP "${files[@]}")
  local ours zip9 jlha_size=""
  ours=$(stat -c %s "$g/GAME_.LZH"); zip9=$(stat -c %s "$g/GAME.ZIP")
  if command -v jlha >/dev/null 2>&1; then
    # jlha (Java) cannot open the wave file's name: it gets the same bytes under a plain name of
    # the same length.
    local jfiles=("${files[@]}")
    jfiles[1]="wave.___"
    cp "$g/${files[1]}" "$g/wave.___"
    (cd "$g" && jlha ao5q JLHA.LZH "${jfiles[@]}" >/dev/null 2>&1) && jlha_size=$(stat -c %s "$g/JLHA.LZH")
    [ "$(lhasa l "$g/JLHA.LZH" | tail -n 1 | awk '{print $2}')" = 24 ] || jlha_size=""
  fi
  echo "sizes, demo game ($label runner, $(stat -c %s "$runner") bytes; 24 files, $(cat "${files[@]/#/$g/}" | wc -c) bytes):"
  echo "  lharc -lh5-   $ours"
  if [ -n "$jlha_size" ]; then
    awk -v a="$ours" -v b="$jlha_size" 'BEGIN { printf "  jlha -lh5-    %d  (ours %+.2f%%)\n", b, 100 * (a - b) / b }'
  else
    echo "  jlha -lh5-    (jlha-utils not installed)"
  fi
  awk -v a="$ours" -v b="$zip9" 'BEGIN { printf "  zip -9        %d  (ours %+.2f%%; goal: within 5%%)\n", b, 100 * (a - b) / b }'

  # The self-extracting programs, LZH and ZIP, in an empty directory.
  (cd "$g" && "$lharc" s /x GAME_.LZH >/dev/null)
  (cd "$g" && "$build/archivers/zip2exe/zip2exe" GAME.ZIP >/dev/null)
  awk -v us="$(unpack_us "$g/GAME_.EXE" "$runner")" \
    'BEGIN { printf "  self-extracting program (LZH): unpacks the game in %.1f ms (best of 5; goal: under 50 ms)\n", us / 1000 }'
  awk -v us="$(unpack_us "$g/GAME.EXE" "$runner")" -v stub="$(stat -c %s "$build/archivers/zip2exe/zip_sfx")" \
    'BEGIN { printf "  self-extracting program (ZIP): unpacks the game in %.1f ms (best of 5; the stub is %d bytes)\n", us / 1000, stub }'
  local listed
  listed=$(lhasa l "$g/GAME_.EXE" 2>/dev/null | tail -n 1 | awk '{print $2}')
  # lhasa looks for the archive in the first 64 KiB of a program, and takes the first "-lh?-" it
  # meets there for its first header: the stub, liblhasa inside it, holds those method names.
  echo "  lhasa l GAME_.EXE lists ${listed:-0} files (the stub is $(stat -c %s "$build/archivers/lharc/lharc_sfx") bytes)"
}

size_report "as built" "$build/runner/zebrun"
strip -o "$dir/zebrun.stripped" "$build/runner/zebrun"
size_report "stripped" "$dir/zebrun.stripped"

# Packing speed: 10 MiB of mixed data (program code, source text, random bytes, a run of zeros).
mixed="$dir/mixed/MIXED.DAT"
mkdir -p "$dir/mixed"
{
  head -c 4194304 "$build/runner/zebrun"
  src=$(cd "$build/.." && pwd)
  while :; do cat "$src"/platform/*.cpp "$src"/runner/*/*.cpp "$src"/README.md; done 2>/dev/null | head -c 4194304
  head -c 1048576 /dev/urandom
  head -c 1048576 /dev/zero
} > "$mixed"
bytes=$(stat -c %s "$mixed")
best=999999999
for run in 1 2 3; do
  rm -f "$dir/mixed/M.LZH"
  start=$(ms_now)
  (cd "$dir/mixed" && taskset -c 0 "$lharc" a M.LZH MIXED.DAT >/dev/null)
  end=$(ms_now)
  run=$(( (end - start) / 1000 ))
  [ "$run" -lt "$best" ] && best=$run
done
packed=$(stat -c %s "$dir/mixed/M.LZH")
awk -v b="$bytes" -v us="$best" -v p="$packed" 'BEGIN {
  printf "speed: lharc a packs %d bytes of mixed data to %d in %.0f ms on one core: %.1f MB/s (goal: 20 MB/s)\n", b, p, us / 1000, b / us }'

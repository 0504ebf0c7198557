#!/usr/bin/env bash
# Starts the staged release with one part of it missing or damaged and
# checks that the game says so and leaves cleanly: its message in the log
# (and in a message box where the game cannot go on), exit code 0, no crash
# report, nothing left running, and a save file that is never damaged.
#   robustness.sh CASE BIN_DIR WORK_DIR GFX_DIR
# CASE is one of the rows of the table below.
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"
e2e_args 4 "robustness.sh CASE BIN_DIR WORK_DIR GFX_DIR" "$@"
case_name=$1
e2e_bin=$2
e2e_workdir "$3"
gfx=$4

# case | what is done to the release | how the game ends | its message in the log
# (an extended regular expression). A damaged archive is found when it is
# registered and holds no pictures, so the game says so in a box. Damaged
# picture data fails the check of its deflated entry when the picture is
# opened, and the game names the picture it could not read.
cases="
missing-archive   | rm -f poodle.qel         | box    | Can't open the game archive poodle.qel
truncated-archive | truncate_half poodle.qel | box    | cannot attach the archive: the entry table .* is not inside the file
corrupted-archive | scramble_table poodle.qel| box    | cannot attach the archive: entry 0: unknown kind
damaged-pictures  | scramble_data poodle.qel | menu   | Can't read picture chunk://gfx\\\\[A-Za-z0-9_]+[.][a-z]+
hostile-archive   | hostile_archive poodle.qel | menu | would pass the budget of decoded pictures and sounds
corrupted-save    | corrupt_save tondeo.sav  | menu   | cShaveGame::MainMenu\(\)
truncated-save    | truncate_half tondeo.sav | menu   | cShaveGame::MainMenu\(\)
no-fmodplugin     | rm -f FModPlugin.dll     | box    | Can't create a sound system!
no-pluginpack     | rm -f pluginpack.dll     | box    | Can't initialize keyboard drivers
"
row=$(echo "$cases" | awk -F' *[|] *' -v c="$case_name" '$1 == c')
[ -n "$row" ] || { echo "robustness.sh: no case $case_name" >&2; exit 2; }
IFS='|' read -r _ damage ending message <<<"$(echo "$row" | sed 's/ *| */|/g')"

truncate_half() { truncate -s $(($(stat -c %s "$1") / 2)) "$1"; }
# Overwrites bytes at OFFSET with COUNT bytes of a fixed pattern.
overwrite() { head -c "$3" /dev/zero | tr '\0' '\245' | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
# The entry table, found through the header (offset 8).
scramble_table() { overwrite "$1" "$(od -An -t u4 -j 8 -N 4 "$1" | tr -d ' ')" 400; }
# 2 KiB in every 64 KiB of the file data, leaving header and table alone.
scramble_data() {
  local table at
  table=$(od -An -t u4 -j 8 -N 4 "$1" | tr -d ' ')
  for ((at = 4096; at + 2048 < table; at += 65536)); do
    overwrite "$1" "$at" 2048
  done
}
# Little-endian bytes of a number: le BYTES VALUE.
le() { local i; for ((i = 0; i < $1; i++)); do printf "\\x$(printf %02x $((($2 >> (8 * i)) & 255)))"; done; }
# A BMP of 16384 x 2048 pixels, the largest a reader takes, at one bit a
# pixel: columns of blue (the sprites' colour key) and white, the most runs
# a keyed sprite can have; 4 MiB that deflate to a few kilobytes.
hostile_bmp() {
  printf BM; le 4 $((62 + 4194304)); le 4 0; le 4 62
  le 4 40; le 4 16384; le 4 2048; le 2 1; le 2 1; le 4 0; le 4 4194304; le 4 0; le 4 0; le 4 2; le 4 0
  printf '\xff\x00\x00\x00\xff\xff\xff\x00'
  head -c 4194304 /dev/zero | tr '\0' '\125'
}
# A WAVE of 290 seconds of silence, 16-bit stereo: 49 MiB in full.
hostile_wave() {
  local bytes=$((290 * 44100 * 4))
  printf RIFF; le 4 $((bytes + 36)); printf 'WAVEfmt '; le 4 16; le 2 1; le 2 2; le 4 44100; le 4 $((44100 * 4))
  le 2 4; le 2 16; printf data; le 4 "$bytes"
  head -c "$bytes" /dev/zero
}
# The game's archive with every BMP picture replaced by the hostile one and
# two sound effects by the long WAVE, packed (deflated) by the game's packer:
# a small file whose pictures and sounds would take gigabytes.
hostile_archive() {
  local tree="${e2e_work:?}/hostile" name
  rm -rf "$tree" && mkdir -p "$tree/gfx" "$tree/sfx"
  cp "$gfx"/* "$tree/gfx/" && cp "$gfx/../sfx"/* "$tree/sfx/"
  hostile_bmp >"$tree/hostile.bmp"
  for name in "$tree"/gfx/*.bmp; do cp "$tree/hostile.bmp" "$name"; done
  rm "$tree/hostile.bmp"
  hostile_wave >"$tree/sfx/sfx_fly.mp3"
  cp "$tree/sfx/sfx_fly.mp3" "$tree/sfx/sfx_watering_plant.mp3"
  "$gfx/../../qelpack/qelpack" pack "$tree" "$1" >/dev/null && rm -rf "$tree"
  echo "hostile archive: $(stat -c %s "$1") bytes"
}
# A record whose name would be 1000 bytes long: more than the reader takes.
corrupt_save() { printf '\x01\x02\x03\x04\xe8\x03\x00\x00garbage' | dd of="$1" bs=1 seek=8 conv=notrunc status=none; }

e2e_stage || exit 1
game="${e2e_work:?}/game"
seeded=(Ann 400 Bob 200 Cy 100 Dee 50 Eve 10)
e2e_encode_table "${seeded[@]}" >"$game/tondeo.sav"
(cd "$game" && eval "$damage") || { echo "FAILED: could not damage the release: $damage"; exit 1; }
cp "$game/tondeo.sav" "$e2e_work/before.sav"
echo "case $case_name: $damage; expecting '$message'"

(
  source "$e2e_scripts/tondeo-lib.sh"
  tl_setup "$e2e_work/out" "$e2e_state" "$gfx"
  tl_start "$game"
  # A message box, or the menu, whichever comes.
  for i in $(seq 300); do
    [ -n "$(tl_box)" ] && break
    grep -q "cShaveGame::MainMenu()" "$game/tondeo.html" 2>/dev/null && break
    tl_alive || break
    sleep 0.2
  done
  if [ -n "$(tl_box)" ]; then
    echo "ended=box" >"$tl_out/result.env"
    tl_close_box 5 || tl_fail "the message box did not close"
    tl_log "message box closed"
  else
    echo "ended=menu" >"$tl_out/result.env"
    tl_wait_window 30 || tl_fail "the game's window did not appear"
    tl_wait_log "cShaveGame::MainMenu()" 60
    sleep 1
    tl_shot "$tl_out/menu.png"
    # Leave, then click where the menu has no item until the product
    # screen, whatever its picture shows, takes the click and closes.
    tl_key Escape
    for i in $(seq 60); do
      tl_alive || break
      tl_click 100 60
      sleep 0.3
    done
  fi
  tl_wait_exit 30
  echo "exit_code=$tl_rc" >>"$tl_out/result.env"
  echo "leftovers=\"$(tl_leftovers)\"" >>"$tl_out/result.env"
) || { echo "FAILED: the run did not end as expected"; exit 1; }

source "$e2e_work/out/result.env"
log="$game/tondeo.html"
ending=${ending// /}
e2e_check "it ended through the $ended" test "$ending" = "$ended"
e2e_check "exit code 0" test "$exit_code" = 0
e2e_check "nothing left running:$leftovers" test -z "$leftovers"
e2e_check "the log names it: '$message'" grep -qE -- "$message" "$log"
e2e_check "no crash report" e2e_no_crash_report "$log" "$e2e_work/out/wine.log"
e2e_check "the log ends with its killed banner" e2e_log_ends_killed "$log"
if [ "$case_name" = damaged-pictures ] || [ "$case_name" = hostile-archive ]; then
  e2e_check "every picture a reader refused is named by its URL" \
    test "$(grep -c 'Sprite::Load: no' "$log")" -le "$(grep -c "Can't read picture chunk://" "$log")"
fi
if [ "$ended" = box ]; then
  e2e_check "the game stopped before its screens" bash -c '! grep -q "cShaveGame::Run()" "$1"' - "$log"
fi
if [[ "$case_name" == *-save ]]; then
  # The records that are whole and valid stay, the defaults take the place
  # of the rest, and the game saves that table. The truncated file keeps
  # Ann and Bob; the corrupted one keeps its first record (11 bytes) only.
  if [ "$case_name" = truncated-save ]; then
    e2e_encode_table Ann 400 Bob 200 "${e2e_default_table[@]:4}" >"$e2e_work/expected.sav"
  else
    { head -c 11 "$e2e_work/before.sav"; e2e_encode_table X 0 "${e2e_default_table[@]:2}" | tail -c +10; } \
      >"$e2e_work/expected.sav"
  fi
  e2e_check "tondeo.sav holds the whole records and the defaults" cmp "$e2e_work/expected.sav" "$game/tondeo.sav"
else
  e2e_check "tondeo.sav holds the same table" cmp "$e2e_work/before.sav" "$game/tondeo.sav"
fi
e2e_finish

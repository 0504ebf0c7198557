#!/usr/bin/env bash
# Closes the staged release's window with Alt+F4 on one of its screens and
# checks that the game ended at once and cleanly: no product screen, a game
# in progress without a score, the log closed, the high scores saved
# unchanged, exit code 0 and nothing left running.
#   close.sh CASE BIN_DIR WORK_DIR GFX_DIR
# CASE is "menu" (Alt+F4 on the title menu) or "game" (during a game, with
# the razor pressed over the dog).
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"
e2e_args 4 "close.sh CASE BIN_DIR WORK_DIR GFX_DIR" "$@"
case_name=$1
e2e_bin=$2
e2e_workdir "$3"
gfx=$4

e2e_stage || exit 1
game="${e2e_work:?}/game"
seeded=(Ann 400 Bob 200 Cy 100 Dee 50 Eve 10)
e2e_encode_table "${seeded[@]}" >"$game/tondeo.sav"
cp "$game/tondeo.sav" "$e2e_work/before.sav"

(
  source "$e2e_scripts/tondeo-lib.sh"
  tl_setup "$e2e_work/out" "$e2e_state" "$gfx"
  tl_start "$game"
  tl_wait_window 60 || tl_fail "the game's window did not appear"
  tl_wait_log "cShaveGame::MainMenu()" 120
  sleep 1
  if [ "$case_name" = game ]; then
    tl_key space
    tl_wait_log "cShaveGame::PlayGame() -- ENGINE" 30
    sleep 2
    tl_move 250 120
    xdotool mousedown 1
    for x in $(seq 200 10 360); do tl_move "$x" 130; sleep 0.05; done
  fi
  tl_shot "$tl_out/before-close.png"
  tl_key alt+F4
  closed=$(tl_now)
  tl_wait_exit 20
  echo "exit_code=$tl_rc" >"$tl_out/result.env"
  echo "seconds=$(tl_since "$closed")" >>"$tl_out/result.env"
  echo "leftovers=\"$(tl_leftovers)\"" >>"$tl_out/result.env"
) || { echo "FAILED: the run did not end as expected"; exit 1; }

source "$e2e_work/out/result.env"
log="$game/tondeo.html"
e2e_check "exit code 0" test "$exit_code" = 0
e2e_check "ended $seconds s after Alt+F4, within 10" awk -v s="$seconds" 'BEGIN { exit !(s <= 10) }'
e2e_check "nothing left running:$leftovers" test -z "$leftovers"
e2e_check "no crash report" e2e_no_crash_report "$log" "$e2e_work/out/wine.log"
e2e_check "the log ends with its killed banner" e2e_log_ends_killed "$log"
if [ "$case_name" = game ]; then
  e2e_check "the game ended before its time-out, without a bonus" \
    bash -c '! grep -q "cPoodle::FinalBonus()" "$1"' - "$log"
  e2e_check "the game left its loop, then the program finished" e2e_log_in_order "$log" \
    "cShaveGame::PlayGame() -- ENGINE" "cShaveGame::PlayGame() -- EXIT" "Norvaline Poodle game has finished."
else
  e2e_check "the program finished" e2e_log_has "$log" "Norvaline Poodle game has finished."
fi
# The save file is written again, and holds the same table.
e2e_check "tondeo.sav was saved again" test "$game/tondeo.sav" -nt "$e2e_work/before.sav"
e2e_check "tondeo.sav holds the same table" cmp "$e2e_work/before.sav" "$game/tondeo.sav"
e2e_finish

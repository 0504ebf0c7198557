#!/usr/bin/env bash
# Two copies of the staged release started in one folder: the second one
# finds the first running, ends at once with exit code 0 and leaves the
# first one's log and the save file alone. The table on disk is changed
# after the first copy read it, so a second copy that ran on would read
# that table and, leaving after the first, write it over the one the first
# copy saved.
#   instance.sh BIN_DIR WORK_DIR GFX_DIR
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"
e2e_args 3 "instance.sh BIN_DIR WORK_DIR GFX_DIR" "$@"
e2e_bin=$1
e2e_workdir "$2"
gfx=$3

e2e_stage || exit 1
game="${e2e_work:?}/game"
e2e_encode_table Ann 400 Bob 200 Cy 100 Dee 50 Eve 10 >"$game/tondeo.sav"
cp "$game/tondeo.sav" "$e2e_work/first.sav"
e2e_encode_table Zed 900 Yu 800 Xia 700 Wim 600 Val 500 >"$e2e_work/stale.sav"

(
  source "$e2e_scripts/tondeo-lib.sh"
  tl_setup "$e2e_work/out" "$e2e_state" "$gfx"
  tl_start "$game"
  tl_wait_window 60 || tl_fail "the first copy's window did not appear"
  tl_wait_log "cShaveGame::MainMenu()" 120
  cp "$game/tondeo.html" "$e2e_work/first-log-before.html"
  cp "$e2e_work/stale.sav" "$game/tondeo.sav"
  # The second copy on the same display and prefix (DISPLAY is set, so
  # wine-run leaves both to the first run).
  (cd "$game" && exec "$e2e_scripts/wine-run" --state "$e2e_state" tondeo.exe) >"$tl_out/second.log" 2>&1 &
  second=$!
  for i in $(seq 300); do
    kill -0 $second 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 $second 2>/dev/null; then
    echo "second_ended=no" >"$tl_out/result.env"
  else
    wait $second
    echo "second_ended=yes second_code=$?" >"$tl_out/result.env"
  fi
  echo "windows=$(xdotool search --name '^Tondeo$' 2>/dev/null | wc -l)" >>"$tl_out/result.env"
  echo "first_alive=$(tl_alive && echo yes)" >>"$tl_out/result.env"
  cp "$game/tondeo.html" "$e2e_work/first-log-after.html"
  # The first copy's window is closed (which saves its table); what is left
  # then (a second copy that ran on) is closed after it.
  tl_key alt+F4
  for i in $(seq 200); do tl_alive || break; sleep 0.1; done
  for w in $(xdotool search --name '^Tondeo$' 2>/dev/null); do xdotool windowfocus --sync "$w" key alt+F4; done
  for i in $(seq 200); do kill -0 $second 2>/dev/null || break; sleep 0.1; done
  kill $second 2>/dev/null
  tl_wait_exit 20
  echo "exit_code=$tl_rc" >"$tl_out/first.env"
  echo "leftovers=\"$(tl_leftovers)\"" >>"$tl_out/first.env"
) || { echo "FAILED: the run did not end as expected"; exit 1; }

source "$e2e_work/out/result.env"
source "$e2e_work/out/first.env"
log="$game/tondeo.html"
# log_kept BEFORE NOW: NOW begins with every byte of BEFORE.
log_kept() { cmp -s -n "$(stat -c %s "$1")" "$1" "$2"; }
e2e_check "the second copy ended by itself while the first ran" test "$second_ended" = yes
e2e_check "with exit code 0 (${second_code:-none})" test "${second_code:-}" = 0
e2e_check "one window of the game meanwhile ($windows)" test "$windows" = 1
e2e_check "the first copy ran on" test "$first_alive" = yes
e2e_check "the first copy's log is whole while it runs" log_kept "$e2e_work/first-log-before.html" "$e2e_work/first-log-after.html"
e2e_check "and when it ended" log_kept "$e2e_work/first-log-before.html" "$log"
e2e_check "it holds one start and one end, its own" test "$(grep -c 'cShaveGame::Init()' "$log"):$(grep -c 'Norvaline Poodle game has finished.' "$log")" = 1:1
e2e_check "the first copy left with exit code 0" test "$exit_code" = 0
e2e_check "nothing left running:$leftovers" test -z "$leftovers"
e2e_check "the table the first copy saved is kept" cmp "$e2e_work/first.sav" "$game/tondeo.sav"
e2e_finish

#!/usr/bin/env bash
# The attract loop of the staged release (the menu, which shows the scores
# after 30 seconds) under random clicks for SECONDS, with the game's private
# bytes sampled every 30 seconds: it must neither crash nor grow.
#   soak.sh SECONDS BIN_DIR WORK_DIR GFX_DIR
# Clicks never land on the menu's start, help and leave items; everything
# else, the unhappy dog, the scores item and the scores screen's button
# included, is fair game.
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"
e2e_args 4 "soak.sh SECONDS BIN_DIR WORK_DIR GFX_DIR" "$@"
seconds=$1
e2e_bin=$2
e2e_workdir "$3"
gfx=$4

# Growth allowed between the first sample and the largest later one.
bound_kib=4096
sample_every=30

e2e_stage || exit 1
game="${e2e_work:?}/game"
out="${e2e_work:?}/out"
samples="$out/samples.txt"

(
  source "$e2e_scripts/tondeo-lib.sh"
  tl_setup "$out" "$e2e_state" "$gfx"
  tl_start "$game"
  tl_wait_window 90 || tl_fail "the game's window did not appear"
  tl_wait_screen title 60 "$out/title.png"
  # The menu's start (377,173,68,29), help (125,313,55,31) and leave
  # (366,390,165,37) items, with a margin.
  avoided() {
    local x=$1 y=$2 box bx by bw bh
    for box in "369 165 84 45" "117 305 71 47" "358 382 181 53"; do
      read -r bx by bw bh <<<"$box"
      [ "$x" -ge "$bx" ] && [ "$x" -le $((bx + bw)) ] && [ "$y" -ge "$by" ] && [ "$y" -le $((by + bh)) ] && return 0
    done
    return 1
  }
  RANDOM=1234
  begin=$SECONDS
  next_sample=$begin
  echo "# seconds private_kib resident_kib screen" >"$samples"
  while [ $((SECONDS - begin)) -lt "$seconds" ]; do
    tl_alive || tl_fail "the game ended during the soak after $((SECONDS - begin)) s"
    if [ "$SECONDS" -ge "$next_sample" ]; then
      screen=$(grep -oE 'cShaveGame::[A-Za-z]+\(\)' "$game/tondeo.html" | tail -1)
      echo "$((SECONDS - begin)) $(tl_private_kib) $(awk '/^VmRSS:/ {print $2}' "/proc/$tl_pid/status") $screen" >>"$samples"
      next_sample=$((next_sample + sample_every))
    fi
    x=$((RANDOM % 630))
    y=$((RANDOM % 470))
    avoided "$x" "$y" || tl_click "$x" "$y"
    sleep 0.$((RANDOM % 8 + 2))
  done
  echo "$((SECONDS - begin)) $(tl_private_kib) $(awk '/^VmRSS:/ {print $2}' "/proc/$tl_pid/status") end" >>"$samples"
  tl_shot "$out/last.png"
  tl_leave "$out/result.env"
) || { echo "FAILED: the soak did not run to its end"; exit 1; }

source "$out/result.env"
log="$game/tondeo.html"
cat "$samples"
first=$(awk 'NR == 2 {print $2}' "$samples")
peak=$(awk 'NR > 2 && $2 > m {m = $2} END {print m + 0}' "$samples")
growth=$((peak - first))
menus=$(grep -c 'cShaveGame::MainMenu()' "$log")
scores=$(grep -c 'cShaveGame::HighScores()' "$log")
echo "private bytes: first $first KiB, largest later $peak KiB, growth $growth KiB"
echo "menus shown: $menus, score screens shown: $scores"
e2e_check "samples taken every $sample_every s" test "$(($(wc -l <"$samples") - 1))" -ge $((seconds / sample_every + 1))
e2e_check "private bytes grew by $growth KiB, at most $bound_kib" test "$growth" -le "$bound_kib"
e2e_check "the attract loop showed the scores ($scores times)" test "$scores" -ge $((seconds / 120 > 0 ? seconds / 120 : 1))
e2e_check "exit code 0" test "$exit_code" = 0
e2e_check "no crash report" e2e_no_crash_report "$log" "$out/wine.log"
e2e_check "the log ends with its killed banner" e2e_log_ends_killed "$log"
e2e_check "nothing left running:$leftovers" test -z "$leftovers"
e2e_finish

#!/usr/bin/env bash
# Plays the staged release's round again and again and counts the crashes:
# each round starts the game, waits for the title menu, starts a game, holds
# the razor on the dog and moves it for SHAVE_SECONDS (35 by default), then
# closes the window with Alt+F4. A round crashed when the log holds a crash
# report or Wine reported an unhandled fault; it failed when it ended any
# other way than with exit code 0 after Alt+F4. Rounds run WORKERS at a time (2 by
# default), each worker with a Wine prefix and a display of its own.
#   stress.sh ROUNDS SCREEN BIN_DIR WORK_DIR GFX_DIR [WORKERS]
# SCREEN is the display's size (WINE_RUN_SCREEN, e.g. 640x480x24). Prints
# one line per round and, for each crash, its report's fault, thread and
# stack lines (for another failure the step that failed and the log's
# errors); fails when a round crashed or failed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/e2e-lib.sh"
e2e_args 5 "stress.sh ROUNDS SCREEN BIN_DIR WORK_DIR GFX_DIR [WORKERS]" "$@"
rounds=$1
screen=$2
e2e_bin=$3
e2e_workdir "$4"
gfx=$5
workers=${6:-2}
shave_seconds=${SHAVE_SECONDS:-35}

# One round in the worker's game folder; the outcome in OUT/result.env.
# The sound goes through ALSA's file device, as in the scripted round, so
# DirectSound plays (the file is not kept).
play_round() {
  local game=$1 out=$2
  rm -f "$game/tondeo.html" "$game/tondeo.dmp"
  mkdir -p "$out"
  cat >"$out/alsa.conf" <<CONF
pcm.null { type null }
pcm.!default { type file; slave.pcm "null"; file "$out/capture.raw"; format "raw" }
CONF
  (
    source "$e2e_scripts/tondeo-lib.sh"
    tl_setup "$out" "$state" "$gfx"
    tl_start "$game" WINE_RUN_SCREEN="$screen" ALSA_CONFIG_PATH="$out/alsa.conf"
    tl_wait_window 90 || tl_fail "the game's window did not appear"
    tl_wait_log "cShaveGame::MainMenu()" 120
    sleep 1
    tl_key space
    tl_wait_log "cShaveGame::PlayGame() -- ENGINE" 30
    sleep 1
    local moves="" i
    for i in $(seq 0 $((shave_seconds * 40 - 1))); do
      moves="$moves mousemove $(tl_point $((270 + (i * 37) % 105)) $((30 + (i * 53) % 170))) sleep 0.025"
    done
    tl_move 320 100
    xdotool mousedown 1
    # shellcheck disable=SC2086
    xdotool $moves
    xdotool mouseup 1
    tl_alive || tl_fail "the game ended during play"
    tl_key alt+F4
    tl_wait_exit 30
    echo "exit_code=$tl_rc" >"$tl_out/result.env"
  ) >"$out/round.log" 2>&1
  rm -f "$out/capture.raw"
  cp "$game/tondeo.html" "$out/" 2>/dev/null
  [ -f "$game/tondeo.dmp" ] && mv "$game/tondeo.dmp" "$out/"
  local exit_code=none
  [ -f "$out/result.env" ] && exit_code=$(sed -n 's/^exit_code=//p' "$out/result.env")
  if ! e2e_no_crash_report "$out/tondeo.html" "$out/wine.log"; then
    echo "CRASHED (exit code $exit_code)"
  elif [ "$exit_code" != 0 ]; then
    echo "FAILED without a crash (exit code $exit_code)"
  else
    echo ok
  fi
}

# The crash report's lines of a round's log, without their markup.
report_lines() {
  sed -n 's/.*Exception : <\/B><\/Font><Font Color="#7F007F"><B>\(.*\)<\/B><\/Font>.*/\1/p' "$1/tondeo.html" 2>/dev/null |
    grep -E '^(Access|Page|Illegal|Floating|Divide|Priviledged|Stack Overflow|at address|attempted|fault|thread|stack|minidump|no )' | sed 's/^/    /'
  grep -iE -m 3 'unhandled (exception|page fault)|wine: ' "$1/wine.log" 2>/dev/null | sed 's/^/    wine: /'
  grep -E -m 1 'FAILED' "$1/round.log" 2>/dev/null | sed 's/^/    /'
  sed -e 's/<[^>]*>//g' -e 's/\r$//' "$1/tondeo.html" 2>/dev/null | grep '^Error ' | sed 's/^/    log: /'
}

# worker N: plays rounds N, N + WORKERS, ... each in a folder of its own.
worker() {
  local n=$1 r
  state="${e2e_work:?}/worker$n/wine"
  e2e_work_saved=$e2e_work
  e2e_work="$e2e_work/worker$n"
  e2e_stage >/dev/null || { echo "worker $n: staging failed"; return 1; }
  local game="$e2e_work/game"
  e2e_work=$e2e_work_saved
  for ((r = n; r <= rounds; r += workers)); do
    local out="${e2e_work:?}/round$r" outcome
    rm -rf "$out"
    outcome=$(play_round "$game" "$out")
    {
      echo "round $r of $rounds on $screen: $outcome"
      [ "$outcome" = ok ] || report_lines "$out"
    } >"$out/summary.txt"
    cat "$out/summary.txt"
  done
}

# A new prefix takes a minute to make: the workers copy one made once.
template="${e2e_work:?}/template"
if [ ! -f "$template/prefix/.ready" ]; then
  rm -rf "$template"
  (cd "$e2e_bin" && env -u DISPLAY "$e2e_scripts/wine-run" --state "$template" cmd /c exit 0) >/dev/null 2>&1
fi
pids=()
for ((w = 1; w <= workers; w++)); do
  if [ ! -f "$e2e_work/worker$w/wine/prefix/.ready" ]; then
    rm -rf "${e2e_work:?}/worker$w/wine"
    mkdir -p "$e2e_work/worker$w/wine"
    cp -a "$template/prefix" "$e2e_work/worker$w/wine/prefix"
  fi
  worker "$w" &
  pids+=($!)
done
wait "${pids[@]}"

for ((r = 1; r <= rounds; r++)); do cat "$e2e_work/round$r/summary.txt" 2>/dev/null; done >"$e2e_work/summary.txt"
crashed=$(grep -c ': CRASHED' "$e2e_work/summary.txt")
failed=$(grep -c ': FAILED' "$e2e_work/summary.txt")
played=$(grep -c '^round ' "$e2e_work/summary.txt")
echo "$crashed of $played rounds on $screen crashed, $failed failed otherwise; each round's folder is in $e2e_work"
[ "$played" = "$rounds" ] && [ "$crashed" = 0 ] && [ "$failed" = 0 ]

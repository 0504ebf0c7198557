#!/usr/bin/env bash
# The staged release on a 3840 x 2160 display whose system scale is 200 %
# (LogPixels 192), in a Wine prefix of its own: the game declares itself
# aware of the monitor's DPI, so it gets the display's physical pixels and
# shows its picture sharp at four times, 2560 x 1920, every picture pixel a
# square of 4 x 4 equal screen pixels.
#   dpi.sh BIN_DIR WORK_DIR GFX_DIR
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"
e2e_args 3 "dpi.sh BIN_DIR WORK_DIR GFX_DIR" "$@"
e2e_bin=$1
e2e_workdir "$2"
gfx=$3
# The scale is the prefix's: this test keeps one of its own.
e2e_state="$e2e_work/wine"

e2e_stage || exit 1
game="${e2e_work:?}/game"
"$e2e_scripts/wine-run" --state "$e2e_state" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f \
  >/dev/null 2>&1 || { echo "FAILED: LogPixels cannot be set"; exit 1; }

(
  source "$e2e_scripts/tondeo-lib.sh"
  tl_setup "$e2e_work/out" "$e2e_state" "$gfx"
  tl_start "$game" WINE_RUN_SCREEN=3840x2160x24
  tl_wait_window 60 || tl_fail "the game's window did not appear"
  tl_wait_log "cShaveGame::MainMenu()" 120
  tl_wait_screen title 30 "$tl_out/title.png"
  tl_place
  echo "place=\"$tl_pw $tl_ph $tl_x $tl_y\"" >"$tl_out/result.env"
  import -display "$DISPLAY" -window root -crop "${tl_pw}x${tl_ph}+$tl_x+$tl_y" +repage "$tl_out/shown.png" 2>/dev/null
  tl_key alt+F4
  tl_wait_exit 20
  echo "exit_code=$tl_rc" >>"$tl_out/result.env"
) || { echo "FAILED: the run did not end as expected"; exit 1; }

source "$e2e_work/out/result.env"
log="$game/tondeo.html"
# sharp FILE MULTIPLE: every square of MULTIPLE x MULTIPLE pixels is one colour.
sharp() {
  local w h
  read -r w h < <(identify -format '%w %h' "$1")
  convert "$1" -sample "$((w / $2))x$((h / $2))!" -sample "${w}x${h}!" "$e2e_work/out/resampled.png" &&
    [ "$(compare -metric AE "$1" "$e2e_work/out/resampled.png" null: 2>&1)" = 0 ]
}
e2e_check "the picture is 2560 x 1920 at 640, 120 ($place)" test "$place" = "2560 1920 640 120"
e2e_check "the log says so: sharp 4x, full screen without a mode change" e2e_log_has "$log" \
  "cDirectDraw: picture 2560 x 1920 at 640, 120 on the screen, sharp 4x, full screen without a mode change"
e2e_check "every picture pixel is a square of 4 x 4 equal screen pixels" sharp "$e2e_work/out/shown.png" 4
e2e_check "exit code 0" test "$exit_code" = 0
e2e_finish

#!/usr/bin/env bash
# The game on a player's 1920 x 1080 screen: full screen without a mode
# change, the picture sharply scaled and matching the title picture, a click
# on the scaled menu starting a game, Alt+Enter switching to the window
# while the game goes on, the choice kept for the next start, and the
# command line overriding it, also with a window too large for the screen.
#   display.sh BIN_DIR WORK_DIR GFX_DIR
set -uo pipefail
source "$(dirname "$0")/e2e-lib.sh"
e2e_args 3 "display.sh BIN_DIR WORK_DIR GFX_DIR" "$@"
e2e_bin=$1
e2e_workdir "$2"
gfx=$3

screen=1920x1080x24
key='HKLM\Software\Quellan Entertainment BV\Tondeo\Display'
game="${e2e_work:?}/game"
log="$game/tondeo.html"
# The choice is kept in the prefix the end-to-end tests share: none before,
# none left behind.
forget_choice() { "$e2e_scripts/wine-run" --state "$e2e_state" reg delete "$key" /f >/dev/null 2>&1 || true; }
stored() { "$e2e_scripts/wine-run" --state "$e2e_state" reg query "$key" 2>/dev/null | tr -d '\r'; }

e2e_stage || exit 1
forget_choice
trap forget_choice EXIT

# run NAME ARGS...: one start of the game with ARGS; RUN (a function) then
# drives it from the title screen on and leaves it running for the caller
# to end. Results go to $e2e_work/NAME.
run() {
  local name=$1
  shift
  rm -f "$log"
  (
    source "$e2e_scripts/tondeo-lib.sh"
    tl_setup "$e2e_work/$name" "$e2e_state" "$gfx"
    tl_start "$game" WINE_RUN_SCREEN=$screen -- "$@"
    tl_wait_window 90 || tl_fail "the game's window did not appear"
    tl_wait_screen title 60 "$tl_out/title.png"
    "drive_$name"
    tl_leave "$tl_out/result.env"
  ) || { echo "FAILED: the $name run did not end as expected"; e2e_failures=$((e2e_failures + 1)); }
  cp "$log" "$e2e_work/$name/tondeo.html" 2>/dev/null
  local out="$e2e_work/$name"
  e2e_check "$name: exit code 0" grep -qx 'exit_code=0' "$out/result.env"
  e2e_check "$name: nothing left running" grep -qx 'leftovers=""' "$out/result.env"
  e2e_check "$name: no crash report" e2e_no_crash_report "$out/tondeo.html" "$out/wine.log"
}

# picture_is LOG TEXT: the device's last picture line ends in TEXT.
picture_is() { grep -o 'cDirectDraw: picture [^<]*' "$1" | tr -d '\r' | tail -1 | grep -qF -- "$2"; }
window_size() { xdotool getwindowgeometry --shell "$tl_win" | sed -n 's/^\(WIDTH\|HEIGHT\)=//p' | paste -sd x; }
# smaller SIZE: a window size, smaller than the screen.
smaller() { [[ $1 =~ ^[0-9]+x[0-9]+$ ]] && [ "$1" != 1920x1080 ]; }
# sharp SHOT: every 2 x 2 square of the shot is one colour.
sharp() {
  convert "$1" -sample 50% -sample 200% "$e2e_work/.resampled.png" &&
    [ "$(compare -metric AE "$1" "$e2e_work/.resampled.png" null: 2>&1 | cut -d' ' -f1)" = 0 ]
}

# matches_title SHOT: the shot, scaled back to 640 x 480, is the title
# picture but for the menu drawn over it (root mean square below 0.06).
matches_title() {
  local value
  value=$(compare -metric RMSE "$1" "$gfx/mainscreen.jpg" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')
  echo "  $1 against the title picture: ${value:-none}"
  awk -v v="${value:-1}" 'BEGIN { exit !(v < 0.06) }'
}

# First start, nothing stored: full screen, twice as large, sharp.
drive_first() {
  local out=$tl_out
  tl_place
  echo "window=$(window_size)" >"$out/facts.env"
  import -display "$DISPLAY" -window root -crop "1280x960+320+60" +repage "$out/title-full.png" 2>/dev/null
  # The menu's start item, where the picture shows it.
  tl_click 411 187
  tl_wait_log "cShaveGame::PlayGame() -- ENGINE" 10
  tl_wait_screen room 10 "$out/room-full.png"
  tl_key alt+Return
  tl_wait_log "cDirectDraw: switched to window" 10
  sleep 1
  tl_place
  echo "window_after=$(window_size)" >>"$out/facts.env"
  tl_wait_screen room 10 "$out/room-window.png"
  sleep 2
  tl_shot "$out/room-later.png"
  echo "frames_changed=$(compare -metric AE -fuzz 5% "$out/room-window.png" "$out/room-later.png" null: 2>&1 | cut -d' ' -f1)" \
    >>"$out/facts.env"
  grep -q "cShaveGame::PlayGame() -- EXIT" "$log" && echo "ended_early=1" >>"$out/facts.env"
  tl_key Escape
  tl_wait_log "cShaveGame::PlayGame() -- EXIT" 10
}
run first
first=$e2e_work/first
fact() { sed -n "s/^$2=//p" "$1/facts.env"; }
e2e_check "first: full screen without a mode change covers the screen ($(fact "$first" window))" \
  test "$(fact "$first" window)" = 1920x1080
e2e_check "first: the picture is twice as large, sharp, centred" e2e_log_has "$first/tondeo.html" \
  "cDirectDraw: picture 1280 x 960 at 320, 60 on the screen, sharp 2x, full screen without a mode change"
e2e_check "first: the title is sharp on the screen (every 2 x 2 square one colour)" sharp "$first/title-full.png"
e2e_check "first: the screenshot scaled back down matches the title picture" matches_title "$first/title.png"
e2e_check "first: the click on the scaled start item started a game" \
  e2e_log_in_order "$first/tondeo.html" "cShaveGame::MainMenu()" "cShaveGame::PlayGame() -- ENGINE"
e2e_check "first: Alt+Enter switched to the window during the game" \
  e2e_log_in_order "$first/tondeo.html" "cShaveGame::PlayGame() -- ENGINE" "cDirectDraw: switched to window" \
  "cShaveGame::PlayGame() -- EXIT"
e2e_check "first: the window is smaller than the screen ($(fact "$first" window_after))" \
  smaller "$(fact "$first" window_after)"
e2e_check "first: the game went on in the window (the room changed: $(fact "$first" frames_changed) pixels)" \
  test "$(fact "$first" frames_changed)" -gt 0 2>/dev/null
e2e_check "first: the game did not end with the switch" \
  bash -c '[ -f "$1/facts.env" ] && ! grep -q ended_early "$1/facts.env"' - "$first"
choice=$(stored)
echo "$choice" | sed 's/^/  stored: /'
e2e_check "the window is the stored choice" bash -c 'grep -E "FullScreen +REG_BINARY +00" <<<"$1"' - "$choice"

# Second start: the stored window, switched back to full screen.
drive_second() {
  local out=$tl_out
  tl_place
  echo "window=$(window_size)" >"$out/facts.env"
  tl_key alt+Return
  tl_wait_log "cDirectDraw: switched to full screen without a mode change" 10
  sleep 1
  tl_place
  tl_wait_screen title 10 "$out/title-full.png"
}
run second
second=$e2e_work/second
# first_picture_is LOG TEXT: the device's first picture line ends in TEXT.
first_picture_is() { grep -o 'cDirectDraw: picture [^<]*' "$1" | tr -d '\r' | head -1 | grep -qE -- "$2"; }
e2e_check "second: the stored choice opened the window ($(fact "$second" window))" \
  first_picture_is "$second/tondeo.html" "picture 1280 x 960 at [0-9]+, [0-9]+ on the screen, sharp 2x, window$"
e2e_check "second: the window is smaller than the screen" smaller "$(fact "$second" window)"
e2e_check "second: Alt+Enter went back to full screen, twice as large" e2e_log_has "$second/tondeo.html" \
  "cDirectDraw: picture 1280 x 960 at 320, 60 on the screen, sharp 2x, full screen without a mode change"

# Third start: the command line asks for smooth scaling.
drive_third() { :; }
run third -scale 0
third=$e2e_work/third
e2e_check "third: -scale 0 fills the height smoothly" picture_is "$third/tondeo.html" \
  "picture 1440 x 1080 at 240, 0 on the screen, smooth, full screen without a mode change"
e2e_check "third: the smooth screenshot scaled back down matches the title picture" matches_title "$third/title.png"

# Fourth start: a window three times as large does not fit; the game says
# so and opens the largest that does.
drive_fourth() { :; }
run fourth -window -scale 3
fourth=$e2e_work/fourth
e2e_check "fourth: the window falls back to twice the size, with a log line" e2e_log_in_order "$fourth/tondeo.html" \
  "cDirectDraw: a window of 1920 x 1440 does not fit the screen, opening it at 1280 x 960" \
  "cDirectDraw: picture 1280 x 960 at"
e2e_check "fourth: ... and shows the picture sharp in it" picture_is "$fourth/tondeo.html" "sharp 2x, window"
e2e_finish

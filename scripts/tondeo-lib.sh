# Helpers for the scripts that run tondeo.exe under Wine on a virtual display
# and drive it with xdotool. Source it, then call tl_setup.
#
# Everything waits by polling (the window, the log, screenshots compared
# with the game's own background pictures), each wait with a time limit; a
# wait that runs out reports what it waited for and fails.

tl_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Screens and the background picture each one shows.
declare -A tl_backgrounds=(
  [loading]=loading.jpg [title]=mainscreen.jpg [room]=playback.jpg
  [scores]=scoresback.jpg [product]=productinfo.jpg [help]=HelpBG.jpg
)
# A screenshot shows a screen when, both scaled down to 80 x 60, it is
# closer than this (root mean square, 0 to 1) to the screen's background and
# closer to it than to any other background. Sprites drawn over the
# backgrounds stay well below it; two different backgrounds are above 0.15.
tl_match_limit=0.12

tl_log() { echo "[$(date +%T)] $*" >&2; }
tl_fail() { tl_log "FAILED: $*"; exit 1; }

# tl_folder DIR: makes DIR and prints its absolute path; fails on an empty
# name, so that no path is ever built on an empty folder.
tl_folder() { [ -n "$1" ] && mkdir -p "$1" && (cd "$1" && pwd); }

# tl_setup OUT_DIR STATE_DIR GFX_DIR: where results go, the Wine state
# (prefix and display) and the game's generated pictures.
tl_setup() {
  tl_out=$(tl_folder "${1:-}") || tl_fail "cannot make the results folder '${1:-}'"
  tl_state=$(tl_folder "${2:-}") || tl_fail "cannot make the Wine state folder '${2:-}'"
  tl_gfx=$3
  tl_refs="${tl_out:?}/.refs"
  mkdir -p "$tl_refs"
  local name
  for name in "${!tl_backgrounds[@]}"; do
    [ -f "$tl_gfx/${tl_backgrounds[$name]}" ] || tl_fail "no picture $tl_gfx/${tl_backgrounds[$name]}"
    tl_reference "$name" "$tl_gfx/${tl_backgrounds[$name]}"
  done
  tl_runner=""
  tl_pid=""
  trap tl_cleanup EXIT
}

# tl_reference NAME SOURCE...: the 80 x 60 reference of the screen NAME made
# from ImageMagick's SOURCE (a picture, or -size and xc:COLOUR): NAME.png for
# tl_screen_of and NAME.rgb, raw 8-bit RGB, for the screen poller
# (tools/screenpoll).
tl_reference() {
  local name=$1
  shift
  convert "$@" -resize '80x60!' -depth 8 -write "$tl_refs/$name.png" "rgb:$tl_refs/$name.rgb"
}

# The game, its display and wine-run end with the script, also when a check
# fails half-way: the game process is ended by its id, which lets wine-run
# stop the display and the prefix's wineserver itself.
tl_cleanup() {
  rm -rf "$tl_refs"
  [ -n "$tl_runner" ] && kill -0 "$tl_runner" 2>/dev/null || return 0
  tl_log "ending the game (process $tl_pid)"
  [ -n "$tl_pid" ] && kill "$tl_pid" 2>/dev/null
  local i
  for i in $(seq 50); do
    kill -0 "$tl_runner" 2>/dev/null || return 0
    sleep 0.2
  done
  kill "$tl_runner" 2>/dev/null
}

# tl_stamp_lines: copies its input line by line as it comes, each line
# after the host's time of its arrival (seconds since the epoch), so that
# what a program sends to the debugger can be timed against date +%s.%N.
tl_stamp_lines() {
  perl -MTime::HiRes=time -ne 'BEGIN { $| = 1 } printf "%.4f %s", time, $_'
}

# tl_start GAME_DIR [ENV=VALUE...] [-- ARGS...]: runs tondeo.exe in GAME_DIR
# with ARGS on a virtual display of its own (wine-run starts it; its size is
# WINE_RUN_SCREEN's), with the device's frame-rate reports on. Wine's messages
# go to OUT/wine.log, each line after its time of arrival (tl_stamp_lines)
# when tl_stamped is set. tl_program, when set, names the program to start
# instead of tondeo.exe (a shortcut's target).
tl_start() {
  local dir=$1 vars=() args=()
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    vars+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  args=("$@")
  tl_game_dir=$(cd "$dir" && pwd)
  tl_wine_log="$tl_out/wine.log"
  (
    cd "$tl_game_dir"
    unset DISPLAY
    [ -z "${tl_stamped:-}" ] || exec > >(tl_stamp_lines >"$tl_wine_log") 2>&1
    exec env "${vars[@]}" WINE_RUN_DEBUG=-all,warn+debugstr "$tl_here/wine-run" --state "$tl_state" "${tl_program:-tondeo.exe}" "${args[@]}"
  ) >"$tl_wine_log" 2>&1 &
  tl_runner=$!
  tl_pid=""
  # wine-run prepares the prefix first (a new one takes a minute), then the
  # display, then runs the game.
  local xpid="" t
  unset DISPLAY
  for t in $(seq 1800); do
    if [ -f "$tl_state/xvfb" ]; then
      read -r xpid DISPLAY <"$tl_state/xvfb" || true
      [ -n "$xpid" ] && kill -0 "$xpid" 2>/dev/null && break
    fi
    kill -0 "$tl_runner" 2>/dev/null || tl_fail "wine-run ended before the display was up"
    sleep 0.1
  done
  [ -n "${DISPLAY:-}" ] || tl_fail "no display after 180 s"
  export DISPLAY
  tl_xvfb=$xpid
  tl_started=$(date +%s.%N)
}

tl_now() { date +%s.%N; }
tl_since() { echo "$(tl_now) $1" | awk '{printf "%.2f", $1 - $2}'; }
tl_alive() { kill -0 "$tl_runner" 2>/dev/null; }

# tl_wait_window [SECONDS]: the game's window; sets tl_win, its place on the
# display (tl_x, tl_y) and the process id of the game (tl_pid).
tl_wait_window() {
  local limit=${1:-60} t w
  for t in $(seq $((limit * 5))); do
    w=$(xdotool search --name '^Tondeo$' 2>/dev/null | head -1 || true)
    if [ -n "$w" ]; then
      tl_win=$w
      tl_place
      tl_pid=$(xdotool getwindowpid "$w" 2>/dev/null || true)
      xdotool windowfocus --sync "$w" 2>/dev/null || true
      return 0
    fi
    tl_alive || return 1
    sleep 0.2
  done
  return 1
}

# tl_place: where the game's 640 x 480 picture is on the display (tl_x,
# tl_y) and how large it is shown there (tl_pw, tl_ph), from the video
# device's last "picture" line in the log; the window's corner and 640 x 480
# until the device has written one.
tl_place() {
  local X=0 Y=0 place=""
  [ -n "${tl_game_dir:-}" ] && place=$(tl_picture_line "$tl_game_dir/tondeo.html")
  if [ -n "$place" ]; then
    read -r tl_pw tl_ph tl_x tl_y <<<"$place"
    return 0
  fi
  eval "$(xdotool getwindowgeometry --shell "$tl_win" 2>/dev/null | grep -E '^(X|Y)=')"
  tl_x=$X
  tl_y=$Y
  tl_pw=640
  tl_ph=480
}

# tl_picture_line LOG: "width height x y" of the device's last picture line.
tl_picture_line() {
  sed -n 's/.*cDirectDraw: picture \([0-9]*\) x \([0-9]*\) at \(-\{0,1\}[0-9]*\), \(-\{0,1\}[0-9]*\) on the screen.*/\1 \2 \3 \4/p' \
    "$1" 2>/dev/null | tail -1
}

# tl_point X Y: the display's point at the middle of picture pixel (X, Y).
tl_point() { echo "$((tl_x + (2 * $1 + 1) * tl_pw / 1280)) $((tl_y + (2 * $2 + 1) * tl_ph / 960))"; }

# tl_shot FILE: what the game's picture shows, as the display shows it,
# scaled back to 640 x 480 (whole multiples by taking one pixel of each
# square, so the shot holds the picture's own pixels).
tl_shot() {
  tl_place
  local filter=-resize
  [ $((tl_pw % 640)) = 0 ] && [ $((tl_pw / 640 * 480)) = "$tl_ph" ] && filter=-sample
  import -display "$DISPLAY" -window root -crop "${tl_pw}x${tl_ph}+$tl_x+$tl_y" +repage miff:- 2>/dev/null |
    convert miff:- "$filter" '640x480!' "$1" 2>/dev/null
}

# tl_screen_of FILE: the name of the screen the shot shows, or "unknown".
tl_screen_of() {
  local small="$tl_refs/small.png" name value best=unknown best_value=1
  convert "$1" -resize '80x60!' "$small" 2>/dev/null || { echo unknown; return; }
  for name in "${!tl_backgrounds[@]}"; do
    value=$(compare -metric RMSE "$small" "$tl_refs/$name.png" null: 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p' || true)
    if awk -v v="$value" -v b="$best_value" 'BEGIN { exit !(v < b) }'; then
      best=$name
      best_value=$value
    fi
  done
  if awk -v v="$best_value" -v l="$tl_match_limit" 'BEGIN { exit !(v < l) }'; then
    echo "$best"
  else
    echo unknown
  fi
}

# tl_wait_screen NAME SECONDS [SHOT]: polls screenshots until NAME shows;
# keeps the shot that showed it in SHOT.
tl_wait_screen() {
  local name=$1 limit=$2 shot=${3:-$tl_refs/last.png} end=$((SECONDS + $2)) seen=""
  while [ $SECONDS -lt $end ]; do
    tl_shot "$shot" && seen=$(tl_screen_of "$shot")
    [ "$seen" = "$name" ] && return 0
    tl_alive || tl_fail "the game ended while waiting for the $name screen"
    sleep 0.1
  done
  tl_fail "the $name screen did not show within $limit s (last seen: ${seen:-nothing})"
}

# tl_wait_log TEXT SECONDS: waits until the game's log holds TEXT.
tl_wait_log() {
  local text=$1 limit=$2 t
  for t in $(seq $((limit * 10))); do
    grep -qF -- "$text" "$tl_game_dir/tondeo.html" 2>/dev/null && return 0
    tl_alive || tl_fail "the game ended while waiting for '$text' in its log"
    sleep 0.1
  done
  tl_fail "'$text' not in the log within $limit s"
}

# Input, in coordinates of the game's 640 x 480 picture.
tl_move() { xdotool mousemove $(tl_point "$1" "$2"); }
tl_click() { xdotool mousemove $(tl_point "$1" "$2") sleep 0.15 click 1 sleep 0.15; }
tl_key() {
  xdotool windowfocus --sync "$tl_win" 2>/dev/null || true
  xdotool key --delay 150 "$@"
}

# tl_close_box SECONDS: waits for a message box of the game (caption
# "Error") and presses Return in it until it is gone.
tl_box() { xdotool search --name '^Error$' 2>/dev/null | head -1 || true; }
tl_close_box() {
  local limit=$1 t w
  for t in $(seq $((limit * 5))); do
    w=$(tl_box)
    [ -n "$w" ] && break
    tl_alive || return 1
    sleep 0.2
  done
  [ -n "$w" ] || return 1
  for t in $(seq 10); do
    xdotool windowfocus --sync "$w" key Return 2>/dev/null || true
    sleep 0.5
    [ -z "$(tl_box)" ] && return 0
  done
  return 1
}

# tl_wait_exit SECONDS: waits for the game and wine-run to end and sets
# tl_rc to wine-run's exit code (the game's).
tl_wait_exit() {
  local limit=$1 t
  for t in $(seq $((limit * 10))); do
    tl_alive || break
    sleep 0.1
  done
  tl_alive && tl_fail "the game did not end within $limit s"
  wait "$tl_runner"
  tl_rc=$?
  tl_runner=""
}

# tl_leave RESULT_FILE: leaves the game as a player does, back to the menu
# (from the scores if they are showing), Escape, the product screen, a key,
# and writes the exit code and what was left running into RESULT_FILE.
tl_leave() {
  local result=$1 i
  for i in $(seq 20); do
    [ "$(grep -oE 'cShaveGame::[A-Za-z]+\(\)' "$tl_game_dir/tondeo.html" | tail -1)" = "cShaveGame::MainMenu()" ] && break
    tl_alive || break
    tl_click 548 449
    sleep 0.5
  done
  tl_key Escape
  tl_wait_screen product 10
  tl_key space
  tl_wait_exit 30
  echo "exit_code=$tl_rc" >"$result"
  echo "leftovers=\"$(tl_leftovers)\"" >>"$result"
}

# tl_running PID: the process exists and is not a zombie waiting for its
# parent to collect it.
tl_running() {
  local state
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null || true)
  [ -n "$state" ] && [ "$state" != Z ]
}

# Nothing of this run may be left: no process with this Wine prefix in its
# environment, and the display wine-run started is gone. Processes that are
# just ending get five seconds.
tl_leftovers() {
  local prefix="WINEPREFIX=$tl_state/prefix" p left t
  for t in $(seq 50); do
    left=""
    for p in /proc/[0-9]*; do
      tl_running "${p#/proc/}" || continue
      if { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qxF "$prefix"; then
        left="$left ${p#/proc/}:$( { tr '\0' ' ' <"$p/cmdline"; } 2>/dev/null | cut -c1-60)"
      fi
    done
    tl_running "$tl_xvfb" && left="$left Xvfb:$tl_xvfb"
    [ -z "$left" ] && break
    sleep 0.1
  done
  echo "$left"
}

# Memory and processor use of the game process as Linux sees it: the
# private bytes are the pages only it has written (heap, stacks, surfaces).
tl_private_kib() { awk '/^Private_Dirty:/ {print $2}' "/proc/$tl_pid/smaps_rollup" 2>/dev/null; }
tl_peak_rss_kib() { awk '/^VmHWM:/ {print $2}' "/proc/$tl_pid/status" 2>/dev/null; }
tl_cpu_ticks() { awk '{print $14 + $15}' "/proc/$tl_pid/stat" 2>/dev/null; }

# Frame rate: the video device sends its frame rate to a debugger about
# once a second, which Wine prints on its debugstr channel: the frames the
# game flipped and those that changed the screen (a still picture is not
# presented again). tl_fps_mark gives a mark; tl_fps_since MARK [FIELD] the
# mean of the reports written after it, of the frames flipped (FIELD 1, the
# default) or of those that changed the screen (FIELD 2).
tl_fps_mark() { grep -c 'cDirectDraw: .* frames per second' "$tl_wine_log" 2>/dev/null || echo 0; }
tl_fps_since() {
  grep 'cDirectDraw: .* frames per second' "$tl_wine_log" | tail -n +$(($1 + 1)) |
    sed -n 's/.*cDirectDraw: \([0-9.]*\) frames per second, \([0-9.]*\) changed the screen.*/\1 \2/p' |
    awk -v f="${2:-1}" '{s += $f; n++} END {if (n) printf "%.1f", s / n; else print "none"}'
}

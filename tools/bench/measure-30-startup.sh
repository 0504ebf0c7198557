# The staged game's start-up to its first title frame and its peak resident
# memory there, against the DirectDraw floor program ddfloor.exe started the
# same way: both through scripts/wine-run on one warm Wine server and
# display (held up by "ddfloor.exe -hold" for the whole measurement), each
# first frame found by the screenshots make play uses (tondeo-lib.sh), and
# peak memory read after that frame has shown for two seconds. Medians of
# five runs after one warm-up.

bench_runs=5

# bench_run DIR EXE WINDOW SCREEN: starts EXE in DIR, waits for its window
# and for the screen SCREEN in it; prints the seconds from the start and the
# peak resident KiB two seconds later, then ends the program.
bench_run() {
  local dir=$1 exe=$2 window=$3 screen=$4 t0 t w="" seen=no
  # The game logs where its picture is shown in its folder; the floor's
  # folder has no such log, so its window's corner is taken.
  tl_game_dir=$(cd "$dir" && pwd)
  rm -f "$tl_game_dir/tondeo.html"
  t0=$(tl_now)
  (cd "$dir" && unset DISPLAY && exec "$BENCH_SCRIPTS/wine-run" --state "$BENCH_STATE" "$exe") \
    >>"$BENCH_OUT/startup/wine.log" 2>&1 &
  tl_runner=$!
  for t in $(seq 600); do
    w=$(xdotool search --name "^$window\$" 2>/dev/null | head -1 || true)
    [ -n "$w" ] && break
    tl_alive || break
    sleep 0.1
  done
  [ -n "$w" ] || { echo "no-window"; return 1; }
  tl_win=$w
  tl_pid=$(xdotool getwindowpid "$w" 2>/dev/null || true)
  bench_wait_first_screen "$screen" && seen=yes
  local startup rss
  startup=$(bench_seen_since "$t0")
  rss=$(bench_settled_peak_kib)
  [ $seen = yes ] && echo "$startup ${rss:-0}" || echo "no-$screen"
  bench_end "$screen"
}

# Ends the program as a player does: the floor with Escape, the game with
# Escape at the title and a key on the product screen.
bench_end() {
  tl_key Escape
  if [ "$1" = title ]; then
    local t shot="$tl_refs/end.png"
    for t in $(seq 50); do
      tl_shot "$shot" && [ "$(tl_screen_of "$shot")" = product ] && break
      sleep 0.2
    done
    tl_key space
  fi
  for t in $(seq 300); do
    tl_alive || break
    sleep 0.1
  done
  tl_alive && [ -n "$tl_pid" ] && kill "$tl_pid" 2>/dev/null
  wait "$tl_runner" 2>/dev/null
  tl_runner=""
}

bench_startup() {
  bench_title "Start-up and memory under Wine, staged game against the DirectDraw floor, median of $bench_runs:"
  local floor="$BENCH_CROSS/bin/ddfloor.exe" game="$BENCH_OUT/game"
  [ -f "$floor" ] && [ -f "$BENCH_STAGE/tondeo.exe" ] || { bench_line "start-up" "no staged game or floor program"; return 0; }
  source "$BENCH_SCRIPTS/tondeo-lib.sh"
  source "$bench_dir/startup-lib.sh"
  tl_setup "$BENCH_OUT/startup" "$BENCH_STATE" "$BENCH_HOST/assets/gfx"
  tl_backgrounds[floor]=floor
  convert -size 80x60 'xc:#3060c0' "$tl_refs/floor.png"
  rm -rf "$game" && cp -r "$BENCH_STAGE" "$game"
  : >"$BENCH_OUT/startup/wine.log"

  local hold="$BENCH_OUT/startup/hold" keeper t xpid
  touch "$hold"
  (unset DISPLAY && exec "$BENCH_SCRIPTS/wine-run" --state "$BENCH_STATE" "$floor" -hold "Z:${hold//\//\\}") \
    >>"$BENCH_OUT/startup/wine.log" 2>&1 &
  keeper=$!
  unset DISPLAY
  for t in $(seq 1800); do
    if [ -f "$BENCH_STATE/xvfb" ]; then
      read -r xpid DISPLAY <"$BENCH_STATE/xvfb" || true
      [ -n "$xpid" ] && kill -0 "$xpid" 2>/dev/null && break
    fi
    kill -0 "$keeper" 2>/dev/null || break
    sleep 0.1
  done
  export DISPLAY
  tl_xvfb=$xpid

  local run kind result floor_s=() floor_kib=() game_s=() game_kib=() failed=""
  for run in $(seq 0 "$bench_runs"); do
    for kind in floor game; do
      if [ $kind = floor ]; then
        result=$(bench_run "$(dirname "$floor")" "$floor" Floor floor)
      else
        result=$(bench_run "$game" tondeo.exe Tondeo title)
      fi
      case $result in
        no-*) failed="$failed $kind:$result" ;;
        *) if [ "$run" -gt 0 ]; then
             read -r s kib <<<"$result"
             eval "${kind}_s+=($s) ${kind}_kib+=($kib)"
           fi ;;
      esac
    done
  done
  rm -f "$hold"
  wait "$keeper" 2>/dev/null

  [ -n "$failed" ] && bench_line "runs that failed" "$failed"
  [ ${#floor_s[@]} -gt 0 ] && [ ${#game_s[@]} -gt 0 ] || { bench_line "start-up" "no complete runs"; return 0; }
  local fs gs fk gk
  fs=$(bench_median "${floor_s[@]}") gs=$(bench_median "${game_s[@]}")
  fk=$(bench_median "${floor_kib[@]}") gk=$(bench_median "${game_kib[@]}")
  bench_line "start to the first frame, floor" "$fs s (runs: ${floor_s[*]})"
  bench_line "start to the first title frame, tondeo" "$gs s (runs: ${game_s[*]})"
  bench_line "tondeo - floor" "$(bench_calc "$gs - $fs") s (goal <= 0.35 s)"
  bench_line "peak resident memory 2 s into it, floor" "$(bench_calc '%.1f' "$fk / 1024") MiB"
  bench_line "peak resident memory 2 s into the title, tondeo" "$(bench_calc '%.1f' "$gk / 1024") MiB"
  bench_line "tondeo - floor" "$(bench_calc '%.1f' "($gk - $fk) / 1024") MiB (goal <= 35 MiB)"
}

bench_add bench_startup

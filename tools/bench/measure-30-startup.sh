# The staged game's start-up to its first title frame and its peak resident
# memory there, against the DirectDraw floor program ddfloor.exe started the
# same way: both through scripts/wine-run on one warm Wine server and
# display (held up by "ddfloor.exe -hold" for the whole measurement), each
# first frame found alike by the screen poller (startup-lib.sh), and peak
# memory read after that frame has shown for two seconds. The game
# runs twice in each round: without a sound device (its output falls back
# to silence) and with ALSA's file device as the default output, as a
# player's machine has a sound device (DirectSound then runs). The steps of
# its start-up and the floor's first frame are timed by what they send to
# the debugger's channel. Medians of seven rounds after one warm-up round,
# each with its spread.

bench_runs=7

# bench_run DIR EXE WINDOW SCREEN LOG [ENV=VALUE...]: starts EXE in DIR with
# the environment ENV, its Wine log stamped into LOG; waits for its window
# and for the screen SCREEN in it; prints the seconds from the start to the
# grab that showed it, the peak resident KiB two seconds later and the
# step times of LOG as STEP=SECONDS (bench_step_times; the floor's first
# frame as frame=SECONDS), then ends the program.
bench_run() {
  local dir=$1 exe=$2 window=$3 screen=$4 log=$5 t0 t w="" seen=no
  shift 5
  # The game logs where its picture is shown in its folder; the floor's
  # folder has no such log, so its window's corner is taken.
  tl_game_dir=$(cd "$dir" && pwd)
  rm -f "$tl_game_dir/tondeo.html"
  t0=$(tl_now)
  (cd "$dir" && unset DISPLAY && exec env "$@" WINE_RUN_DEBUG=-all,warn+debugstr \
    "$BENCH_SCRIPTS/wine-run" --state "$BENCH_STATE" "$exe") > >(tl_stamp_lines >"$log") 2>&1 &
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
  bench_end "$screen"
  [ $seen = yes ] || { echo "no-$screen"; return 0; }
  echo "$startup ${rss:-0} $( { bench_mark_times "$log" "$t0" | grep '^frame '; bench_step_times "$log" "$t0" "$startup"; } |
    tr ' ' '=' | tr '\n' ' ')"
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

# bench_figure VALUES...: "median s (lowest to highest)".
bench_figure() {
  [ $# -gt 0 ] || { echo "n/a"; return; }
  local sorted
  mapfile -t sorted < <(printf '%s\n' "$@" | sort -g)
  printf '%.2f s (%.2f to %.2f)' "$(bench_median "$@")" "${sorted[0]}" "${sorted[-1]}"
}

# bench_columns WHAT SILENT SOUND: one line with the game's two columns.
bench_columns() { printf '  %-44s %-28s %s\n' "$1" "$2" "$3"; }

# bench_columns_of WHAT NAME: the line of the figure NAME of both ways the
# game ran, from bench_startup's values.
bench_columns_of() {
  local what=$1 name=$2 column=() mode
  for mode in silent sound; do
    # shellcheck disable=SC2086
    column+=("$(bench_figure ${values[$mode:$name]:-})")
  done
  bench_columns "$what" "${column[@]}"
}

bench_load_average() { cut -d' ' -f1 /proc/loadavg; }

bench_startup() {
  local floor="$BENCH_CROSS/bin/ddfloor.exe" game="$BENCH_OUT/game" out="$BENCH_OUT/startup"
  [ -f "$floor" ] && [ -f "$BENCH_STAGE/tondeo.exe" ] || { bench_line "start-up" "no staged game or floor program"; return 0; }
  source "$BENCH_SCRIPTS/tondeo-lib.sh"
  source "$bench_dir/startup-lib.sh"
  tl_setup "$out" "$BENCH_STATE" "$BENCH_HOST/assets/gfx"
  tl_backgrounds[floor]=floor
  tl_reference floor -size 80x60 'xc:#3060c0'
  rm -rf "$game" && cp -r "$BENCH_STAGE" "$game"
  rm -f "$out"/run-*.log
  : >"$out/wine.log"
  # The screenshots' comparisons on one core each, so that the measuring
  # takes as little as it can from the programs measured.
  export MAGICK_THREAD_LIMIT=1
  # ALSA's file device as the default output: DirectSound opens it and
  # writes what it plays into a file, removed after each run.
  local capture="$out/capture.wav"
  cat >"$out/alsa.conf" <<CONF
pcm.null { type null }
pcm.!default { type file; slave.pcm "null"; file "$capture"; format "wav" }
CONF

  local hold="$out/hold" keeper t xpid load_before
  load_before=$(bench_load_average)
  touch "$hold"
  (unset DISPLAY && exec "$BENCH_SCRIPTS/wine-run" --state "$BENCH_STATE" "$floor" -hold "Z:${hold//\//\\}") \
    >>"$out/wine.log" 2>&1 &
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

  # Every figure of a run goes into values[KIND:NAME] (the seconds to the
  # showing grab as seen, the peak KiB as kib, the marks by their names); the
  # warm-up round into warm[KIND:NAME].
  declare -A values=() warm=()
  local run kind result item failed=""
  for run in $(seq 0 "$bench_runs"); do
    for kind in floor silent sound; do
      case $kind in
        floor) result=$(bench_run "$(dirname "$floor")" "$floor" Floor floor "$out/run-$run-$kind.log") ;;
        silent) result=$(bench_run "$game" tondeo.exe Tondeo title "$out/run-$run-$kind.log") ;;
        sound) result=$(bench_run "$game" tondeo.exe Tondeo title "$out/run-$run-$kind.log" \
                          ALSA_CONFIG_PATH="$out/alsa.conf")
               rm -f "$capture" ;;
      esac
      case $result in
        no-*) failed="$failed $run:$kind:$result" ;;
        *) read -r s kib rest <<<"$result"
           for item in seen="$s" kib="$kib" $rest; do
             if [ "$run" -gt 0 ]; then
               values[$kind:${item%%=*}]+=" ${item#*=}"
             else
               warm[$kind:${item%%=*}]=${item#*=}
             fi
           done ;;
      esac
    done
  done
  rm -f "$hold"
  wait "$keeper" 2>/dev/null

  bench_title "Start-up and memory under Wine, staged game against the DirectDraw floor, on one warm Wine server;" \
    "median of $bench_runs rounds after a warm-up round, lowest to highest in brackets;" \
    "load average $load_before before, $(bench_load_average) after:"
  [ -n "$failed" ] && bench_line "runs that failed" "$failed"
  [ -n "${values[floor:seen]:-}" ] || { bench_line "start-up" "no complete runs of the floor"; return 0; }
  # shellcheck disable=SC2086
  bench_line "floor: start to its first frame (its mark)" "$(bench_figure ${values[floor:frame]:-})"
  # shellcheck disable=SC2086
  bench_line "floor: start to the grab that showed it" "$(bench_figure ${values[floor:seen]})"
  local fs fk mode figures=() step
  fs=$(bench_median ${values[floor:seen]})
  fk=$(bench_median ${values[floor:kib]})
  bench_columns "tondeo" "no sound device (silent)" "sound on (ALSA file device)"
  bench_columns_of "start to the grab that showed the title" seen
  local difference=()
  for mode in silent sound; do
    if [ -n "${values[$mode:seen]:-}" ]; then
      difference+=("$(bench_calc '%+.2f' "$(bench_median ${values[$mode:seen]}) - $fs") s")
    else
      difference+=("n/a")
    fi
  done
  bench_columns "tondeo - floor, by the grabs" "${difference[0]} (goal <= 0.35)" "${difference[1]} (goal <= 0.25)"
  for step in "${bench_steps[@]}"; do
    bench_columns_of "step: ${bench_step_what[$step]}" "$step"
  done
  bench_columns_of "then: menu's music, first frame, grab" title
  bench_columns_of "meanwhile the loading thread (only a game's)" background
  bench_columns_of "Load(): pictures to loading screen" load
  bench_columns "  goal with sound on" "" "<= 0.15 s"
  bench_columns_of "start to the end of loading (its mark)" end
  difference=()
  for mode in silent sound; do
    if [ -n "${values[$mode:end]:-}" ] && [ -n "${values[floor:frame]:-}" ]; then
      difference+=("$(bench_calc '%+.2f' "$(bench_median ${values[$mode:end]}) - $(bench_median ${values[floor:frame]})") s")
    else
      difference+=("n/a")
    fi
  done
  bench_columns "end of loading - floor's first frame (marks)" "${difference[@]}"
  local memory=()
  for mode in silent sound; do
    [ -n "${values[$mode:kib]:-}" ] || { memory+=("n/a"); continue; }
    memory+=("$(bench_calc '%.1f' "$(bench_median ${values[$mode:kib]}) / 1024") MiB, +$(bench_calc '%.1f' "($(bench_median ${values[$mode:kib]}) - $fk) / 1024")")
  done
  bench_line "peak resident memory 2 s into it, floor" "$(bench_calc '%.1f' "$fk / 1024") MiB"
  bench_columns "peak memory 2 s into the title, + floor" "${memory[@]}"
  bench_columns "  goal" "<= floor + 35 MiB" "<= floor + 35 MiB"
  bench_columns "warm-up round, not counted: floor's mark" "${warm[floor:frame]:-n/a} s" ""
  bench_columns "warm-up round: start to the end of loading" "${warm[silent:end]:-n/a} s" "${warm[sound:end]:-n/a} s"
}

bench_add bench_startup

# The start-up and memory measurement that make bench and make play's
# measurements.txt share; sourced after scripts/tondeo-lib.sh, with tl_win,
# tl_pid and tl_runner set for the running program.

# bench_wait_first_screen SCREEN [SHOT]: waits until the window tl_win shows
# SCREEN, polled by the host build's screenpoll (one grab every few
# milliseconds, the picture where tl_place finds it, matched as tl_screen_of
# does) until it shows or the window goes; then keeps one screenshot of it in
# SHOT, which tl_screen_of must see as SCREEN too. True when both saw it.
# bench_seen_at is the time the grab that showed it began: what comes after
# it is not counted as the program's.
bench_wait_first_screen() {
  local screen=$1 shot=${2:-$tl_refs/first.png} poller="$tl_gfx/../../screenpoll/screenpoll" name seen
  local args=(--window "$tl_win" --await "$screen" --limit "$tl_match_limit" --timeout 120)
  [ -x "$poller" ] || { tl_log "no screen poller $poller (make host builds it)"; return 1; }
  [ -n "${tl_game_dir:-}" ] && args+=(--log "$tl_game_dir/tondeo.html")
  for name in "${!tl_backgrounds[@]}"; do
    args+=(--ref "$name" "$tl_refs/$name.rgb")
  done
  bench_seen_at=$("$poller" "${args[@]}") || return 1
  tl_shot "$shot" && seen=$(tl_screen_of "$shot") || seen=nothing
  [ "$seen" = "$screen" ] && return 0
  tl_log "screenpoll saw the $screen screen, the screenshot after it shows $seen: not counted as seen"
  return 1
}

# bench_seen_since T0: seconds from T0 to the grab that showed the screen.
bench_seen_since() {
  echo "$bench_seen_at $1" | awk '{printf "%.2f", $1 - $2}'
}

# bench_settled_peak_kib: the program's peak resident memory in KiB once its
# first frame has shown for two seconds.
bench_settled_peak_kib() {
  sleep 2
  tl_peak_rss_kib
}

# The steps of the game's start-up in their order, as it marks them on the
# debugger's channel ("tondeo: start-up STEP"), and what each one takes: from
# the mark before (the first from the start) to its own.
bench_steps=(run device sound pictures music effects loaded played)
declare -gA bench_step_what=(
  [run]="program, plug-ins, archive"
  [device]="video device"
  [sound]="sound system"
  [pictures]="pictures shown before the first game"
  [music]="music opened"
  [effects]="effects played before it, read and checked"
  [loaded]="high scores, loading screen"
  [played]="first sound (waits for its decoding)"
)

# bench_mark_times LOG T0: "NAME SECONDS" from T0 for each mark in LOG, a
# Wine log of the warn+debugstr channel stamped by tl_stamp_lines: the
# game's steps and the floor program's "ddfloor: first frame" (as frame).
bench_mark_times() {
  sed -n 's/^\([0-9.]*\) .*OutputDebugStringA "\(tondeo: start-up \|ddfloor: first \)\([a-z]*\)\\n".*/\1 \3/p' \
    "$1" 2>/dev/null | awk -v t0="$2" '{printf "%s %.3f\n", $2, $1 - t0}'
}

# bench_step_times LOG T0 [SEEN]: "STEP SECONDS" for each step of
# bench_steps that LOG marks, the seconds it took, then "load" (the game's
# Load(): from the sound system to the end of loading), "end" (from T0 to
# the end of loading), "background" (the loading thread, from the end of
# Load() to its own mark: what only a game shows or plays) and, given the seconds from T0 to the grab that showed
# the title, "title" (from the first sound to that grab: the menu's music
# and first frame, and at most one round of the poller).
bench_step_times() {
  local name at before=0 step
  declare -A marks=()
  while read -r name at; do
    marks[$name]=$at
  done < <(bench_mark_times "$1" "$2")
  for step in "${bench_steps[@]}"; do
    [ -n "${marks[$step]:-}" ] || return 0
    echo "$step $(awk -v a="${marks[$step]}" -v b="$before" 'BEGIN {printf "%.3f", a - b}')"
    before=${marks[$step]}
  done
  echo "load $(awk -v a="${marks[loaded]}" -v b="${marks[sound]}" 'BEGIN {printf "%.3f", a - b}')"
  echo "end ${marks[loaded]}"
  [ -z "${marks[background]:-}" ] ||
    echo "background $(awk -v a="${marks[background]}" -v b="${marks[loaded]}" 'BEGIN {printf "%.3f", a - b}')"
  [ -z "${3:-}" ] || echo "title $(awk -v a="$3" -v b="$before" 'BEGIN {printf "%.3f", a - b}')"
}

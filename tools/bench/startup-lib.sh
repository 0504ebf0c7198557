# The start-up and memory measurement that make bench and make play's
# measurements.txt share; sourced after scripts/tondeo-lib.sh, with tl_win,
# tl_pid and tl_runner set for the running program.

# bench_wait_first_screen SCREEN [SHOT]: screenshots of the window, one right
# after the other, until one shows SCREEN (kept in SHOT) or the program ends;
# true when it showed. bench_seen_at is the time the showing shot was taken:
# what the screenshot and its comparison cost afterwards (more for a larger
# picture) is not counted as the program's.
bench_wait_first_screen() {
  local screen=$1 shot=${2:-$tl_refs/first.png} t taken
  for t in $(seq 600); do
    taken=$(tl_now)
    if tl_shot "$shot" && [ "$(tl_screen_of "$shot")" = "$screen" ]; then
      bench_seen_at=$taken
      return 0
    fi
    tl_alive || return 1
  done
  return 1
}

# bench_seen_since T0: seconds from T0 to the shot that showed the screen.
bench_seen_since() {
  echo "$bench_seen_at $1" | awk '{printf "%.2f", $1 - $2}'
}

# bench_settled_peak_kib: the program's peak resident memory in KiB once its
# first frame has shown for two seconds.
bench_settled_peak_kib() {
  sleep 2
  tl_peak_rss_kib
}

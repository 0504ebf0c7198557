# The game archive: its size, and what its files hold in full.

bench_archive() {
  bench_title "Game archive (build/host/poodle.qel):"
  local archive="$BENCH_HOST/poodle.qel"
  [ -f "$archive" ] || { bench_line "poodle.qel" "not built"; return 0; }
  local size full
  size=$(stat -c %s "$archive")
  full=$("$BENCH_HOST/qelpack/qelpack" list "$archive" | awk '$1 ~ /^[0-9]+$/ {s += $1} END {print s + 0}')
  bench_line "size of poodle.qel" "$(bench_calc '%.2f' "$size / 1000000") MB (goal <= 6 MB)"
  bench_line "its files in full" "$(bench_calc '%.2f' "$full / 1000000") MB, stored in $(bench_calc '%.1f' "100 * $size / $full") %"
}

bench_add bench_archive

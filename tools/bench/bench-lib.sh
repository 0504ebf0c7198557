# What the measurements of make bench share; sourced by bench.sh.

bench_options() {
  while [ $# -gt 0 ]; do
    case $1 in
      --host) BENCH_HOST=$(cd "$2" && pwd) ;;
      --cross) BENCH_CROSS=$(cd "$2" && pwd) ;;
      --stage) BENCH_STAGE=$(cd "$2" && pwd) ;;
      --out) BENCH_OUT=$(mkdir -p "$2" && cd "$2" && pwd) ;;
      *) echo "usage: bench.sh --host DIR --cross DIR --stage DIR --out DIR" >&2; return 1 ;;
    esac
    shift 2
  done
  [ -n "${BENCH_HOST:-}" ] && [ -n "${BENCH_CROSS:-}" ] && [ -n "${BENCH_STAGE:-}" ] && [ -n "${BENCH_OUT:-}" ] || {
    echo "usage: bench.sh --host DIR --cross DIR --stage DIR --out DIR" >&2
    return 1
  }
  # The Wine prefix and display of the runs under Wine.
  BENCH_STATE="$BENCH_OUT/wine"
  BENCH_SCRIPTS=$(cd "$bench_dir/../../scripts" && pwd)
  export BENCH_HOST BENCH_CROSS BENCH_STAGE BENCH_OUT BENCH_STATE BENCH_SCRIPTS
}

# bench_line WHAT FIGURES...: one line of the report.
bench_line() {
  local what=$1
  shift
  printf '  %-48s %s\n' "$what" "$*"
}

bench_title() { echo "$*"; }

# bench_median VALUES...: the median (the mean of the middle two of an even count).
bench_median() {
  printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {if (NR == 0) print "n/a"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2}'
}

# bench_calc EXPRESSION: awk arithmetic, printed with the given format
# (default %.2f): bench_calc '%.1f' '2 / 3'.
bench_calc() {
  local format='%.2f'
  [ $# -gt 1 ] && { format=$1; shift; }
  awk "BEGIN {printf \"$format\", $1}"
}

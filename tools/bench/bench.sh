#!/usr/bin/env bash
# make bench: figures of the build against peers measured in the same run,
# printed side by side. It never fails on a slow machine: a measurement that
# cannot be made says why and the others go on; the exit code is 0.
#   tools/bench/bench.sh --host DIR --cross DIR --stage DIR --out DIR
#
# Every tools/bench/measure-*.sh is sourced in name order; each defines its
# measurements as functions and lists them with bench_add, and the driver
# calls them in that order. bench-lib.sh holds what they share (the
# options as BENCH_HOST, BENCH_CROSS, BENCH_STAGE, BENCH_OUT, BENCH_STATE,
# medians, printing). To add a measurement: write measure-<name>.sh with a
# function bench_<name> that prints its lines through bench_line, and end
# the file with "bench_add bench_<name>".
set -uo pipefail
bench_dir=$(cd "$(dirname "$0")" && pwd)
source "$bench_dir/bench-lib.sh"
bench_options "$@" || exit 2

bench_measurements=()
bench_add() { bench_measurements+=("$@"); }
for file in "$bench_dir"/measure-*.sh; do
  source "$file"
done

echo "make bench: $(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, $(uname -m)"
for measurement in "${bench_measurements[@]}"; do
  echo
  ( "$measurement" ) || bench_line "$measurement" "could not be measured (exit code $?)"
done
exit 0

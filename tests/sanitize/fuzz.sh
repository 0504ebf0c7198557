#!/usr/bin/env bash
# Runs the fuzzers of the sanitizer build, all at once:
#   tests/sanitize/fuzz.sh BUILD SECONDS [FUZZER...]
# Each fuzzer (all fuzz_* of BUILD when none is named) starts from its
# committed corpus (tests/sanitize/corpus/<fuzzer>) and its generated seeds
# (BUILD/seeds/<fuzzer>) and fuzzes for SECONDS, keeping what it learns in
# BUILD/corpus/<fuzzer>. SECONDS 0 only replays those inputs once. A finding
# is saved in BUILD/findings/<fuzzer>/ and makes the run fail; the table at
# the end gives the runs and executions per second of each.
set -uo pipefail
build=$(cd "$1" && pwd) seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)

fuzzers=("$@")
if [ ${#fuzzers[@]} -eq 0 ]; then
  for f in "$build"/fuzz_*; do
    [ -f "$f" ] && [ -x "$f" ] && fuzzers+=("$(basename "$f")")
  done
fi
[ ${#fuzzers[@]} -gt 0 ] || { echo "fuzz.sh: no fuzzers in $build" >&2; exit 2; }

logs="$build/fuzz-logs"
mkdir -p "$logs" "$build/fuzz-work"
# Fuzzers that need files make them in their working folder.
cd "$build/fuzz-work"
pids=()
for name in "${fuzzers[@]}"; do
  inputs=()
  for dir in "$here/corpus/$name" "$build/seeds/$name"; do
    [ -d "$dir" ] && inputs+=("$dir")
  done
  mkdir -p "$build/findings/$name"
  if [ "$seconds" -eq 0 ]; then
    budget=(-runs=0)
  else
    # New inputs go to the first folder, the working corpus of the build.
    mkdir -p "$build/corpus/$name"
    budget=(-max_total_time="$seconds")
    inputs=("$build/corpus/$name" "${inputs[@]}")
  fi
  "$build/$name" "${budget[@]}" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name/" "${inputs[@]}" >"$logs/$name.log" 2>&1 &
  pids+=($!)
done

failed=()
for i in "${!fuzzers[@]}"; do
  wait "${pids[$i]}" || failed+=("${fuzzers[$i]}")
done

stat() { sed -n "s/^stat::$1: *//p" "$logs/$2.log" | tail -1; }
printf '%-20s %12s %10s %8s  %s\n' fuzzer runs exec/s corpus result
for name in "${fuzzers[@]}"; do
  result=ok
  [[ " ${failed[*]} " == *" $name "* ]] && result=FINDING
  corpus=$(sed -n 's/.*\(INITED\|DONE\) cov: [0-9]* ft: [0-9]* corp: \([0-9]*\).*/\2/p' "$logs/$name.log" | tail -1)
  printf '%-20s %12s %10s %8s  %s\n' "$name" "$(stat number_of_executed_units "$name")" \
    "$(stat average_exec_per_sec "$name")" "${corpus:--}" "$result"
done

for name in "${failed[@]}"; do
  echo "---- $name: $logs/$name.log (input saved in $build/findings/$name/)"
  tail -n 40 "$logs/$name.log"
done
[ ${#failed[@]} -eq 0 ]

#!/usr/bin/env bash
# scripts/crash-lines against a real report: the faulting child reads from
# address 0x10 in readLow, called from main; the report's place and stack
# must come back as those functions in crash_child.cpp.
#   crash_lines.sh BIN_DIR WORK_DIR WINE_STATE
set -uo pipefail
[ $# -eq 3 ] && [ -n "$2" ] || { echo "usage: crash_lines.sh BIN_DIR WORK_DIR WINE_STATE" >&2; exit 2; }
bin=$1
work=$(mkdir -p "$2" && cd "$2" && pwd) || { echo "crash_lines.sh: cannot make '$2'" >&2; exit 2; }
state=$3
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)

cd "${work:?}" && rm -f crash.html crash_child.dmp
"$scripts/wine-run" --state "$state" "$bin/crash_child.exe" read crash.html >wine.log 2>&1
"$scripts/crash-lines" --bin "$bin" crash.html >lines.txt
cat lines.txt
failures=0
expect() {
  if grep -qE "$1" lines.txt; then echo "ok:     $2"; else echo "FAILED: $2"; failures=$((failures + 1)); fi
}
expect '^fault in crash_child\.exe \+ 0x[0-9a-f]{8}: readLow at .*crash_child\.cpp:[0-9]+$' "the fault is in readLow"
expect '^stack 0: crash_child\.exe .*: readLow at .*crash_child\.cpp:[0-9]+$' "the stack starts in readLow"
expect '^stack 1: crash_child\.exe .*: main at .*crash_child\.cpp:[0-9]+$' "readLow returns into main"
[ "$failures" = 0 ]

# Shared by the end-to-end tests: their arguments and work folder, the
# staged game folder, the save file's bytes and the reporting of checks.
# Source it first, then check the arguments with e2e_args, set e2e_bin (the
# cross build's bin folder) and make the test's folder with e2e_workdir.
# E2E_WINE_STATE names the Wine state (prefix and display) the tests share;
# without it each test keeps one in its own folder.

e2e_scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)
e2e_failures=0

# e2e_args COUNT USAGE "$@": ends the script with its usage, before it
# touches anything, unless its first COUNT arguments are there and not empty.
e2e_args() {
  local count=$1 usage=$2 i
  shift 2
  for ((i = 1; i <= count; i++)); do
    [ -n "${!i:-}" ] || { echo "usage: $usage" >&2; exit 2; }
  done
}

# e2e_workdir DIR: makes the test's folder and sets e2e_work to its absolute
# path and e2e_state to the Wine state. A folder that cannot be made ends
# the script, so no path below is ever taken from an empty e2e_work.
e2e_workdir() {
  [ -n "${1:-}" ] && e2e_work=$(mkdir -p "$1" && cd "$1" && pwd) && [ -n "$e2e_work" ] ||
    { echo "$(basename "$0"): cannot make the work folder '${1:-}'" >&2; exit 2; }
  e2e_state=${E2E_WINE_STATE:-$e2e_work/wine}
}

# e2e_stage: a fresh copy of the release in $e2e_work/game.
e2e_stage() {
  rm -rf "${e2e_work:?}/game"
  "$e2e_scripts/stage-release" "$e2e_bin" "$e2e_work/game"
}

# e2e_check TEXT COMMAND...: runs the check and reports it.
e2e_check() {
  local text=$1
  shift
  if "$@"; then
    echo "ok:     $text"
  else
    echo "FAILED: $text"
    e2e_failures=$((e2e_failures + 1))
  fi
}

e2e_finish() {
  if [ "$e2e_failures" -ne 0 ]; then
    echo "$e2e_failures check(s) failed; results in $e2e_work"
    exit 1
  fi
  echo "all checks passed"
}

# The high-score file: per entry the score XOR a mask and the name length
# (32 bits each, little-endian), then the name's bytes XOR (position + an
# offset). The two constants are the game's.
e2e_score_mask=$((0x5A3C96E1))
e2e_name_offset=$((0x47))

e2e_word() {
  printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $(($1 >> 8 & 255)) $(($1 >> 16 & 255)) $(($1 >> 24 & 255))
}

# e2e_encode_table NAME SCORE ... (five pairs, best first): the file's bytes.
e2e_encode_table() {
  local position=0 name score i code bytes=""
  while [ $# -ge 2 ]; do
    name=$1
    score=$2
    shift 2
    bytes+=$(e2e_word $((score ^ e2e_score_mask)))
    bytes+=$(e2e_word ${#name})
    for ((i = 0; i < ${#name}; i++)); do
      printf -v code '%d' "'${name:i:1}"
      bytes+=$(printf '\\x%02x' $(((code ^ (position + e2e_name_offset)) & 255)))
    done
    position=$((position + 1))
  done
  printf '%b' "$bytes"
}

# e2e_insert_entry NAME SCORE NAME SCORE ...: the table after NAME entered
# it with SCORE as the game places it (below entries of an equal score; not
# at all when it does not beat the last one). Prints the pairs.
e2e_insert_entry() {
  local new=$1 score=$2 names=() scores=() i placed=0
  shift 2
  while [ $# -ge 2 ]; do
    names+=("$1")
    scores+=("$2")
    shift 2
  done
  for ((i = 0; i < ${#names[@]}; i++)); do
    if [ $placed = 0 ] && [ "$score" -gt "${scores[i]}" ]; then
      echo "$new $score"
      placed=1
    fi
    [ $((i + placed)) -lt ${#names[@]} ] && echo "${names[i]} ${scores[i]}"
  done
}

e2e_default_table=(Nopa 250 Bexo 150 Quorinda 100 Zelna 50 Morvikk 25)

# The log: HTML with Windows line ends, one flushed line per message; the
# last thing the log writes when it is deleted is its "Log killed" banner.
e2e_log_ends_killed() {
  [ "$(tail -n 1 "$1")" = "</HTML>" ] &&
    tail -n 2 "$1" | head -n 1 | tr -d '\r' | grep -q -- '---------- Log killed  (.*) ----------</Font></B></BODY>$' &&
    [ "$(grep -c -- '---------- Log killed' "$1")" = 1 ]
}

# No crash report: the game's crash handler writes the fault's address and
# the registers into the log; Wine reports faults nobody handled on its
# own output (WINE_LOG, the wine-run output of the run).
e2e_no_crash_report() {
  ! grep -qE 'at address 0x|EAX = ' "$1" && ! grep -qiE 'unhandled (exception|page fault)' "$2"
}

e2e_log_has() { grep -qF -- "$2" "$1"; }

# e2e_log_in_order LOG TEXT...: each text on a line after the previous one.
e2e_log_in_order() {
  local log=$1 at=0 n t
  shift
  for t in "$@"; do
    n=$(tail -n +$((at + 1)) "$log" | grep -nF -- "$t" | head -1 | cut -d: -f1)
    [ -n "$n" ] || { echo "  not found after line $at: $t"; return 1; }
    at=$((at + n))
  done
}

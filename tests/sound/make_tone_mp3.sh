#!/usr/bin/env bash
# Encodes a sine tone with LAME, for the sound tests.
#   make_tone_mp3.sh RATE FREQUENCY SECONDS CHANNELS OUT.mp3 [lame options...]
# The tone has amplitude 12000 of 32767 and starts at phase 0.
set -euo pipefail
rate=$1 freq=$2 secs=$3 channels=$4 out=$5
shift 5
raw="$out.raw"
LC_ALL=C awk -v rate="$rate" -v freq="$freq" -v secs="$secs" -v ch="$channels" 'BEGIN {
  n = int(rate * secs); pi = atan2(0, -1)
  for (i = 0; i < n; i++) {
    v = int(12000 * sin(2 * pi * freq * i / rate)); if (v < 0) v += 65536
    for (c = 0; c < ch; c++) printf "%c%c", v % 256, int(v / 256)
  }
}' >"$raw"
mode=m
[ "$channels" = 2 ] && mode=j
khz=$(awk -v r="$rate" 'BEGIN { print r / 1000 }')
# LAME talks on stderr even when quiet; show it only when it fails.
if ! log=$(lame --quiet -r -s "$khz" --bitwidth 16 --signed --little-endian -m "$mode" "$@" "$raw" "$out" 2>&1); then
  echo "$log" >&2
  rm -f "$raw"
  exit 1
fi
rm -f "$raw"

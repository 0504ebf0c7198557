# The same frame drawn as shipped: blitframe.exe with the blitter of the
# cross build's Dravon.dll under Wine, against memcpy of the same rectangles
# in the same program; beside SDL2's best of the native measurement before.

bench_blitframe() {
  bench_title "Blitter as shipped, the same frame under Wine (build/cross/bin/blitframe.exe), median of 5:"
  local out="$BENCH_OUT/blitframe.txt"
  (unset DISPLAY && "$BENCH_SCRIPTS/wine-run" --state "$BENCH_STATE" "$BENCH_CROSS/bin/blitframe.exe") >"$out" 2>&1 ||
    { bench_line "blitframe.exe" "failed, see $out"; return 0; }
  python3 - "$out" "$BENCH_OUT/blitbench.json" <<'PY'
import json, os, sys
t = {}
for line in open(sys.argv[1]):
    parts = line.split()
    if len(parts) == 3 and parts[0] in ("32", "16"):
        t[(int(parts[0]), parts[1])] = float(parts[2])
sdl = {}
if os.path.exists(sys.argv[2]):
    for b in json.load(open(sys.argv[2]))["benchmarks"]:
        if b.get("aggregate_name") == "median" and "/Sdl" in b["run_name"]:
            bits = int(b["run_name"][5:7])
            sdl[bits] = min(sdl.get(bits, 1e18), b["real_time"])
for bits in (32, 16):
    runs, keyed, copy = t[(bits, "Runs")], t[(bits, "Keyed")], t[(bits, "Memcpy")]
    line = (f"  {bits} bits: runs {runs:.1f} us, plain keyed copy {keyed:.1f} us, memcpy {copy:.1f} us: "
            f"runs at {100 * copy / runs:.0f} % of memcpy's speed")
    if bits in sdl:
        line += f", {sdl[bits] / runs:.2f}x SDL2's best natively"
    print(line)
PY
}

bench_add bench_blitframe

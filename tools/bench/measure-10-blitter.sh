# The blitter natively on the game's heaviest frame (tools/blitbench), against
# SDL2's SDL_BlitSurface with a colour key, with and without RLE, and memcpy
# of the same rectangles; medians of five repetitions.

bench_blitter() {
  bench_title "Blitter, the game's heaviest frame natively (build/host/blitbench/blitbench), median of 5:"
  local json="$BENCH_OUT/blitbench.json"
  "$BENCH_HOST/blitbench/blitbench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.3 --benchmark_out="$json" --benchmark_out_format=json >"$BENCH_OUT/blitbench.txt" 2>&1 ||
    { bench_line "blitbench" "failed, see $BENCH_OUT/blitbench.txt"; return 0; }
  grep '^blitbench:' "$BENCH_OUT/blitbench.txt" | sed 's/^blitbench: /  /'
  python3 - "$json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {b["run_name"]: b["real_time"] for b in runs if b.get("aggregate_name") == "median"}
for bits in (32, 16):
    t = {way: median[f"Frame{bits}/{way}"] for way in ("Keyed", "Runs", "SdlKey", "SdlRle", "Memcpy")}
    sdl = min(t["SdlKey"], t["SdlRle"])
    print(f"  {bits} bits: runs {t['Runs']:.1f} us, plain keyed copy {t['Keyed']:.1f} us, "
          f"SDL key {t['SdlKey']:.1f} us, SDL key+RLE {t['SdlRle']:.1f} us, memcpy {t['Memcpy']:.1f} us")
    print(f"  {bits} bits: runs are {sdl / t['Runs']:.2f}x SDL2's best (goal >= 1.5x), "
          f"{100 * t['Memcpy'] / t['Runs']:.0f} % of memcpy's speed (goal >= 60 %), "
          f"{t['Keyed'] / t['Runs']:.2f}x the plain keyed copy")
PY
}

bench_add bench_blitter

# The game on a 1920 x 1080 display, full screen and window, sharp and
# smooth: frame rate and processor use of the title menu against the
# unscaled 640 x 480 window of the same run (scripts/bench-display).

bench_display() {
  bench_title "Display at 1920 x 1080 (title menu left alone):"
  "$BENCH_SCRIPTS/bench-display" --game "$BENCH_STAGE" --state "$BENCH_OUT/display/wine" \
    --gfx "$BENCH_HOST/assets/gfx" --out "$BENCH_OUT/display"
}

bench_add bench_display

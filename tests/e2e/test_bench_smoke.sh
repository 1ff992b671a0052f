#!/usr/bin/env bash
# The scene benchmark runs on a short window of the show and prints its table:
# a row per scene the window touches, the floor, the CSV and the plot.
source "$(dirname "$0")/lib.sh" "$@"

ROOT=$(realpath "$(dirname "$0")/../..")
new_work
OUT="$WORK/bench"
# 8-26 s crosses the first scene mark (16 s). The frame-rate counter reports
# once per stretch of frames, and on a slow machine a stretch lasts up to
# about 3 s (longer ones make it count fewer frames): every scene of the
# window, and the floor run, last long enough for a few of them, so that
# each row has its numbers however slowly the frames come.
python3 "$ROOT/scripts/bench.py" --bin "$BIN" --data "$DATA" --threads 2 --from 8 --to 26 \
  --warmup 0 --floor-seconds 8 --out "$OUT" >"$WORK/table.txt" 2>&1 || {
  cat "$WORK/table.txt"
  fail "the benchmark failed"
}
LOG="$WORK/table.txt"

expect_line '^scene +show time +median fps +worst fps +FPS LESS THAN +x floor'
# The two scenes, clipped to the window, with a number in each column.
num='[0-9]+\.[0-9]+'
expect_line "^opening +8\.00- +16\.00 +$num +$num +[0-9]+ +$num +[0-9]+ +(ok|MISS)$"
expect_line "^build +16\.00- +26\.00 +$num +$num +[0-9]+ +$num +[0-9]+ +(ok|MISS)$"
expect_line "^floor \(bare presentation, 2 threads\): $num fps"
(($(grep -cE '^(opening|build) ' "$LOG") == 2)) || fail "not one row per scene"

[[ $(head -n 1 "$OUT/bench.csv") == scene,start,end,median_fps,worst_fps,fps_less_than,frame_time_over_floor,samples ]] ||
  fail "the CSV has no header"
grep -qE '^build,16\.00,26\.00,[0-9.]+,' "$OUT/bench.csv" || fail "no CSV row for the build scene"
[[ $(/usr/bin/identify -format '%m %w' "$OUT/bench.png" 2>/dev/null) == "PNG 1600" ]] || fail "no plot"
pass

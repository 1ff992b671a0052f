#!/usr/bin/env bash
# Scene benchmark: builds as run.sh does, then plays the real program under
# Xvfb (--windowed, dummy audio, software GL on a fixed number of threads)
# through the whole show or a window of show time, and prints one row per
# scene of the script's "#@scene" marks: show time, median and worst fps,
# "FPS LESS THAN" lines, and frame time over the floor (the bare
# presentation). The table is also written as CSV, with a PNG plot of fps
# over show time, into build/bench/.
#   ./bench.sh [--threads N] [--from SECONDS] [--to SECONDS] [--out DIR] [--perf]
# (--threads defaults to 8; --perf profiles the show run with perf record;
# ./bench.sh --help lists every switch.)
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing "${PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
setup_build build
exec python3 scripts/bench.py --bin build/reelcore --data build/data "$@"

#!/usr/bin/env bash
# Installs what is missing, checks the code style, builds, generates the
# data and runs every test: unit tests, GL tests and end-to-end tests of the
# real program under Xvfb (Mesa's software renderer, dummy audio), then the
# unit and GL tests again in an address and undefined-behaviour sanitizer
# build, where the whole show plays too, and last the fuzz targets of the
# file loaders on their corpus and a few thousand runs each.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
check_format
setup_build build

export SDL_AUDIODRIVER=dummy
export LIBGL_ALWAYS_SOFTWARE=1
# SDL's X11 driver only: when the display cannot be reached SDL would go on
# with its offscreen driver and an EGL context, which GLEW cannot load from,
# and the test process would stop at start-up for a reason that isn't named.
export SDL_VIDEODRIVER=x11
# The tests' X server never resets. By default Xvfb starts afresh whenever
# its last client leaves, and drops a client that connects in that moment: a
# test process that starts just as another one ends loses its display. Each
# reset also loads the GL driver and compiles the keymap again.
XVFB_ARGS="-screen 0 1280x1024x24 -noreset"
jobs=$(nproc)
xvfb-run -a -s "$XVFB_ARGS" \
  ctest --test-dir build --output-on-failure --no-tests=error -j"$jobs"

# The sanitizer build: unit and GL tests, and the whole show in the real
# program. Leaks are reported, less those of system libraries listed with
# their reasons in tests/lsan.supp.
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DREELCORE_SANITIZE=ON >/dev/null
cmake --build build-sanitize -j"$jobs" --target unit_tests gl_tests reelcore data
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  xvfb-run -a -s "$XVFB_ARGS" \
  ctest --test-dir build-sanitize --output-on-failure --no-tests=error -j"$jobs" -L "unit|gl|sanitize"

# Fuzz targets (clang, address and undefined-behaviour sanitizers): the seed
# corpus replayed, then a short fixed number of runs per target.
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DREELCORE_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target reelcore reelgen # the program builds under clang too
FUZZ_BUILD=build-fuzz FUZZ_JOBS="$jobs" FUZZ_SEED=1 fuzz/run.sh 4000

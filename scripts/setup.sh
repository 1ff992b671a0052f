#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs what is missing (Debian 12,
# as root), configures, builds and generates the show's data into build/data.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libglew-dev libglm-dev libtinyobjloader-dev libgtest-dev
  libvorbis-dev libogg-dev fonts-dejavu-core
  libgl1-mesa-dri
)
# The end-to-end tests drive the program over one X connection (tests/e2e/driver.py).
TEST_PACKAGES=(xvfb xauth xdotool x11-apps imagemagick clang-format python3 libx11-6)
# The scene benchmark (bench.sh): the program under Xvfb, the report and its plot;
# linux-perf and valgrind profile a slow scene.
BENCH_PACKAGES=(xvfb xauth python3 gnuplot-nox linux-perf valgrind)
# The fuzz targets of the file loaders: clang with its libFuzzer and sanitizer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

setup_build() {
  local build_dir=$1
  shift
  cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$build_dir" -j"$(nproc)"
}

# The code style check: every C++ file of src, tools, tests and fuzz as
# clang-format writes it (.clang-format). Lists the files that are not and
# fails.
check_format() {
  local unformatted=()
  while IFS= read -r -d '' f; do
    clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || unformatted+=("$f")
  done < <(find src tools tests fuzz \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
  if ((${#unformatted[@]})); then
    echo "not formatted (clang-format -i FILE...):"
    printf '  %s\n' "${unformatted[@]}"
    return 1
  fi
}

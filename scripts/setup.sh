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
TEST_PACKAGES=(xvfb xauth xdotool x11-apps imagemagick)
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

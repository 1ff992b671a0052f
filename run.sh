#!/usr/bin/env bash
# Installs what is missing, builds, generates the data and plays the show.
# Switches pass through to the program: ./run.sh --windowed
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing "${PACKAGES[@]}"
setup_build build
cd build/data
exec ../reelcore "$@"

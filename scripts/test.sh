#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test, windows
# offscreen.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
export QT_QPA_PLATFORM=offscreen
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKALVEX_WERROR=ON
cmake --build build-test
cd build-test
ctest --output-on-failure -j "$(nproc)"

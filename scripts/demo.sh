#!/usr/bin/env bash
# Builds the suite, installs it with the demo offer into install/kalvex and
# starts the suite's menu, the launcher, there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVEX_TESTS=OFF -DKALVEX_BENCHMARKS=OFF
cmake --build build-release
cmake --install build-release --prefix install/kalvex
# without a display the launcher runs offscreen by itself and says so
exec install/kalvex/launcher

#!/usr/bin/env bash
# Builds and runs the engine benchmarks (ns per stereo frame, beside a plain copy).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

ovf_install_packages "${OVF_PACKAGES[@]}" libbenchmark-dev

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVEXAMOND_BUILD_TESTS=OFF -DVEXAMOND_BUILD_BENCH=ON "${OVF_CMAKE_LAUNCHERS[@]}"
cmake --build build-bench -j "$(ovf_jobs)" --target vexamond_bench
./build-bench/bench/vexamond_bench "$@"

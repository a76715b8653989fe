#!/usr/bin/env bash
# Builds and runs the benchmarks, each figure beside its reference from the
# same run:
#  - the engine's time per stereo frame beside a plain copy of the same buffers;
#  - the built plug-ins through JUCE's hosting classes beside a plain JUCE gain
#    plug-in: the first instance in a fresh process, the cost of each block,
#    parameters moving;
#  - the editor under Xvfb: the first instance and first paint in a fresh
#    process, and the message thread's CPU with the editor open and closed.
# Options: --full measures the message thread over 30 s (5 s otherwise);
# anything else goes to the engine benchmark (e.g. --benchmark_filter=Engine).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

ovf_install_packages "${OVF_PACKAGES[@]}" libbenchmark-dev xvfb xauth

editor_args=()
engine_args=()
for arg in "$@"; do
    case "$arg" in
        --full) editor_args+=(--full) ;;
        *) engine_args+=("$arg") ;;
    esac
done

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVEXAMOND_BUILD_TESTS=OFF -DVEXAMOND_BUILD_BENCH=ON "${OVF_CMAKE_LAUNCHERS[@]}"
cmake --build build-bench -j "$(ovf_jobs)" --target vexamond_bench vexamond_host_bench vexamond_editor_bench

./build-bench/bench/vexamond_bench "${engine_args[@]}"
echo
xvfb-run -a ./build-bench/bench/vexamond_host_bench_artefacts/Release/vexamond_host_bench 2>/dev/null | grep -v "VST:\|VST instance"
echo
xvfb-run -a ./build-bench/bench/vexamond_editor_bench "${editor_args[@]}"

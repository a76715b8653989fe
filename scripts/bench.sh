#!/usr/bin/env bash
# Builds and runs the benchmarks, each figure beside its reference from the
# same run:
#  - the engine's time per stereo frame beside a plain copy of the same buffers;
#  - the built plug-ins through JUCE's hosting classes beside a plain JUCE gain
#    plug-in: the first instance in a fresh process from loading the module to
#    its first block, a further instance's construction, the files a fresh
#    process opens, the memory of each further instance, the cost of each
#    block, parameters moving, and the editor's CPU (the whole host process
#    plus the X server, open minus closed) while noise plays;
#  - the editor's first paint in a fresh process.
# Options: --full measures the editor over 15 rounds (5 otherwise); --only
# SECTIONS (comma-separated: engine, load, files, memory, blocks, editor,
# paint) runs only those; anything else goes to the engine benchmark (e.g.
# --benchmark_filter=Engine). For steady figures run it pinned on a quiet
# machine, e.g. taskset -c 0-3 scripts/bench.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

ovf_install_packages "${OVF_PACKAGES[@]}" libbenchmark-dev xvfb xauth strace

host_args=()
engine_args=()
only=""
while [ $# -gt 0 ]; do
    case "$1" in
        --full) host_args+=(--full) ;;
        --only) only=$2; host_args+=(--only "$2"); shift ;;
        *) engine_args+=("$1") ;;
    esac
    shift
done

wanted() {
    [ -z "$only" ] || [[ ",$only," == *",$1,"* ]]
}

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DVEXAMOND_BUILD_TESTS=OFF -DVEXAMOND_BUILD_BENCH=ON "${OVF_CMAKE_LAUNCHERS[@]}"
cmake --build build-bench -j "$(ovf_jobs)" --target vexamond_bench vexamond_host_bench vexamond_editor_bench

# An X server of the run's own, so that its CPU can be read beside the host's.
display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" 2>/dev/null &
x_server=$!
trap 'kill "$x_server" 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 100); do
    [ -s "$display_file" ] && break
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$display_file")"
export OVF_BENCH_X_SERVER_PID=$x_server

if wanted engine; then
    ./build-bench/bench/vexamond_bench "${engine_args[@]}"
    echo
fi

host_sections=$(echo "${only:-load,files,memory,blocks,editor}" | tr ',' '\n' | grep -cxE 'load|files|memory|blocks|editor' || true)
if [ "$host_sections" -gt 0 ]; then
    ./build-bench/bench/vexamond_host_bench_artefacts/Release/vexamond_host_bench "${host_args[@]}" 2>/dev/null |
        grep -v "VST:\|VST instance"
fi

if wanted paint; then
    ./build-bench/bench/vexamond_editor_bench
fi

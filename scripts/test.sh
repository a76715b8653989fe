#!/usr/bin/env bash
# Installs what the tests need, builds the plug-ins, the unit tests and the
# test host, and runs every test (the host tests under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

ovf_install_packages "${OVF_PACKAGES[@]}" "${OVF_TEST_PACKAGES[@]}"

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Release -DVEXAMOND_BUILD_TESTS=ON "${OVF_CMAKE_LAUNCHERS[@]}"
cmake --build build-test -j "$(ovf_jobs)"
(cd build-test && ctest --output-on-failure -j "$(ovf_jobs)")

#!/usr/bin/env bash
# Installs the Debian packages the plug-ins need, builds them (Release) and
# installs them where hosts look: ~/.vst3 and ~/.vst.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

ovf_install_packages "${OVF_PACKAGES[@]}"

cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DVEXAMOND_BUILD_TESTS=OFF "${OVF_CMAKE_LAUNCHERS[@]}"
cmake --build build-release -j "$(ovf_jobs)" --target VexamondSola_VST3 VexamondSola_VST
cmake --install build-release

echo "Installed: ~/.vst3/Vexamond Sola.vst3 and ~/.vst/Vexamond Sola.so"

#!/usr/bin/env bash
# Runs the standard plug-in validators on the plug-ins of a finished build:
# pluginval at strictness 10 with its editor tests (under Xvfb) on the VST3
# and the VST 2.4, once in order and once three times in random order, each
# run in a fresh empty home; then the VST3 validator's extended suite. Any
# failure fails the script. The validators are prebuilt beside the checkout
# (../shared/validators/bin); without them the script says so and succeeds.
#
# Usage: scripts/validate.sh [build folder]   (default: build-test, as scripts/test.sh builds)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-test}
validators=../shared/validators/bin

if [ ! -d "$validators" ]; then
    echo "Skipping the plug-in validators: $validators does not exist."
    exit 0
fi

validators=$(cd "$validators" && pwd)
artefacts="$build/VexamondSola_artefacts/Release"
vst3="$(pwd)/$artefacts/VST3/Vexamond Sola.vst3"
vst2="$(pwd)/$artefacts/VST/Vexamond Sola.so"

for plugin in "$vst3" "$vst2"; do
    if [ ! -e "$plugin" ]; then
        echo "No plug-in at $plugin: build first." >&2
        exit 1
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# JUCE 7.0.5's VST3 hosting layer inside pluginval allocates on the audio
# thread for every plug-in; the unit tests' realtime guard checks ours.
printf '%s\n' "Allocations during process" > "$work/vst3-disabled-tests"
: > "$work/no-disabled-tests"

failures=0
run=0

# pluginval in a home of its own, so no settings, presets or logs of another
# run can reach it.
pluginval() {
    local disabled=$1
    shift
    run=$((run + 1))
    local home="$work/home-$run"
    mkdir -p "$home/.config" "$home/.local/share" "$home/.cache" "$home/factory"
    echo "== pluginval $*"

    # pluginval's own exit status decides: xvfb-run may fail to tidy up its
    # temporary folder when other X servers come and go beside it.
    local status="$work/status-$run"
    echo 1 > "$status"
    env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_CACHE_HOME="$home/.cache" VEXAMOND_FACTORY_DIR="$home/factory" \
        xvfb-run -a -s "-screen 0 1280x1024x24" \
        sh -c '"$0" "$@"; echo $? > "'"$status"'"' \
        "$validators/pluginval" --strictness-level 10 --disabled-tests "$disabled" "$@" \
        > "$work/pluginval-$run.log" 2>&1 || true

    if [ "$(cat "$status")" != 0 ]; then
        # The failed checks with the test that ran them, then how the run ended.
        grep -E "^Starting tests in|!!!" "$work/pluginval-$run.log" | grep -B1 "!!!" || true
        tail -n 5 "$work/pluginval-$run.log"
        echo "FAILED: pluginval $*"
        failures=$((failures + 1))
    else
        grep -E "^(SUCCESS|Finished)" "$work/pluginval-$run.log" | tail -n 1 || true
    fi
}

for plugin in "$vst3" "$vst2"; do
    disabled="$work/no-disabled-tests"
    [ "$plugin" = "$vst3" ] && disabled="$work/vst3-disabled-tests"

    pluginval "$disabled" --validate "$plugin"
    pluginval "$disabled" --repeat 3 --randomise --validate "$plugin"
done

echo "== vst3-validator -e"
if ! env HOME="$work/home-vst3-validator" "$validators/vst3-validator" -e "$vst3" \
    > "$work/vst3-validator.log" 2>&1; then
    grep -E "\[(Failed|Error)\]|FAILED|Result:" "$work/vst3-validator.log" || tail -n 40 "$work/vst3-validator.log"
    echo "FAILED: vst3-validator -e"
    failures=$((failures + 1))
else
    grep -E "Result:" "$work/vst3-validator.log" | tail -n 1
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures validator run(s) failed."
    exit 1
fi

echo "Every validator run passed."

#!/usr/bin/env bash
# Installs what the tests need, builds the plug-ins, the unit tests and the
# test host, runs every test (the host tests under Xvfb) and the standard
# plug-in validators on the plug-ins just built. Then builds the unit tests
# twice more and runs the thread stress tests under ThreadSanitizer and every
# unit test under AddressSanitizer with UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

ovf_install_packages "${OVF_PACKAGES[@]}" "${OVF_TEST_PACKAGES[@]}"
jobs=$(ovf_jobs)

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Release -DVEXAMOND_BUILD_TESTS=ON "${OVF_CMAKE_LAUNCHERS[@]}"
cmake --build build-test -j "$jobs"
(cd build-test && ctest --output-on-failure -j "$jobs")

# The standard validators on the plug-ins just built (skipped where they are absent).
scripts/validate.sh build-test

# Builds the given targets with a sanitiser in a folder of their own and runs
# the tests that ctest selects with the remaining arguments.
run_sanitised() {
    local sanitiser=$1 folder=build-$1 targets=$2
    shift 2
    cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEXAMOND_SANITIZE="$sanitiser" \
        -DVEXAMOND_BUILD_TESTS=ON -DOVF_IMAGE_GENERATOR="$PWD/build-test/imagegen/ovf_image_generator" \
        "${OVF_CMAKE_LAUNCHERS[@]}"
    # shellcheck disable=SC2086 # the targets are words
    cmake --build "$folder" -j "$jobs" --target $targets
    (cd "$folder" && ctest --output-on-failure -j "$jobs" "$@")
}

export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1"
# Only the unit-test programs that have stress suites.
run_sanitised thread ovf_stress_tests -L tsan
# Every unit test, fuzz tests included, and the host sequences that once
# reached freed or foreign memory, with the plug-ins and the test host built
# sanitised too, under AddressSanitizer and UndefinedBehaviorSanitizer.
run_sanitised address "ovf_unit_tests vexamond_test_host"

#!/bin/sh
# Installs what is missing, builds everything and runs every test: the normal build in
# build/, the AddressSanitizer and UndefinedBehaviorSanitizer build in build-sanitize/, the
# tests of the worker threads (those of the unit-cost passes, of the Monte Carlo scenarios, of
# the sensitivity sweeps and of the answer texts formatted ahead, and the byte-identity tests,
# whose larger inputs run them on worker threads) under ThreadSanitizer in build-tsan/, then the
# Windows build in build-windows/ (tools/build-windows.sh), whose tests run under Wine and
# compare its answers with build/'s.
set -eu
cd "$(dirname "$0")/.."
sh tools/install-dependencies.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build -j "$jobs" --output-on-failure --timeout 600

cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTRAVA_SANITIZE=ON -DKESTRAVA_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize -j "$jobs" --output-on-failure --timeout 900

cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTRAVA_SANITIZE_THREAD=ON -DKESTRAVA_BUILD_BENCH=OFF >/dev/null
cmake --build build-tsan -j "$jobs" --target kestrava_service_tests kestrava_unit_tests
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build-tsan/kestrava_unit_tests --gtest_filter='UnitCostPasses.*:MonteCarloScenarios.*:SensitivityScenarios.*:ProbabilisticExport.ReportTexts*'
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 build-tsan/kestrava_service_tests --gtest_filter='AnswerBytes.*'

sh tools/build-windows.sh
ctest --test-dir build-windows -j "$jobs" --output-on-failure --timeout 600

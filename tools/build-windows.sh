#!/bin/sh
# Installs what is missing and cross-builds the Windows x86-64 library and program with
# MinGW-w64: build-windows/kestrava.dll and build-windows/kestrava.exe, with the tests
# that run under Wine (ctest --test-dir build-windows runs them).
set -eu
cd "$(dirname "$0")/.."
sh tools/install-dependencies.sh
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-windows -j "$(nproc)"

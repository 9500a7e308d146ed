#!/bin/sh
# Installs what is missing, builds the library and the kestrava program into
# build/, and runs an example analysis from examples/ (first argument, optional).
set -eu
cd "$(dirname "$0")/.."
sh tools/install-dependencies.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DKESTRAVA_BUILD_TESTS=OFF -DKESTRAVA_BUILD_BENCH=OFF >/dev/null
cmake --build build
example=${1:-examples/concession-portfolio.xml}
answer=build/$(basename "$example" .xml)-answer.xml
status=0
build/kestrava "$example" "$answer" || status=$?
echo "answer in $answer ($(wc -c <"$answer") bytes)"
exit $status

#!/bin/sh
# wine64 kestrava.exe NATIVE-kestrava REPOSITORY: every example and the two-block fixture
# give, through kestrava.dll under Wine, the answer of the Linux library byte for byte.
set -eu
wine=$1
windows=$2
native=$3
folder=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

[ -x "$native" ] || fail "no native program $native (tools/run-tests.sh builds it in build/ first)"
for input in "$folder"/examples/*.xml "$folder"/tests/fixtures/two-block-portfolio.xml; do
    name=$(basename "$input" .xml)
    "$native" "$input" "$work/$name-linux.xml" >/dev/null || fail "$name: the Linux program failed"
    "$wine" "$windows" "$input" "$work/$name-windows.xml" >/dev/null || fail "$name: the Windows program failed"
    cmp "$work/$name-linux.xml" "$work/$name-windows.xml" || fail "$name: the answers differ"
    echo "$name: $(wc -c <"$work/$name-windows.xml") bytes, the same"
done

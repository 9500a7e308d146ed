#!/bin/sh
# kestrava INPUT OUTPUT: one status line, the answer in OUTPUT, exit code = -status.
set -u
cli=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cli" --help >"$work/help" 2>&1 || fail "--help exits non-zero"
grep -q "Usage: kestrava INPUT.xml OUTPUT.xml" "$work/help" || fail "--help prints no usage"

"$cli" >/dev/null 2>&1; [ $? -eq 64 ] || fail "no arguments must exit 64"

"$cli" "$work/missing.xml" "$work/answer.xml" >"$work/line"; code=$?
[ $code -eq 1 ] || fail "missing input must exit 1, got $code"
[ "$(wc -l <"$work/line")" -eq 1 ] || fail "one status line expected"
grep -q "^status -1" "$work/line" || fail "status line: $(cat "$work/line")"
grep -q "<what>xml document with empty data</what>" "$work/answer.xml" || fail "error answer not written"

printf '<deterministicAnalysis version="1.0.0"/>' >"$work/input.xml"
"$cli" "$work/input.xml" "$work/no-such-folder/answer.xml" >/dev/null; code=$?
[ $code -eq 3 ] || fail "unwritable output must exit 3, got $code"
exit 0

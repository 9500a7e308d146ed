#!/bin/sh
# kestrava INPUT OUTPUT: one status line, the answer in OUTPUT, exit code = -status.
# Arguments: the program, the repository's folder, and the emulator to run it with, if any.
set -u
program=$1
emulator=${3:-}
cli() { if [ -n "$emulator" ]; then "$emulator" "$program" "$@"; else "$program" "$@"; fi; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cli --help >"$work/help" 2>&1 || fail "--help exits non-zero"
grep -q "Usage: kestrava INPUT.xml OUTPUT.xml" "$work/help" || fail "--help prints no usage"

cli >/dev/null 2>&1; [ $? -eq 64 ] || fail "no arguments must exit 64"

cli "$work/missing.xml" "$work/answer.xml" >"$work/line"; code=$?
[ $code -eq 1 ] || fail "missing input must exit 1, got $code"
[ "$(wc -l <"$work/line")" -eq 1 ] || fail "one status line expected"
grep -q "^status -1" "$work/line" || fail "status line: $(cat "$work/line")"
grep -q "<what>xml document with empty data</what>" "$work/answer.xml" || fail "error answer not written"

printf '<deterministicAnalysis version="1.0.0"/>' >"$work/input.xml"
cli "$work/input.xml" "$work/no-such-folder/answer.xml" >/dev/null; code=$?
[ $code -eq 3 ] || fail "unwritable output must exit 3, got $code"
# Every example runs to a complete answer: status 0, the answer document closed. They run
# from the repository's folder, against which the scenario files they name are found.
cd "$2" || fail "no repository folder $2"
for example in examples/*.xml; do
    cli "$example" "$work/example.xml" >"$work/line"; code=$?
    [ $code -eq 0 ] || fail "$example must exit 0, got $code: $(cat "$work/line")"
    grep -q "^status 0" "$work/line" || fail "status line for $example: $(cat "$work/line")"
    head -c 38 "$work/example.xml" | grep -q '^<?xml version="1.0" encoding="utf-8"?>' || fail "$example: no declaration"
    grep -q '<deterministicAnalysisIndicator>' "$work/example.xml" || fail "$example: no indicators"
    root=$(grep -o -m 1 '<[A-Za-z]*Analysis ' "$example" | tr -d '< ')
    tail -c 32 "$work/example.xml" | grep -q "</$root>\$" || fail "$example: answer not complete"
done
exit 0

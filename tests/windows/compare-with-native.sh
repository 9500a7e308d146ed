#!/bin/sh
# wine64 kestrava.exe kestrava_write_portfolios.exe NATIVE-kestrava REPOSITORY: the answers of
# kestrava.dll under Wine against the Linux library's, on the same input files.
#  - Every example and the two-block fixture: the same bytes, but for the Monte Carlo examples,
#    whose statistics (skewness and kurtosis: cubes and fourth powers) are compared like:
#  - Generated portfolios of other shapes: the same text but for numbers, and every number
#    within a relative 1e-13 of Linux's. The C runtimes' pow and exp round differently in the
#    last place for a fraction of a percent of arguments, so a figure computed through them
#    can differ in its last digits.
set -eu
wine=$1
windows=$2
writer=$3
native=$4
folder=$5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

[ -x "$native" ] || fail "no native program $native (tools/run-tests.sh builds it in build/ first)"
answer() {
    "$native" "$1" "$work/$2-linux.xml" >/dev/null || fail "$2: the Linux program failed"
    "$wine" "$windows" "$1" "$work/$2-windows.xml" >/dev/null || fail "$2: the Windows program failed"
}

# The two answers of name: the same text but for numbers, every number within 1e-13.
same_but_last_digits() {
    name=$1
    for side in linux windows; do
        sed 's/value="[^"]*"/value=""/g' "$work/$name-$side.xml" >"$work/$name-$side.text"
        grep -o 'value="[^"]*"' "$work/$name-$side.xml" | sed 's/value="\(.*\)"/\1/' >"$work/$name-$side.values"
    done
    cmp -s "$work/$name-linux.text" "$work/$name-windows.text" || fail "$name: the answers differ outside numbers"
    paste "$work/$name-linux.values" "$work/$name-windows.values" | awk -v name="$name" '
        function magnitude(x) { return x < 0 ? -x : x }
        {
            ++count
            if ($1 == $2) next
            ++differing
            if ($1 ~ /n/ || $2 ~ /n/) { print name ": " $1 " against " $2; bad = 1; next }
            relative = magnitude($1 - $2) / (magnitude($1) > magnitude($2) ? magnitude($1) : magnitude($2))
            if (relative > worst) worst = relative
            if (relative > 1e-13) { print name ": " $1 " against " $2; bad = 1 }
        }
        END {
            printf "%s: %d numbers, %d differing in their last digits (at most %.1e relative)\n", name, count, differing, worst
            exit bad
        }' || fail "$name: numbers differ beyond the last digits"
}

# The examples run from the repository's folder, against which the scenario files they name are found.
cd "$folder"
for input in "$folder"/examples/*.xml "$folder"/tests/fixtures/two-block-portfolio.xml; do
    name=$(basename "$input" .xml)
    answer "$input" "$name"
    if grep -q '<probabilisticAnalysis ' "$input"; then
        same_but_last_digits "$name"
        continue
    fi
    cmp "$work/$name-linux.xml" "$work/$name-windows.xml" || fail "$name: the answers differ"
    echo "$name: $(wc -c <"$work/$name-windows.xml") bytes, the same"
done

mkdir "$work/generated"
"$wine" "$writer" "$work/generated" || fail "the portfolios were not written"
for input in "$work"/generated/*.xml; do
    name=$(basename "$input" .xml)
    answer "$input" "$name"
    same_but_last_digits "$name"
done

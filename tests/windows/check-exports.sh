#!/bin/sh
# objdump DLL PROGRAM...: the DLL exports exactly the six entry points, by name, with
# their ordinals; the DLL and the programs import nothing but Windows' own DLLs (the C++
# runtime is linked in).
set -eu
objdump=$1
library=$2
shift
fail() { echo "FAIL: $*"; exit 1; }

expected_exports='1 executeEconomicAnalysisByStringAnsiC
2 executeEconomicAnalysisByStringBSTR
3 executeEconomicAnalysisByStringDotNet
4 executeEconomicAnalysisByStringVBA
5 executeEconomicAnalysisByTextFile
6 releaseMemoryAllocatedByStringAnsiC'
table=$("$objdump" -p "$library" | sed -n '/^The Export Tables/,/^The Function Table/p')
# Six addresses from ordinal 1 on, and the names, each with its ordinal less the base.
echo "$table" | grep -q "^Ordinal Base[[:space:]]*1$" || fail "ordinal base of $library is not 1"
echo "$table" | grep -q "^[[:space:]]*Export Address Table[[:space:]]*00000006$" || fail "$library: not six exports"
exports=$(echo "$table" | sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' |
    sed -n 's/^[[:space:]]*\[[[:space:]]*\([0-9]*\)\] \([A-Za-z_0-9]*\)$/\1 \2/p' |
    while read -r index name; do echo "$((index + 1)) $name"; done)
[ "$exports" = "$expected_exports" ] || fail "exports of $library:
$exports"

# Windows' own DLLs, the C runtime msvcrt.dll among them; the programs import kestrava.dll too.
system_dlls='kernel32.dll msvcrt.dll ole32.dll oleaut32.dll'
for binary in "$@"; do
    allowed=$system_dlls
    [ "$binary" = "$library" ] || allowed="$allowed kestrava.dll"
    imports=$("$objdump" -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | LC_ALL=C sort -u)
    [ -n "$imports" ] || fail "no imports read from $binary"
    for dll in $imports; do
        case " $allowed " in
            *" $dll "*) ;;
            *) fail "$binary imports $dll" ;;
        esac
    done
done
echo "exports and imports as expected"

#!/bin/sh
# The shared library must export exactly the service interface and the platform layer.
set -eu
library=$1
expected='CoTaskMemAlloc
CoTaskMemFree
SysAllocStringByteLen
SysAllocStringLen
SysFreeString
SysStringByteLen
SysStringLen
executeEconomicAnalysisByStringAnsiC
executeEconomicAnalysisByStringBSTR
executeEconomicAnalysisByStringDotNet
executeEconomicAnalysisByStringVBA
executeEconomicAnalysisByTextFile
releaseMemoryAllocatedByStringAnsiC'
actual=$(nm -D --defined-only "$library" | awk '$2 ~ /^[TWBDRVi]$/ {print $3}' | sed 's/@.*//' | LC_ALL=C sort -u)
if [ "$actual" != "$(printf '%s\n' "$expected" | LC_ALL=C sort -u)" ]; then
    echo "unexpected exports:"; echo "$actual"; exit 1
fi

#!/bin/sh
# Makes the Wine prefix $WINEPREFIX when it is missing: wine64 PATH, wineserver PATH.
set -eu
wine=$1
wineserver=$2
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    "$wine" wineboot --init </dev/null
    # The registry is written when the server ends.
    "$wineserver" -w
fi
test -f "$WINEPREFIX/system.reg"

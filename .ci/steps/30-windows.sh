#!/bin/sh
# Windows build: cross-built with MinGW-w64 into build-win, the whole test
# suite run under wine (see cmake/wine-executer.sh).
. "$(dirname "$0")/../commun.sh"
# The wine server outlives the tests by design; it ends with this step.
trap 'WINEPREFIX="$PWD/build-win/wine" wineserver -k 2>/dev/null || :' EXIT
construire_et_tester windows
echo "Windows : construction et tests en $(duree) s"

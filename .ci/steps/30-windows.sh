#!/bin/sh
# Windows build: cross-built with MinGW-w64 into build-win, the whole test
# suite run under wine (see cmake/wine-executer.sh).
set -eu
cd "$(dirname "$0")/../.."
debut=$(date +%s)
# The wine server outlives the tests by design; it ends with this step.
trap 'WINEPREFIX="$PWD/build-win/wine" wineserver -k 2>/dev/null || :' EXIT
cmake --preset windows
cmake --build --preset windows -j"$(nproc)"
ctest --preset windows -j"$(nproc)"
echo "Windows : construction et tests en $(($(date +%s) - debut)) s"

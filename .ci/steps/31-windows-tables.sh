# The tables of the Windows build against those of the Linux build, on the
# runs of the whole-program tests and a few larger grids. Needs build/ (the
# README's command) and build-win/ (30-windows.sh).
set -eu
cd "$(dirname "$0")/../.."
sh tools/test-comparer-tables.sh
trap 'WINEPREFIX="$PWD/build-win/wine" wineserver -k 2>/dev/null || :' EXIT
sh tools/comparer-tables.sh "$PWD/build/resolution" "$PWD/build-win/wine-executer $PWD/build-win/resolution.exe" \
  '1\n0.1\n0.5\n3\n' \
  '1.5\n0.5\n3\n' \
  '1\n0.1\n0.5\n2\n' \
  '1\n0.1\n0.5\n1\n' \
  '1\n-100\n0.5\n3\n' \
  '1\n0\n-0.5\n3\n' \
  '1\n0.01\n0.02\n50\n' \
  '1\n0.001\n0.01\n101\n' \
  '1\n0.0001\n0.005\n201\n' \
  '2\n0.01\n0.25\n1\n' \
  '2\n0.01\n0.25\n0.01\n' \
  '2\n0.001\n0.1\n1\n' \
  '2\n0.0001\n0.01\n0.1\n'

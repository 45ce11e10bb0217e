#!/bin/sh
# The tables of the Windows build against those of the Linux build, on the
# runs of .ci/tables_windows: CR LF line ends everywhere, the same records in
# the same order, the same x and t texts, and U texts within 2 units of
# their sixth significant digit, every differing one printed. Needs
# build-win/ (30-windows.sh).
. "$(dirname "$0")/../commun.sh"
trap 'WINEPREFIX="$PWD/build-win/wine" wineserver -k 2>/dev/null || :' EXIT
construire_defaut
sh .ci/comparer_executables.sh --crlf --cas .ci/tables_windows --lanceur "$PWD/build-win/wine-executer" \
  "$PWD/build/resolution" "$PWD/build-win/resolution.exe" "$PWD/build/tools/comparer_tables/comparer_tables" 2

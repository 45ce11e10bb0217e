#!/bin/sh
# The build with the software extended type forced: its whole suite, the
# large bit-for-bit comparison of the type with the x87 unit, and bigger runs
# compared byte for byte with the hardware build.
set -eu
cd "$(dirname "$0")/../.."
debut=$(date +%s)
cmake --preset soft-extended
cmake --build --preset soft-extended -j"$(nproc)"
ctest --preset soft-extended -j"$(nproc)"
[ -f build/CMakeCache.txt ] || cmake --preset default
cmake --build --preset default -j"$(nproc)"
build/tools/verifier_etendu/verifier_etendu 10000000
build/tools/verifier_etendu/verifier_etendu_sans_int128 10000000
sh .ci/comparer_executables.sh "$PWD/build/resolution" "$PWD/build-logiciel/resolution" \
  "$PWD/build/tools/comparer_tables/comparer_tables" 0
echo "software extended build: $(($(date +%s) - debut)) s"

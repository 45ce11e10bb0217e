#!/bin/sh
# The build with the software extended type forced: its whole suite, the
# large bit-for-bit comparison of the type with the x87 unit, and bigger runs
# compared byte for byte with the hardware build.
set -eu
cd "$(dirname "$0")/../.."
debut=$(date +%s)
cmake -B build-logiciel -DRESOLUTION_SOFT_EXTENDED=ON
cmake --build build-logiciel -j"$(nproc)"
ctest --test-dir build-logiciel --output-on-failure -j"$(nproc)"
[ -f build/CMakeCache.txt ] || cmake -B build
cmake --build build -j"$(nproc)"
build/tools/verifier_etendu/verifier_etendu 10000000
build/tools/verifier_etendu/verifier_etendu_sans_int128 10000000
sh .ci/comparer_executables.sh "$PWD/build/resolution" "$PWD/build-logiciel/resolution" \
  "$PWD/build/tools/comparer_tables/comparer_tables" 0
echo "software extended build: $(($(date +%s) - debut)) s"

#!/bin/sh
# 64-bit ARM Linux, where long double has 113 bits and the software extended
# type is chosen: cross-built, the whole suite run under qemu-user, and the
# tables compared with the x86-64 build's. exp, pow and sin are the target C
# library's: a U text may differ by 2 units of its sixth digit, printed.
set -eu
cd "$(dirname "$0")/../.."
debut=$(date +%s)
export QEMU_LD_PREFIX=/usr/aarch64-linux-gnu
cmake -B build-aarch64 -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake"
cmake --build build-aarch64 -j"$(nproc)"
ctest --test-dir build-aarch64 --output-on-failure -j"$(nproc)"
[ -x build/resolution ] || { cmake -B build && cmake --build build -j"$(nproc)"; }
sh .ci/comparer_executables.sh "$PWD/build/resolution" "qemu-aarch64 $PWD/build-aarch64/resolution" \
  "$PWD/build/tests/comparer_tables" 2
echo "aarch64 build and runs under qemu: $(($(date +%s) - debut)) s"

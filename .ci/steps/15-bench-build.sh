#!/bin/sh
# The benchmarks are not run here, but they must build: a separate build
# directory with them on.
set -eu
cd "$(dirname "$0")/../.."
cmake -B build-bench -DRESOLUTION_BENCHMARKS=ON -DRESOLUTION_TESTS=OFF
cmake --build build-bench -j"$(nproc)"
test -x build-bench/bench/bench_noyaux
test -x build-bench/resolution_reference

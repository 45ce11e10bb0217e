#!/bin/sh
# The benchmarks are not run here, but they must build: a separate build
# directory with them on.
. "$(dirname "$0")/../commun.sh"
construire bench
test -x build-bench/bench/bench_noyaux
test -x build-bench/resolution_reference
test -x build-bench/bench/bench_w3

#!/bin/sh
# The whole test suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (Clang). Every checked executable, the tests
# and the programs they run, takes its settings from src/options_asan.cpp:
# it aborts on any report, so a report fails its test, and ctest fails the
# step.
set -eu
cd "$(dirname "$0")/../.."
cmake -B build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DRESOLUTION_SANITIZE=ON
cmake --build build-sanitize -j"$(nproc)"
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"

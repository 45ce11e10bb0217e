# The whole test suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (Clang). The checked executables abort on any
# report (src/options_asan.cpp), so a report fails its test, and ctest
# fails the step.
set -eu
cd "$(dirname "$0")/../.."
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}abort_on_error=1:halt_on_error=1:detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-}${UBSAN_OPTIONS:+:}abort_on_error=1:halt_on_error=1:print_stacktrace=1"
cmake -B build-sanitize -DCMAKE_CXX_COMPILER=clang++ -DRESOLUTION_SANITIZE=ON
cmake --build build-sanitize -j"$(nproc)"
ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"

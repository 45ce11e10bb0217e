#!/bin/sh
# The whole test suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer (Clang). Every checked executable, the tests
# and the programs they run, takes its settings from src/options_asan.cpp:
# it aborts on any report, so a report fails its test, and ctest fails the
# step.
. "$(dirname "$0")/../commun.sh"
construire_et_tester sanitize

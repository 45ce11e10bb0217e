#!/bin/sh
# The libFuzzer targets, each from its committed seeds: the dialogue, about
# a minute, then the command line, half a minute. Any crash, sanitizer
# report, leak, time-out or broken promise of a run (see the targets in
# fuzz/) ends the fuzzer with a non-zero status and fails the step; the
# input is left as build-fuzz/crash-* (given as an absolute path: the
# target runs each input in its scratch directory).
. "$(dirname "$0")/../commun.sh"
construire fuzz
rm -rf build-fuzz/corpus
mkdir -p build-fuzz/corpus
./build-fuzz/fuzz/fuzz_dialogue build-fuzz/corpus fuzz/corpus -dict=fuzz/dialogue.dict \
  -max_total_time=60 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$PWD/build-fuzz/"
rm -rf build-fuzz/corpus-ligne
mkdir -p build-fuzz/corpus-ligne
./build-fuzz/fuzz/fuzz_ligne_commande build-fuzz/corpus-ligne fuzz/corpus-ligne -dict=fuzz/ligne_commande.dict \
  -max_total_time=30 -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$PWD/build-fuzz/"

#!/bin/sh
# The number text of the tables against the C library's printf "%g"
# (tools/verifier_format): every one of the 2^32 float bit patterns, through
# formaterReel(float) and formaterReel(double), and 10^7 doubles of the kinds
# that are hard to round. The whole float range costs about 22 processor-
# minutes (printf's own conversion is most of it), 11 minutes on two: with
# fewer than 4 processors a random sample of 2^28 float patterns is checked
# instead, and the run says so.
set -eu
cd "$(dirname "$0")/../.."
debut=$(date +%s)
[ -f build/CMakeCache.txt ] || cmake --preset default
cmake --build --preset default -j"$(nproc)" --target verifier_format
verifier=build/tools/verifier_format/verifier_format
if [ "$(nproc)" -ge 4 ]; then
  "$verifier"
else
  echo "$(nproc) processor(s): a sample of the floats, not all of them"
  "$verifier" --flottants 268435456
fi
echo "number text against printf: $(($(date +%s) - debut)) s"

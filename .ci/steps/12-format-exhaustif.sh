#!/bin/sh
# The number text of the tables against the C library's printf "%g"
# (tests/verifier_format): every one of the 2^32 float bit patterns, through
# formaterReel(float) and formaterReel(double), and 10^7 doubles of the kinds
# that are hard to round. The whole float range costs about 22 processor-
# minutes (printf's own conversion is most of it), 11 minutes on two: with
# fewer than 4 processors a random sample of 2^28 float patterns is checked
# instead, and the run says so.
. "$(dirname "$0")/../commun.sh"
construire_defaut --target verifier_format
verifier=build/tests/verifier_format/verifier_format
if [ "$processeurs" -ge 4 ]; then
  "$verifier"
else
  echo "$processeurs processor(s): a sample of the floats, not all of them"
  "$verifier" --flottants 268435456
fi
echo "number text against printf: $(duree) s"

#!/bin/sh
# The build with the software extended type forced: its whole suite, the
# large bit-for-bit comparison of the type with the x87 unit, and bigger runs
# compared byte for byte with the hardware build.
. "$(dirname "$0")/../commun.sh"
construire_et_tester soft-extended
construire_defaut
build/tools/verifier_etendu/verifier_etendu 10000000
build/tools/verifier_etendu/verifier_etendu_sans_int128 10000000
sh .ci/comparer_executables.sh "$PWD/build/resolution" "$PWD/build-logiciel/resolution" \
  "$PWD/build/tools/comparer_tables/comparer_tables" 0
echo "software extended build: $(duree) s"

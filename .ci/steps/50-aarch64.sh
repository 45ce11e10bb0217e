#!/bin/sh
# 64-bit ARM Linux, where long double has 113 bits and the software extended
# type is chosen: cross-built, the whole suite run under qemu-user, the type
# checked against results of the x87 unit, and the tables compared with the
# x86-64 build's. exp, pow and sin are the target C
# library's: a U text may differ by 2 units of its sixth digit, printed.
. "$(dirname "$0")/../commun.sh"
export QEMU_LD_PREFIX=/usr/aarch64-linux-gnu
construire_et_tester aarch64
construire_defaut
# The software type on the target against the x87 unit's results, both
# 128-bit integer variants.
build/tools/verifier_etendu/verifier_etendu --ecrire build-aarch64/cas-x87.bin 1000000 2
qemu-aarch64 build-aarch64/tools/verifier_etendu/verifier_etendu --lire build-aarch64/cas-x87.bin
qemu-aarch64 build-aarch64/tools/verifier_etendu/verifier_etendu_sans_int128 --lire build-aarch64/cas-x87.bin
rm -f build-aarch64/cas-x87.bin
sh .ci/comparer_executables.sh --lanceur qemu-aarch64 "$PWD/build/resolution" "$PWD/build-aarch64/resolution" \
  "$PWD/build/tools/comparer_tables/comparer_tables" 2
echo "aarch64 build and runs under qemu: $(duree) s"

#!/bin/sh
# Runs two builds of the program on every input of .ci/tables_comparees and
# compares what they leave: standard output byte for byte, and each table
# with comparer_tables, allowed gap given in units of the sixth significant
# digit of U (0: the tables must be identical byte for byte too).
#
#   comparer_executables.sh reference-cmd other-cmd comparer_tables units
# (each command may carry an emulator in front; it is word-split)
set -eu
reference=$1
autre=$2
comparer=$3
unites=$4
cas=$(dirname "$0")/tables_comparees
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
grep -v '^#' "$cas" | while IFS= read -r entree; do
  [ -n "$entree" ] || continue
  rm -rf "$travail/r" "$travail/a"
  mkdir "$travail/r" "$travail/a"
  (cd "$travail/r" && printf '%s\n' "$entree" | $reference > sortie.txt)
  (cd "$travail/a" && printf '%s\n' "$entree" | $autre > sortie.txt)
  cmp "$travail/r/sortie.txt" "$travail/a/sortie.txt"
  for table in "$travail"/r/*.dat; do
    nom=$(basename "$table")
    [ -e "$travail/a/$nom" ] || { echo "$entree: no $nom from the other build"; exit 1; }
    if cmp -s "$table" "$travail/a/$nom"; then
      echo "$entree: $nom identical ($(wc -c < "$table") bytes)"
    elif [ "$unites" = 0 ]; then
      echo "$entree: $nom differs"
      "$comparer" "$table" "$travail/a/$nom" 0 | tail -n 20
      exit 1
    else
      echo "$entree: $nom differs in U texts:"
      "$comparer" "$table" "$travail/a/$nom" "$unites"
    fi
  done
done

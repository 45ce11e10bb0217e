#!/bin/sh
# Runs two builds of the program on every input of a list of runs and
# compares what they leave: standard output byte for byte, and each table
# with comparer_tables, allowed gap given in units of the sixth significant
# digit of U (0: the tables must be identical byte for byte too).
#
#   comparer_executables.sh [--crlf] [--cas LIST] [--lanceur PROGRAM] reference other comparer_tables units
#
# reference and other are the two programs. LIST holds one standard input a
# line (# for comments); .ci/tables_comparees by default. --crlf: the other
# build writes its text (console and tables) with CR LF line ends, as on
# Windows; every line must end so, and the comparison is made with the CRs
# removed. --lanceur: the other build runs under PROGRAM (an emulator, a
# wrapper), which is given its path as first argument.
set -eu
crlf=""
lanceur=""
cas=$(dirname "$0")/tables_comparees
while :; do
  case ${1-} in
    --crlf) crlf=--crlf; shift ;;
    --cas) cas=$2; shift 2 ;;
    --lanceur) lanceur=$2; shift 2 ;;
    *) break ;;
  esac
done
reference=$1
autre=$2
comparer=$3
unites=$4
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
grep -v '^#' "$cas" | while IFS= read -r entree; do
  [ -n "$entree" ] || continue
  rm -rf "$travail/r" "$travail/a"
  mkdir "$travail/r" "$travail/a"
  (cd "$travail/r" && printf '%s\n' "$entree" | "$reference" > sortie.txt)
  (cd "$travail/a" && printf '%s\n' "$entree" | ${lanceur:+"$lanceur"} "$autre" > sortie.txt)
  if [ -n "$crlf" ]; then
    # The console text with a CR before every line feed.
    sed 's/$/\r/' "$travail/r/sortie.txt" | cmp - "$travail/a/sortie.txt"
  else
    cmp "$travail/r/sortie.txt" "$travail/a/sortie.txt"
  fi
  for table in "$travail"/r/*.dat; do
    [ -e "$table" ] || continue
    nom=$(basename "$table")
    [ -e "$travail/a/$nom" ] || { echo "$entree: no $nom from the other build"; exit 1; }
    if [ -z "$crlf" ] && cmp -s "$table" "$travail/a/$nom"; then
      echo "$entree: $nom identical ($(wc -c < "$table") bytes)"
    elif [ "$unites" = 0 ]; then
      echo "$entree: $nom differs"
      "$comparer" ${crlf:+"$crlf"} "$table" "$travail/a/$nom" 0 | tail -n 20
      exit 1
    else
      echo "$entree: $nom"
      "$comparer" ${crlf:+"$crlf"} "$table" "$travail/a/$nom" "$unites"
    fi
  done
done

#!/bin/sh
# Runs the same answers through two builds of the program and compares the
# tables they write, record by record:
#
#   comparer-tables.sh LINUX WINDOWS ANSWERS...
#
# LINUX and WINDOWS are commands with absolute paths (WINDOWS may hold
# words, such as the wine wrapper and the .exe); each ANSWERS is a printf format, like '2\n0.01\n0.25\n1\n'.
# Every line of the Windows table must end in CR LF, every line of the Linux
# one in LF alone; with the CR removed, both must hold the same lines in the
# same order, the same x and t texts, and the same U texts, except where the
# two math libraries' last bits reach a printed digit: two U texts that
# differ are printed, and accepted when the values lie within 2 units of
# their sixth significant digit. Ends with status 1 on any other difference.
set -eu
linux=$1
windows=$2
shift 2
outils=$(cd "$(dirname "$0")" && pwd)
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
ecarts=0
total=0
differents=0
for reponses in "$@"; do
  case $reponses in
    1*) table=analytique.dat ;;
    *) table=numerique.dat ;;
  esac
  for build in linux windows; do
    mkdir -p "$travail/$build"
    rm -f "$travail/$build/$table"
    if [ $build = linux ]; then commande=$linux; else commande=$windows; fi
    # shellcheck disable=SC2086 # the command's words are meant to split
    (cd "$travail/$build" && printf "$reponses" | $commande >/dev/null)
  done
  echo "== $(printf "$reponses" | tr '\n' ' ')($table)"
  awk -v L="$travail/linux/$table" -v W="$travail/windows/$table" -f "$outils/comparer-tables.awk" \
    >"$travail/bilan" || ecarts=1
  cat "$travail/bilan"
  # The last line: "  N enregistrements, D U differents ..."
  total=$((total + $(tail -n 1 "$travail/bilan" | awk '{ print $1 }')))
  differents=$((differents + $(tail -n 1 "$travail/bilan" | awk '{ print $3 }')))
done
echo "En tout : $total enregistrements, $differents U differents."
exit $ecarts

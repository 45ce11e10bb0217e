#!/bin/sh
# What making a table durable would cost: for each workload, a run of the
# program, then at once fsync of its table and fsync of the directory (the
# coreutils `sync FILE`, which waits for those writes to reach the disk),
# each timed. The program itself calls neither: these figures are what it
# would add (see doc/developpement.md, "Power cuts").
#
#   bench/durabilite.sh [build directory] (default build-bench)
#
# Environment:
#   FOIS=3            runs per workload (medians are quoted)
#   CHARGES="W1 W2 W3"
#   DOSSIER=...       the file system measured (default: a scratch directory
#                     of mktemp, as bench/charges.sh)
set -eu

construction=${1:-build-bench}
programme=$(realpath "$construction/resolution")
fois=${FOIS:-3}
charges=${CHARGES:-"W1 W2 W3"}
[ -x "$programme" ] || { echo "build $construction first" >&2; exit 2; }
travail=$(mktemp -d "${DOSSIER:-${TMPDIR:-/tmp}}/durabilite.XXXXXX")
trap 'rm -rf "$travail"' EXIT

entree() {
  case $1 in
    W1) echo '1 0.001 0.0025 400' ;;
    W2) echo '1 0.001 0.001 1000' ;;
    W3) echo '2 0.0001 0.001 1' ;;
  esac
}
table() {
  case $1 in
    W3) echo numerique.dat ;;
    *) echo analytique.dat ;;
  esac
}
maintenant() { date +%s.%N; }
mediane() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf 'file system: %s\n' "$(df -T "$travail" | awk 'NR == 2 { print $2 " on " $1 }')"
printf '%-4s %10s %12s %14s %10s %10s\n' charge "run s" "table MB" "fsync table s" "fsync dir s" "added"
for w in $charges; do
  : > "$travail/mesures"
  i=0
  while [ "$i" -lt "$fois" ]; do
    rm -f "$travail"/*.dat
    entree "$w" > "$travail/entree"
    debut=$(maintenant)
    (cd "$travail" && "$programme" < entree > /dev/null)
    fin=$(maintenant)
    sync "$travail/$(table "$w")"
    fichier=$(maintenant)
    sync "$travail"
    dossier=$(maintenant)
    echo "$debut $fin $fichier $dossier" >> "$travail/mesures"
    i=$((i + 1))
  done
  run=$(awk '{ print $2 - $1 }' "$travail/mesures" | mediane)
  ft=$(awk '{ print $3 - $2 }' "$travail/mesures" | mediane)
  fd=$(awk '{ print $4 - $3 }' "$travail/mesures" | mediane)
  taille=$(stat -c %s "$travail/$(table "$w")")
  awk -v w="$w" -v r="$run" -v ft="$ft" -v fd="$fd" -v t="$taille" 'BEGIN {
    printf "%-4s %10.3f %12.1f %14.3f %10.3f %9.0f%%\n", w, r, t / 1e6, ft, fd, 100 * (ft + fd) / r }'
done

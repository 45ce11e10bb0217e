#!/bin/sh
# The tables read back, against the program writing them: on every
# processor, the median wall time and peak resident memory of
#   write    resolution writing W3 (10^7 records, 270 MB) to /dev/null
#   two      resolution-compare W3a.dat W3b.dat (two W3 tables, the same bytes)
#   exacte   resolution-compare --exacte W3a.dat
#   verifier resolution-compare --verifier W3a.dat (the reader and its grid view)
# and the ratio of each to the writing. The targets: two tables compared in
# no more time than the writing, one against the true solution in half of
# it; at most 400 MB for two tables, 200 MB for one. The reports of the
# build measured and of another (AVANT, say a build of an older version)
# must be the same bytes.
#
#   bench/lecture.sh [build directory] (default build-bench)
#
# Environment:
#   FOIS=5          runs of each command (medians are quoted)
#   AVANT=dir       a directory holding another build's resolution-compare,
#                   measured alike (its --verifier left out if it has none)
set -eu

construction=${1:-build-bench}
programme=$(realpath "$construction/resolution")
comparateur=$(realpath "$construction/resolution-compare")
fois=${FOIS:-5}
avant=${AVANT:-}
[ -x "$programme" ] && [ -x "$comparateur" ] || { echo "build $construction first (cmake --preset bench && cmake --build --preset bench)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (Debian package time)" >&2; exit 2; }

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
w3="--methode 2 --pas-temps 0.0001 --pas-espace 0.001 --temps-final 1"

. "$(dirname "$0")/mediane.sh"

# mesurer NAME COMMAND...: FOIS runs, "NAME seconds MiB" (medians) on
# standard output; the last run's output in $travail/NAME.txt.
mesurer() {
  nom=$1
  shift
  : > "$travail/mesures"
  i=0
  while [ "$i" -lt "$fois" ]; do
    /usr/bin/time -f '%e %M' -o "$travail/temps" "$@" > "$travail/$nom.txt" 2>/dev/null
    cat "$travail/temps" >> "$travail/mesures"
    i=$((i + 1))
  done
  printf '%s %s %s\n' "$nom" "$(cut -d' ' -f1 "$travail/mesures" | mediane)" \
    "$(cut -d' ' -f2 "$travail/mesures" | mediane | awk '{ printf "%.1f", $1 / 1024 }')"
}

# The tables: written twice, by the program (the same bytes), warm in the
# page cache before any measure.
(cd "$travail" && $programme $w3 -o W3a.dat && $programme $w3 -o W3b.dat) > /dev/null 2>&1
cmp -s "$travail/W3a.dat" "$travail/W3b.dat" || { echo "the two W3 tables differ" >&2; exit 1; }
cat "$travail/W3a.dat" "$travail/W3b.dat" > /dev/null

# rapport LABEL COMPARATOR: the measures of one build.
rapport() {
  {
    # shellcheck disable=SC2086 # the options of W3, one word each
    mesurer write "$programme" $w3 -o /dev/null
    mesurer two "$2" "$travail/W3a.dat" "$travail/W3b.dat"
    cp "$travail/two.txt" "$travail/two-$1.txt"
    mesurer exacte "$2" --exacte "$travail/W3a.dat"
    cp "$travail/exacte.txt" "$travail/exacte-$1.txt"
    if "$2" --help 2>/dev/null | grep -q -- --verifier; then
      mesurer verifier "$2" --verifier "$travail/W3a.dat"
    fi
  } > "$travail/rapport"
  awk -v quoi="$1" '
    $1 == "write" { ecriture = $2 }
    { t[NR] = $1; s[NR] = $2; m[NR] = $3 }
    END {
      for (i = 1; i <= NR; ++i)
        printf "%-8s %-9s %8.3f %9.1f %7.2fx\n", quoi, t[i], s[i], m[i], (ecriture > 0 ? s[i] / ecriture : 0)
    }' "$travail/rapport"
}

printf 'processors: %s\n' "$(nproc)"
printf '%-8s %-9s %8s %9s %8s\n' build command seconds "peak MiB" "/ write"
rapport this "$comparateur"
if [ -n "$avant" ]; then
  rapport avant "$(realpath "$avant/resolution-compare")"
  for r in two exacte; do
    cmp -s "$travail/$r-this.txt" "$travail/$r-avant.txt" || { echo "the reports of $r differ" >&2; status=1; }
  done
fi
exit ${status:-0}

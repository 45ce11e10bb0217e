#!/bin/sh
# Whole-program benchmark: fixed workloads through the real program and
# through the straightforward one (resolution_reference), in one run. For
# each workload: the median wall time and peak resident memory of each, their
# ratio, and a byte-for-byte comparison of the two tables.
#
#   bench/charges.sh [build directory] (default build-bench)
#
# Environment:
#   FOIS=3          runs of each program per workload (medians are quoted)
#   FOIS_REF=...    runs of the reference (default FOIS); W2's takes minutes
#   CPUS=0,1        run both programs under taskset on these processors
#   CHARGES="W1 W2 W3"  the workloads to run
#
# W1: series, DIMENSION 400, pasX 0.0025, pasT 0.001 (159,600 records)
# W2: series, DIMENSION 1000, pasX 0.001, pasT 0.001 (999,000 records)
# W3: Crank-Nicolson, pasX 0.001, pasT 0.0001, T 1 (10^7 records)
set -eu

construction=${1:-build-bench}
rapide=$(realpath "$construction/resolution")
reference=$(realpath "$construction/resolution_reference")
fois=${FOIS:-3}
foisRef=${FOIS_REF:-$fois}
charges=${CHARGES:-"W1 W2 W3"}
[ -x "$rapide" ] && [ -x "$reference" ] || { echo "build $construction first (cmake -B $construction -DRESOLUTION_BENCHMARKS=ON && cmake --build $construction)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (Debian package time)" >&2; exit 2; }

lanceur=""
if [ -n "${CPUS:-}" ]; then
  lanceur="taskset -c $CPUS"
fi

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

entree() {
  case $1 in
    W1) printf '1\n0.001\n0.0025\n400\n' ;;
    W2) printf '1\n0.001\n0.001\n1000\n' ;;
    W3) printf '2\n0.0001\n0.001\n1\n' ;;
  esac
}
table() {
  case $1 in
    W3) echo numerique.dat ;;
    *) echo analytique.dat ;;
  esac
}

# median of the numbers on standard input
mediane() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# mesurer PROGRAMME CHARGE DOSSIER N: N runs, appends "seconds kilobytes" lines
# to DOSSIER/mesures; the table of the last run stays in DOSSIER.
mesurer() {
  mkdir -p "$3"
  : > "$3/mesures"
  i=0
  while [ "$i" -lt "$4" ]; do
    entree "$2" > "$travail/entree"
    (cd "$3" && $lanceur /usr/bin/time -f '%e %M' -o "$3/temps" "$1" < "$travail/entree" > /dev/null)
    cat "$3/temps" >> "$3/mesures"
    i=$((i + 1))
  done
}

printf 'processors: %s\n' "${CPUS:-all ($(nproc))}"
printf '%-4s %12s %12s %9s %12s %12s %7s  %s\n' charge "fast s" "ref s" ratio "fast MiB" "ref MiB" mem tables
for w in $charges; do
  mesurer "$rapide" "$w" "$travail/rapide" "$fois"
  mesurer "$reference" "$w" "$travail/reference" "$foisRef"
  tr=$(cut -d' ' -f1 "$travail/rapide/mesures" | mediane)
  mr=$(cut -d' ' -f2 "$travail/rapide/mesures" | mediane)
  tf=$(cut -d' ' -f1 "$travail/reference/mesures" | mediane)
  mf=$(cut -d' ' -f2 "$travail/reference/mesures" | mediane)
  f=$(table "$w")
  if cmp -s "$travail/rapide/$f" "$travail/reference/$f"; then egal="identical"; else egal="DIFFERENT"; fi
  awk -v w="$w" -v tr="$tr" -v tf="$tf" -v mr="$mr" -v mf="$mf" -v egal="$egal" 'BEGIN {
    r = tr > 0 ? tf / tr : 0
    printf "%-4s %12.3f %12.3f %8.1fx %12.1f %12.1f %6.2fx  %s\n", w, tr, tf, r, mr / 1024, mf / 1024, mr / mf, egal }'
  [ "$egal" = identical ] || status=1
  rm -rf "$travail/rapide" "$travail/reference"
done

# W3's floor: the bare recurrence plus writing its bytes from memory.
noyaux="$construction/bench/bench_noyaux"
if [ -x "$noyaux" ]; then
  $lanceur "$noyaux" --benchmark_filter='schemaPas<schemaNumerique>/|ecritureBrute' --benchmark_format=csv 2>/dev/null |
    awk -F, '/^"schemaPas|^"ecritureBrute/ { t = $4; if ($5 ~ /ms/) t /= 1e3; else if ($5 ~ /us/) t /= 1e6; else if ($5 ~ /ns/) t /= 1e9;
      s += t; printf "floor part %s: %.3f s\n", $1, t } END { if (s) printf "W3 floor (recurrence + writing the bytes): %.3f s\n", s }'
fi
exit ${status:-0}

#!/bin/sh
# Whole-program benchmark: fixed workloads through the real program on one,
# two and all processors, and once through the straightforward one
# (resolution_reference). For each workload and set of processors: the
# median wall time and peak resident memory, the ratio to the reference, and
# a byte-for-byte comparison of the tables; for W3, its floor on the same
# processors and the ratio to it.
#
#   bench/charges.sh [build directory] (default build-bench)
#
# Environment:
#   FOIS=3          runs of each program per workload (medians are quoted)
#   FOIS_REF=...    runs of the reference (default FOIS); W2's takes minutes;
#                   0 leaves the reference out
#   ENSEMBLES="0 0,1 all"  the sets of processors (taskset lists; "all":
#                   every processor the shell may use)
#   CPUS=0,1        a single set, as ENSEMBLES=0,1
#   CHARGES="W1 W2 W3"  the workloads to run
#
# W1: series, DIMENSION 400, pasX 0.0025, pasT 0.001 (159,600 records)
# W2: series, DIMENSION 1000, pasX 0.001, pasT 0.001 (999,000 records)
# W3: Crank-Nicolson, pasX 0.001, pasT 0.0001, T 1 (10^7 records)
#
# W3's floor is what no run can beat on those processors: its recurrence
# alone (the steps depend on one another: one processor) plus writing its
# 270 MB, already formatted, from memory (bench_noyaux's schemaPas and
# ecritureBrute), in wall time as the runs are: writing to the page cache
# takes longer than the processor time it is charged (175 ms against 102 ms
# here).
set -eu

construction=${1:-build-bench}
rapide=$(realpath "$construction/resolution")
reference=$(realpath "$construction/resolution_reference")
noyaux="$construction/bench/bench_noyaux"
fois=${FOIS:-3}
foisRef=${FOIS_REF:-$fois}
charges=${CHARGES:-"W1 W2 W3"}
ensembles=${ENSEMBLES:-${CPUS:-"0 0,1 all"}}
[ -x "$rapide" ] && [ -x "$reference" ] || { echo "build $construction first (cmake -B $construction -DRESOLUTION_BENCHMARKS=ON && cmake --build $construction)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (Debian package time)" >&2; exit 2; }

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

. "$(dirname "$0")/mediane.sh"

# sur ENSEMBLE COMMAND...: the command on that set of processors.
sur() {
  ensemble=$1
  shift
  if [ "$ensemble" = all ]; then
    "$@"
  else
    taskset -c "$ensemble" "$@"
  fi
}

# mesurer ENSEMBLE PROGRAMME CHARGE DOSSIER N: N runs, appends "seconds
# kilobytes" lines to DOSSIER/mesures; the table of the last run stays in
# DOSSIER.
mesurer() {
  mkdir -p "$4"
  : > "$4/mesures"
  i=0
  while [ "$i" -lt "$5" ]; do
    entree "$3" > "$travail/entree"
    (cd "$4" && sur "$1" /usr/bin/time -f '%e %M' -o "$4/temps" "$2" < "$travail/entree" > /dev/null)
    cat "$4/temps" >> "$4/mesures"
    i=$((i + 1))
  done
}

# plancher ENSEMBLE: W3's floor in seconds on that set, or nothing without
# the kernel benchmarks.
plancher() {
  [ -x "$noyaux" ] || return 0
  sur "$1" "$noyaux" --benchmark_filter='schemaPas<float, Chemin::rapide>/|ecritureBrute' --benchmark_format=csv 2>/dev/null |
    awk -F, '/^"schemaPas|^"ecritureBrute/ { t = $3; if ($5 ~ /ms/) t /= 1e3; else if ($5 ~ /us/) t /= 1e6; else if ($5 ~ /ns/) t /= 1e9; s += t }
      END { if (s) printf "%.3f\n", s }'
}

printf 'processors: %s (this shell may use %s)\n' "$ensembles" "$(nproc)"

# The reference, once a workload: it runs on one thread wherever it is put.
for w in $charges; do
  [ "$foisRef" -gt 0 ] || break
  mesurer all "$reference" "$w" "$travail/reference-$w" "$foisRef"
done

printf '%-4s %-8s %9s %9s %9s %9s %9s  %s\n' charge cpus "fast s" "fast MiB" "ref s" "ratio" "floor s" tables
for e in $ensembles; do
  pl=""
  for w in $charges; do
    mesurer "$e" "$rapide" "$w" "$travail/rapide" "$fois"
    tr=$(cut -d' ' -f1 "$travail/rapide/mesures" | mediane)
    mr=$(cut -d' ' -f2 "$travail/rapide/mesures" | mediane)
    f=$(table "$w")
    if [ "$foisRef" -gt 0 ]; then
      tf=$(cut -d' ' -f1 "$travail/reference-$w/mesures" | mediane)
      if cmp -s "$travail/rapide/$f" "$travail/reference-$w/$f"; then egal="identical"; else egal="DIFFERENT"; status=1; fi
    else
      tf=0
      egal="-"
    fi
    if [ "$w" = W3 ]; then
      [ -n "$pl" ] || pl=$(plancher "$e")
    fi
    fl=""
    [ "$w" = W3 ] && fl=$pl
    awk -v w="$w" -v e="$e" -v tr="$tr" -v tf="$tf" -v mr="$mr" -v fl="$fl" -v egal="$egal" 'BEGIN {
      r = tr > 0 && tf > 0 ? sprintf("%8.1fx", tf / tr) : "        -"
      p = fl != "" ? sprintf("%9.3f  %s, %.2fx the floor", fl, egal, tr / fl) : sprintf("%9s  %s", "-", egal)
      printf "%-4s %-8s %9.3f %9.1f %9.3f %s %s\n", w, e, tr, mr / 1024, tf, r, p }'
    rm -rf "$travail/rapide"
  done
done
exit ${status:-0}

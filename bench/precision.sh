#!/bin/sh
# W3 in double precision beside the default: wall time and peak memory of
# the whole run (bench_w3: the table of the levels, the writer, the steps,
# the records, the table written to /dev/null or a file), medians of FOIS
# runs, and the ratios to the single precision run; the program's own W3
# alongside, to show bench_w3 simple runs as the program does.
#
#   bench/precision.sh [build directory] (default build-bench)
#
# Environment:
#   FOIS=5            runs of each
#   CPUS=0,1          the processors (taskset list); all by default
#   TABLE=/dev/null   where the tables go (a file name: the page cache)
#   CHIFFRES="6 17"   the digits of the double precision runs
set -eu

construction=${1:-build-bench}
w3=$(realpath "$construction/bench/bench_w3")
programme=$(realpath "$construction/resolution")
fois=${FOIS:-5}
table=${TABLE:-/dev/null}
chiffres=${CHIFFRES:-"6 17"}
[ -x "$w3" ] && [ -x "$programme" ] || { echo "build $construction first (cmake --preset bench && cmake --build --preset bench)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (Debian package time)" >&2; exit 2; }

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

sur() {
  if [ -n "${CPUS:-}" ]; then taskset -c "$CPUS" "$@"; else "$@"; fi
}

. "$(dirname "$0")/mediane.sh"

# mesurer NOM COMMANDE...: FOIS runs, "seconds kilobytes" lines in $travail/NOM.
mesurer() {
  nom=$1
  shift
  : > "$travail/$nom"
  i=0
  while [ "$i" -lt "$fois" ]; do
    (cd "$travail" && sur /usr/bin/time -f '%e %M' -o "$travail/temps" "$@" > /dev/null 2>&1)
    cat "$travail/temps" >> "$travail/$nom"
    i=$((i + 1))
  done
}

mesurer programme sh -c "printf '2\n0.0001\n0.001\n1\n' | '$programme' -o '$table'"
mesurer simple "$w3" simple 6 "$table"
for c in $chiffres; do
  mesurer "double-$c" "$w3" double "$c" "$table"
done

ts=$(cut -d' ' -f1 "$travail/simple" | mediane)
ms=$(cut -d' ' -f2 "$travail/simple" | mediane)
printf '%-26s %9s %9s %9s %9s\n' run "s" MiB "time x" "memory x"
for r in programme simple $(for c in $chiffres; do echo "double-$c"; done); do
  t=$(cut -d' ' -f1 "$travail/$r" | mediane)
  m=$(cut -d' ' -f2 "$travail/$r" | mediane)
  awk -v r="$r" -v t="$t" -v m="$m" -v ts="$ts" -v ms="$ms" 'BEGIN {
    printf "%-26s %9.3f %9.1f %8.2fx %8.2fx\n", r, t, m / 1024, t / ts, m / ms }'
done

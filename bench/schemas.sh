#!/bin/sh
# One study comparing four schemes over 8 levels (resolution-convergence
# --schemas crank-nicolson,euler-implicite,demarrage,graduee, double
# precision, steps halved from 1/16 to 1/2048, T = 0.5) on one processor:
# the median wall time and peak memory of FOIS runs, with and without the
# extrapolation.
#
#   bench/schemas.sh [build directory] (default build)
#
# Environment:
#   FOIS=5   runs of each
#   CPU=0    the one processor (taskset)
set -eu

construction=${1:-build}
etude=$(realpath "$construction/resolution-convergence")
fois=${FOIS:-5}
cpu=${CPU:-0}
[ -x "$etude" ] || { echo "build $construction first (cmake --preset default && cmake --build --preset default)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (Debian package time)" >&2; exit 2; }
. "$(dirname "$0")/mediane.sh"

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT

for extrapolation in "" --richardson; do
  : > "$travail/s"
  : > "$travail/k"
  i=0
  while [ "$i" -lt "$fois" ]; do
    /usr/bin/time -f '%e %M' -o "$travail/t" taskset -c "$cpu" "$etude" --precision double --niveaux 8 \
      --schemas crank-nicolson,euler-implicite,demarrage,graduee $extrapolation > /dev/null
    read -r s k < "$travail/t"
    echo "$s" >> "$travail/s"
    echo "$k" >> "$travail/k"
    i=$((i + 1))
  done
  printf '4 schemes, 8 levels%s: %s s, %s KiB (median of %s)\n' "${extrapolation:+, $extrapolation}" \
    "$(mediane < "$travail/s")" "$(mediane < "$travail/k")" "$fois"
done

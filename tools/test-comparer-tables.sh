#!/bin/sh
# Cases of comparer-tables.awk: a pair of small tables and whether the
# comparison must accept them. Ends with status 1 if one verdict is wrong.
set -eu
outils=$(cd "$(dirname "$0")" && pwd)
travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
faux=0
# verdict (0 accepted, 1 refused) | Linux table | Windows table, before the
# CR of each line end is added (a "|" in the Windows table stands for a
# line end left without CR)
while IFS='@' read -r attendu linux windows; do
  printf "$linux" >"$travail/l"
  printf "$windows" | sed 's/$/\r/; s/|\r$//' | sed 's/|$//' >"$travail/w"
  obtenu=0
  awk -v L="$travail/l" -v W="$travail/w" -f "$outils/comparer-tables.awk" >"$travail/sortie" || obtenu=1
  if [ "$obtenu" != "$attendu" ]; then
    echo "verdict $obtenu au lieu de $attendu pour $linux / $windows :"
    cat "$travail/sortie"
    faux=1
  fi
done <<'CAS'
0@0\t0\t0 \n\n0.5\t0.1\t-0.0732244 \n\n@0\t0\t0 \n\n0.5\t0.1\t-0.0732244 \n\n
0@0.5\t0.1\t-0.0732244 \n\n@0.5\t0.1\t-0.0732246 \n\n
0@0.5\t0.1\t-0.0732244 \n\n@0.5\t0.1\t-0.0732242 \n\n
1@0.5\t0.1\t-0.0732244 \n\n@0.5\t0.1\t-0.0732247 \n\n
0@0.5\t0.1\t9.99999e-05 \n\n@0.5\t0.1\t0.0001 \n\n
1@0.5\t0.1\t9.99997e-05 \n\n@0.5\t0.1\t0.0001 \n\n
0@0.5\t0.1\t123456 \n\n@0.5\t0.1\t123458 \n\n
1@0.5\t0.1\t123456 \n\n@0.5\t0.1\t123459 \n\n
0@0.5\t0.1\t1.23456e+10 \n\n@0.5\t0.1\t1.23458e+10 \n\n
1@0.5\t0.1\t1.23456e+10 \n\n@0.5\t0.1\t1.23456e+11 \n\n
1@0.5\t0.1\t0 \n\n@0.5\t0.1\t1e-300 \n\n
1@0.5\t0.1\t-inf \n\n@0.5\t0.1\t-1.79769e+308 \n\n
0@0\t-100\t-nan \n\n@0\t-100\t-nan \n\n
1@0\t-100\t-nan \n\n@0\t-100\tnan \n\n
1@0.5\t0.1\t-0.0732244 \n\n@0.5\t0.2\t-0.0732244 \n\n
1@0.5\t0.1\t-0.0732244 \n\n@0.50\t0.1\t-0.0732244 \n\n
1@0.5\t0.1\t-0.0732244 \n\n@0.5\t0.1\t-0.0732244\n\n
1@0.5\t0.1\t-0.0732244 \n\n@0.5\t0.1\t-0.0732244 |\n\n
1@0.5\t0.1\t-0.0732244 \n\n@0.5\t0.1\t-0.0732244 \n\n0\t0\t0 \n\n
1@0.5\t0.1\t-0.0732244 \n\n0\t0\t0 \n\n@0.5\t0.1\t-0.0732244 \n\n
1@0.5\t0.1\t-0.0732244 \n\n@0.5\t0.1\t-0.0732244 \n0\t0\t0 \n
1@0.5\t0.1\t-0.0732244 \r\n\n@0.5\t0.1\t-0.0732244 \n\n
CAS
exit $faux

# What the benchmarks' scripts share, read with ". bench/mediane.sh":
# mediane, the median of the numbers on standard input, one a line.
mediane() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

#!/bin/sh
# Installs the Debian packages that this machine lacks, from the lists given
# (one package a line, # for comments); with no list, those the build and
# the test suite need: .ci/paquets/base, plot, pannes and python.
#
#   sh tools/dependances.sh [list ...]
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ]; then
  set -- "$racine/.ci/paquets/base" "$racine/.ci/paquets/plot" "$racine/.ci/paquets/pannes" \
    "$racine/.ci/paquets/python"
fi
paquets=$(cat "$@" | sed 's/#.*//' | tr -s ' \n' ' ')
manque=""
for p in $paquets; do
  dpkg -s "$p" >/dev/null 2>&1 || manque="$manque $p"
done
[ -n "$manque" ] || exit 0
if [ "$(id -u)" = 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo=sudo
else
  echo "dependances.sh : paquets Debian manquants :$manque (a installer en root)" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q $manque

#!/bin/sh
# Installs the Debian packages that this machine lacks, from the lists given
# (one package a line, # for comments); with no list, those the build and
# the test suite need: .ci/paquets/base, plot, pannes and python. Where a
# list holds locales, it also makes the locale fr_FR.UTF-8 if the machine
# lacks it.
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
# With the locales' sources, the French locale that resolution-plot's tests
# run under (a decimal comma), made where it is missing.
francaise=""
case " $paquets " in
  *" locales "*) locale -a 2>/dev/null | grep -qx 'fr_FR.utf8' || francaise=fr_FR.UTF-8 ;;
esac
[ -n "$manque$francaise" ] || exit 0
if [ "$(id -u)" = 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo=sudo
else
  echo "dependances.sh : paquets Debian manquants :$manque${francaise:+, locale $francaise} (a installer en root)" >&2
  exit 1
fi
if [ -n "$manque" ]; then
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q $manque
fi
if [ -n "$francaise" ]; then
  $sudo localedef -i fr_FR -f UTF-8 "$francaise"
fi

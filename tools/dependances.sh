#!/bin/sh
# Installs the Debian packages that this machine lacks, from the lists given
# (one package a line, # for comments); with no list, those the build and
# the test suite need: .ci/paquets/base, plot, pannes, python and web. Where a
# list holds locales, it also makes the locale fr_FR.UTF-8 if the machine
# lacks it; where it holds nodejs, it also installs the page's test tools
# (tools/modules_web.sh: npm ci in web/) if they are missing.
#
#   sh tools/dependances.sh [list ...]
set -eu
racine=$(cd "$(dirname "$0")/.." && pwd)
if [ $# -eq 0 ]; then
  set -- "$racine/.ci/paquets/base" "$racine/.ci/paquets/plot" "$racine/.ci/paquets/pannes" \
    "$racine/.ci/paquets/python" "$racine/.ci/paquets/web"
fi
paquets=$(cat "$@" | sed 's/#.*//' | tr -s ' \n' ' ')
manque=""
for p in $paquets; do
  dpkg -s "$p" >/dev/null 2>&1 || manque="$manque $p"
done
# With Node, its npm: Debian's package where the nodejs installed brings
# none (NodeSource's brings its own, and conflicts with Debian's).
case " $paquets " in
  *" nodejs "*) command -v npm >/dev/null 2>&1 || manque="$manque npm" ;;
esac
# With the locales' sources, the French locale that resolution-plot's tests
# run under (a decimal comma), made where it is missing.
francaise=""
case " $paquets " in
  *" locales "*) locale -a 2>/dev/null | grep -qx 'fr_FR.utf8' || francaise=fr_FR.UTF-8 ;;
esac
if [ -n "$manque$francaise" ]; then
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
fi
# With Node, the page's test tools, installed by the user (no root needed).
case " $paquets " in
  *" nodejs "*) sh "$racine/tools/modules_web.sh" ;;
esac

#!/bin/sh
# Runs a Windows program under wine: wine-executer.sh PREFIX PROGRAM [ARGS...]
#
# The first call makes the prefix (wineboot); a prefix left half made by an
# interrupted first call has no mark "pret" and is made again from scratch.
# A wine server is kept running between the calls, which spares each one
# the start of wine; the lock makes parallel calls wait for both, and what
# outlives the lock's holder gets no copy of it (9>&-), or the lock would
# never be released.
#
# wine starts helper programs (services, devices) when it needs them, and
# they live as long as the server: started by this program, they would hold
# its standard output and error open, and whoever reads them (ctest, test
# discovery, a pipe) would wait until its timeout. So the program writes into
# files, copied out once it has ended.
#
# No display, no debugger (a crashing program must fail, not wait or exit
# 0), no .NET or HTML engine to install.
set -eu
prefixe=$1
shift

WINEPREFIX=$prefixe
WINEDEBUG=-all
WINEDLLOVERRIDES="winedbg.exe=d;mscoree=;mshtml="
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
# wine wants a home directory; a CI runner may give none.
HOME=${HOME:-$prefixe}
export HOME
unset DISPLAY WAYLAND_DISPLAY

mkdir -p "$(dirname "$prefixe")"
(
  flock 9
  if [ ! -e "$prefixe/pret" ]; then
    rm -rf "$prefixe"
    wineboot -i </dev/null >/dev/null 2>&1 9>&-
    wineserver -w
    touch "$prefixe/pret"
  fi
  # Status 0: a new server, which stays two minutes after its last program
  # ends, with wine's helpers; 2: one runs already.
  if wineserver -p120 </dev/null >/dev/null 2>&1 9>&-; then
    wine wineboot </dev/null >/dev/null 2>&1 9>&-
  fi
) 9>"$prefixe.verrou"

sorties=$(mktemp -d)
trap 'rm -rf "$sorties"' EXIT
statut=0
wine "$@" >"$sorties/sortie" 2>"$sorties/erreurs" || statut=$?
cat "$sorties/sortie"
cat "$sorties/erreurs" >&2
exit "$statut"

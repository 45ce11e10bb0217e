# What every step of .ci/steps begins with, sourced as
#   . "$(dirname "$0")/../commun.sh"
# The shell stops at the first failure and at an unset variable, the
# working directory is the project's root, the step's start is noted, and
# the builds are made on every processor.
set -eu
cd "$(dirname "$0")/../.."
debut=$(date +%s)
processeurs=$(nproc)

# Seconds since the step began.
duree() {
    echo $(($(date +%s) - debut))
}

# The preset $1 configured and built; further arguments go to the build
# (--target ...).
construire() {
    cmake --preset "$1"
    cmake --build --preset "$@" -j"$processeurs"
}

# The preset $1 configured and built, then its suite: the test preset $2,
# or the one of the same name.
construire_et_tester() {
    construire "$1"
    ctest --preset "${2:-$1}" -j"$processeurs"
}

# The default build, configured unless it already is, brought up to date;
# further arguments go to the build (--target ...).
construire_defaut() {
    [ -f build/CMakeCache.txt ] || cmake --preset default
    cmake --build --preset default -j"$processeurs" "$@"
}

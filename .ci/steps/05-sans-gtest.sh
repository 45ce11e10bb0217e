#!/bin/sh
# Without GoogleTest, as on a machine with only a compiler and CMake: the
# configuration warns that the suite is left out, the programs build and
# write the same table as the build with the suite, and the test command
# fails instead of passing with no test.
. "$(dirname "$0")/../commun.sh"
projet=$PWD
journal=$(cmake --preset sans-gtest 2>&1) || { printf '%s\n' "$journal" >&2; exit 1; }
printf '%s\n' "$journal" | grep -q "the test suite is left out" ||
    { printf 'no warning that the suite is left out:\n%s\n' "$journal" >&2; exit 1; }
cmake --build --preset sans-gtest -j"$processeurs"
[ ! -e build-sans-gtest/tests ] || { echo "build-sans-gtest/tests: a suite was configured" >&2; exit 1; }
construire_defaut

racine=$(mktemp -d)
trap 'rm -rf -- "$racine"' EXIT
for b in build build-sans-gtest; do
    mkdir "$racine/$b"
    (cd "$racine/$b" && echo '2 0.01 0.25 1' | "$projet/$b/resolution" >sortie)
done
[ "$(tail -n 1 "$racine/build-sans-gtest/sortie")" = "Resultat cree dans le fichier numerique.dat" ] ||
    { echo "no confirmation line from build-sans-gtest/resolution" >&2; exit 1; }
cmp "$racine/build/sortie" "$racine/build-sans-gtest/sortie"
cmp "$racine/build/numerique.dat" "$racine/build-sans-gtest/numerique.dat"
premiere=$(build-sans-gtest/resolution-compare "$racine/build/numerique.dat" "$racine/build-sans-gtest/numerique.dat" | head -n 1)
[ "$premiere" = "points communs : 500 sur 500 et 500" ] || { echo "resolution-compare: $premiere" >&2; exit 1; }

# No test is a failure: with the settings of the README's test command (the
# sans-gtest test preset inherits them from "tests"), and with ctest's own
# --no-tests=error.
if ctest --preset sans-gtest; then
    echo "ctest --preset sans-gtest passed with no test" >&2; exit 1
fi
if ctest --test-dir build-sans-gtest --no-tests=error; then
    echo "ctest --no-tests=error passed with no test" >&2; exit 1
fi
echo "without GoogleTest: $(duree) s"

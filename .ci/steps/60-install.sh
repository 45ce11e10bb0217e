#!/bin/sh
# cmake --install into a staging directory: the program and the plot script
# land in bin under their installed names, and both run from there.
set -eu
cd "$(dirname "$0")/../.."
[ -f build/CMakeCache.txt ] || cmake -B build
cmake --build build -j"$(nproc)"
racine=$(mktemp -d)
trap 'rm -rf -- "$racine"' EXIT
DESTDIR="$racine/stage" cmake --install build --prefix /usr/local

bin="$racine/stage/usr/local/bin"
for f in resolution resolution-plot; do
    [ -f "$bin/$f" ] && [ -x "$bin/$f" ] || { echo "missing or not executable: $bin/$f" >&2; exit 1; }
done
cmp tools/plot.sh "$bin/resolution-plot"
# Nothing else is installed.
attendu="usr/local/bin/resolution
usr/local/bin/resolution-plot"
installe=$(cd "$racine/stage" && find . -type f | sed 's|^\./||' | sort)
[ "$installe" = "$attendu" ] || { printf 'installed files:\n%s\n' "$installe" >&2; exit 1; }

version=$("$bin/resolution" --version)
projet=$(sed -n 's/^project(resolution VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$version" = "resolution $projet" ] || { echo "version: $version, project: $projet" >&2; exit 1; }

mkdir "$racine/run"
cd "$racine/run"
echo '2 0.01 0.05 0.3' | "$bin/resolution" >/dev/null
"$bin/resolution-plot" numerique.dat >/dev/null
[ -s numerique.png ] || { echo "resolution-plot made no image" >&2; exit 1; }
echo "install: ok"

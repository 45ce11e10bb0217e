#!/bin/sh
# cmake --install into a staging directory: the program, the comparison
# tool, the convergence study and resolution-plot land in bin under their installed names, the
# manual page (gzipped, with the tools' names as links to it) in French in
# share/man/fr/man1 and in English in share/man/man1, the licence and the
# changelog in share/doc/resolution, the Python module and its stubs where
# Debian's python3 looks under the prefix, and all run from there.
. "$(dirname "$0")/../commun.sh"
construire_defaut
racine=$(mktemp -d)
trap 'rm -rf -- "$racine"' EXIT
DESTDIR="$racine/stage" cmake --install build --prefix /usr/local

bin="$racine/stage/usr/local/bin"
for f in resolution resolution-compare resolution-convergence resolution-plot; do
    [ -f "$bin/$f" ] && [ -x "$bin/$f" ] || { echo "missing or not executable: $bin/$f" >&2; exit 1; }
done
# Nothing else is installed.
python=/usr/bin/python3
suffixe=$("$python" -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
versionPython=$("$python" -c 'import sys; print("%d.%d" % sys.version_info[:2])')
attendu="usr/local/bin/resolution
usr/local/bin/resolution-compare
usr/local/bin/resolution-convergence
usr/local/bin/resolution-plot
usr/local/lib/python$versionPython/dist-packages/resolution-stubs/__init__.pyi
usr/local/lib/python$versionPython/dist-packages/resolution-stubs/py.typed
usr/local/lib/python$versionPython/dist-packages/resolution$suffixe
usr/local/share/doc/resolution/changelog.gz
usr/local/share/doc/resolution/copyright
usr/local/share/man/fr/man1/resolution-compare.1.gz
usr/local/share/man/fr/man1/resolution-convergence.1.gz
usr/local/share/man/fr/man1/resolution-plot.1.gz
usr/local/share/man/fr/man1/resolution.1.gz
usr/local/share/man/man1/resolution-compare.1.gz
usr/local/share/man/man1/resolution-convergence.1.gz
usr/local/share/man/man1/resolution-plot.1.gz
usr/local/share/man/man1/resolution.1.gz"
installe=$(cd "$racine/stage" && find . ! -type d | sed 's|^\./||' | sort)
[ "$installe" = "$attendu" ] || { printf 'installed files:\n%s\n' "$installe" >&2; exit 1; }

# The French page under man/fr, its English translation under man1.
man="$racine/stage/usr/local/share/man"
gzip -dc "$man/fr/man1/resolution.1.gz" | cmp - doc/resolution.1
gzip -dc "$man/man1/resolution.1.gz" | cmp - doc/en/resolution.1
for section in fr/man1 man1; do
    for f in resolution-compare resolution-convergence resolution-plot; do
        [ "$(readlink "$man/$section/$f.1.gz")" = resolution.1.gz ] ||
            { echo "$man/$section/$f.1.gz: not a link to resolution.1.gz" >&2; exit 1; }
    done
done

projet=$(sed -n 's/^project(resolution VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# --version: the name and version, then the copyright, the licence and no
# warranty, the same lines in every program.
droits=$("$bin/resolution-plot" --version | tail -n +2)
for f in resolution resolution-compare resolution-convergence; do
    version=$("$bin/$f" --version | head -n 1)
    [ "$version" = "$f $projet" ] || { echo "version: $version, project: $projet" >&2; exit 1; }
    [ "$("$bin/$f" --version | tail -n +2)" = "$droits" ] ||
        { echo "$f --version: not the lines of resolution-plot --version" >&2; exit 1; }
done
# The manual page names the same version.
for page in doc/resolution.1 doc/en/resolution.1; do
    grep -q "^\.TH RESOLUTION 1 \"[^\"]*\" \"resolution $projet\"" "$page" ||
        { echo "$page: .TH does not name resolution $projet" >&2; exit 1; }
done
# And so does resolution-plot.
[ "$("$bin/resolution-plot" --version | head -n 1)" = "resolution-plot $projet" ] ||
    { echo "resolution-plot --version: $("$bin/resolution-plot" --version)" >&2; exit 1; }

# The module: Debian's python3 finds it under /usr/local as installed
# (sys.path holds /usr/local/lib/python3.X/dist-packages), under /usr in
# Debian's own directory.
PYTHONPATH="$racine/stage/usr/local/lib/python$versionPython/dist-packages" "$python" -c '
import resolution, sys
assert resolution.__file__.startswith(sys.argv[1]) and resolution.__version__ == sys.argv[2]
assert resolution.numerique(0.01, 0.25, 1)[2].shape == (5, 100)' "$racine/stage" "$projet" ||
    { echo "the installed module does not run" >&2; exit 1; }
"$python" -c 'import sys; sys.exit("/usr/local/lib/python'"$versionPython"'/dist-packages" not in sys.path)' ||
    { echo "/usr/local/lib/python$versionPython/dist-packages is not on the path of $python" >&2; exit 1; }
DESTDIR="$racine/usr" cmake --install build --prefix /usr >/dev/null
[ -f "$racine/usr/usr/lib/python3/dist-packages/resolution$suffixe" ] ||
    { echo "prefix /usr: the module is not in lib/python3/dist-packages" >&2; exit 1; }

mkdir "$racine/run"
cd "$racine/run"
echo '2 0.01 0.05 0.3' | "$bin/resolution" >/dev/null
"$bin/resolution-plot" numerique.dat >/dev/null
[ -s numerique.png ] || { echo "resolution-plot made no image" >&2; exit 1; }
"$bin/resolution-plot" --film numerique.dat >/dev/null
[ "$(head -c 6 numerique.gif)" = GIF89a ] || { echo "resolution-plot made no film" >&2; exit 1; }
ecarts=$("$bin/resolution-compare" numerique.dat numerique.dat)
[ "$(printf '%s\n' "$ecarts" | head -n 1)" = "points communs : 600 sur 600 et 600" ] ||
    { printf 'resolution-compare:\n%s\n' "$ecarts" >&2; exit 1; }
etude=$("$bin/resolution-convergence" --niveaux 2)
[ "$(printf '%s\n' "$etude" | wc -l)" -eq 3 ] || { printf 'resolution-convergence:\n%s\n' "$etude" >&2; exit 1; }
echo "install: ok"

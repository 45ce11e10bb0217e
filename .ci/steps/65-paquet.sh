#!/bin/sh
# The Debian package, made by CPack from the default build: its files,
# owners and modes, its control fields; then unpacked into a scratch
# directory, where the programs it holds run (the version, the README's
# comparison of the series with the scheme, a picture) and write what the
# build's own programs write; and its manual page renders without a warning.
# The Python module's package, python3-resolution, from the same run: its
# files and fields, and its module, unpacked, imported by Debian's python3
# and giving the values of the program's tables.
set -eu
cd "$(dirname "$0")/../.."
debut=$(date +%s)
projet=$PWD
[ -f build/CMakeCache.txt ] || cmake --preset default
cmake --build --preset default -j"$(nproc)"
rm -f build/resolution_*.deb build/python3-resolution_*.deb
cpack --preset deb
version=$(sed -n 's/^project(resolution VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=build/resolution_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "no package $deb" >&2; exit 1; }

echou() { printf '%s\n' "$1" >&2; exit 1; }

# The files, as dpkg-deb lists them: mode, owner, name (and link target).
dpkg-deb -c "$deb"
contenu=$(dpkg-deb -c "$deb" | awk '{ l = $1 " " $2 " " $6; if ($7 == "->") l = l " -> " $8; print l }')
attendu="drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/resolution
-rwxr-xr-x root/root ./usr/bin/resolution-compare
-rwxr-xr-x root/root ./usr/bin/resolution-plot
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
lrwxrwxrwx root/root ./usr/share/man/man1/resolution-compare.1.gz -> resolution.1.gz
lrwxrwxrwx root/root ./usr/share/man/man1/resolution-plot.1.gz -> resolution.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/resolution.1.gz"
[ "$contenu" = "$attendu" ] || echou "package contents:
$contenu"

dpkg-deb -f "$deb"
[ "$(dpkg-deb -f "$deb" Package)" = resolution ] || echou "Package: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || echou "Version: $(dpkg-deb -f "$deb" Version)"
depend=$(dpkg-deb -f "$deb" Depends)
for bibliotheque in libc6 libstdc++6; do
    case ", $depend" in *", $bibliotheque "* | *", $bibliotheque,"*) ;; *) echou "Depends: $depend (no $bibliotheque)" ;; esac
done
case "$(dpkg-deb -f "$deb" Recommends)" in *gnuplot*) ;; *) echou "Recommends: no gnuplot" ;; esac

racine=$(mktemp -d)
trap 'rm -rf -- "$racine"' EXIT
dpkg-deb -x "$deb" "$racine/paquet"
bin="$racine/paquet/usr/bin"
cmp tools/plot.sh "$bin/resolution-plot"
for f in resolution resolution-compare; do
    [ "$("$bin/$f" --version)" = "$f $version" ] || echou "$f --version: $("$bin/$f" --version)"
done

# The same runs with the package's programs and the build's.
for ou in paquet build; do
    [ "$ou" = paquet ] && b=$bin || b=$projet/build
    mkdir "$racine/run-$ou"
    (
        cd "$racine/run-$ou"
        echo '1 0.01 0.02 50' | "$b/resolution" >sortie
        echo '2 0.01 0.02 0.5' | "$b/resolution" >>sortie
        "$b/resolution-compare" analytique.dat numerique.dat >ecarts
    )
done
for f in sortie analytique.dat numerique.dat ecarts; do
    cmp "$racine/run-build/$f" "$racine/run-paquet/$f"
done
cat "$racine/run-paquet/ecarts"
[ "$(head -n 1 "$racine/run-paquet/ecarts")" = "points communs : 2450 sur 2450 et 2500" ] ||
    echou "resolution-compare: $(head -n 1 "$racine/run-paquet/ecarts")"
(cd "$racine/run-paquet" && "$bin/resolution-plot" numerique.dat >/dev/null)
[ -s "$racine/run-paquet/numerique.png" ] || echou "resolution-plot made no image"

# The Python module's package.
pydeb=build/python3-resolution_${version}_$(dpkg --print-architecture).deb
[ -f "$pydeb" ] || echou "no package $pydeb"
dpkg-deb -c "$pydeb"
dpkg-deb -f "$pydeb"
python=/usr/bin/python3
suffixe=$("$python" -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
contenu=$(dpkg-deb -c "$pydeb" | awk '{ print $1 " " $2 " " $6 }')
attendu="drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/lib/
drwxr-xr-x root/root ./usr/lib/python3/
drwxr-xr-x root/root ./usr/lib/python3/dist-packages/
-rw-r--r-- root/root ./usr/lib/python3/dist-packages/resolution$suffixe"
[ "$contenu" = "$attendu" ] || echou "python3-resolution contents:
$contenu"
[ "$(dpkg-deb -f "$pydeb" Package)" = python3-resolution ] || echou "Package: $(dpkg-deb -f "$pydeb" Package)"
[ "$(dpkg-deb -f "$pydeb" Version)" = "$version" ] || echou "Version: $(dpkg-deb -f "$pydeb" Version)"
[ -z "$(dpkg-deb -f "$pydeb" Recommends)" ] || echou "python3-resolution recommends: $(dpkg-deb -f "$pydeb" Recommends)"
depend=$(dpkg-deb -f "$pydeb" Depends)
suivante=$("$python" -c 'import sys; print("%d.%d" % (sys.version_info[0], sys.version_info[1] + 1))')
for d in python3-numpy "python3 (<< $suivante)" libstdc++6; do
    case ", $depend," in *", $d"[\ ,]*) ;; *) echou "python3-resolution Depends: $depend (no $d)" ;; esac
done
dpkg-deb -x "$pydeb" "$racine/python"
(
    cd "$racine/run-paquet"
    PYTHONPATH="$racine/python/usr/lib/python3/dist-packages" "$python" -c '
import sys, resolution
assert resolution.__file__.startswith(sys.argv[1]), resolution.__file__
assert resolution.__version__ == sys.argv[2], resolution.__version__
x, t, U = resolution.numerique(0.01, 0.02, 0.5)
texte = "".join("%g\t%g\t%g \n\n" % (x[i], t[j], U[i, j]) for i in range(len(x)) for j in range(len(t)))
assert texte == open("numerique.dat").read(), "the module does not give the table of the program"
lu = resolution.lire("analytique.dat")
assert lu[2].shape == (49, 50), lu[2].shape
' "$racine/python" "$version"
) || echou "python3-resolution: the module unpacked does not run"

# The manual page, under its name and the tools' names, through man as a
# user reads it and through groff with every warning on.
man1="$racine/paquet/usr/share/man/man1"
gzip -dc "$man1/resolution.1.gz" | cmp - doc/resolution.1
for page in resolution resolution-compare resolution-plot; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man1/$page.1.gz" >"$racine/page" 2>"$racine/avertissements"
    [ ! -s "$racine/avertissements" ] || echou "man -l $page.1.gz: $(cat "$racine/avertissements")"
    grep -q '^RESOLUTION(1)' "$racine/page" || echou "man -l $page.1.gz: no RESOLUTION(1) heading"
done
gzip -dc "$man1/resolution.1.gz" | groff -man -Tutf8 -ww >/dev/null 2>"$racine/avertissements"
[ ! -s "$racine/avertissements" ] || echou "groff: $(cat "$racine/avertissements")"
grep -q '^RESOLUTION-COMPARE$' "$racine/page" || echou "man -l: no RESOLUTION-COMPARE section"
echo "Debian package: $(($(date +%s) - debut)) s"

#!/bin/sh
# The Debian package, made by CPack from the default build: its files,
# owners and modes, its control fields, lintian's verdict (no error, no
# warning; the false positives overridden with their reasons); then
# unpacked into a scratch directory, where the programs it holds run (the
# version, the guide's comparison of the series with the scheme, a
# picture) and write what the build's own programs write; and its manual
# page renders without a warning. Last, the project's addresses given at
# configure time reach the package and resolution-plot. The Python
# module's package, python3-resolution, from the same run: its files and
# fields, its licence, changelog and stubs, lintian's verdict on it as on
# every package made, and its module, unpacked, imported by Debian's
# python3 and giving the values of the program's tables.
. "$(dirname "$0")/../commun.sh"
projet=$PWD
construire_defaut
rm -f build/resolution_*.deb build/python3-resolution_*.deb
cpack --preset deb
version=$(sed -n 's/^project(resolution VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=build/resolution_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { echo "no package $deb" >&2; exit 1; }

echou() { printf '%s\n' "$1" >&2; exit 1; }
racine=$(mktemp -d)
trap 'rm -rf -- "$racine"' EXIT

# The files, as dpkg-deb lists them: mode, owner, name (and link target).
dpkg-deb -c "$deb"
contenu=$(dpkg-deb -c "$deb" | awk '{ l = $1 " " $2 " " $6; if ($7 == "->") l = l " -> " $8; print l }')
attendu="drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/resolution
-rwxr-xr-x root/root ./usr/bin/resolution-compare
-rwxr-xr-x root/root ./usr/bin/resolution-convergence
-rwxr-xr-x root/root ./usr/bin/resolution-plot
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/resolution/
-rw-r--r-- root/root ./usr/share/doc/resolution/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/resolution/copyright
drwxr-xr-x root/root ./usr/share/lintian/
drwxr-xr-x root/root ./usr/share/lintian/overrides/
-rw-r--r-- root/root ./usr/share/lintian/overrides/resolution
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/fr/
drwxr-xr-x root/root ./usr/share/man/fr/man1/
lrwxrwxrwx root/root ./usr/share/man/fr/man1/resolution-compare.1.gz -> resolution.1.gz
lrwxrwxrwx root/root ./usr/share/man/fr/man1/resolution-convergence.1.gz -> resolution.1.gz
lrwxrwxrwx root/root ./usr/share/man/fr/man1/resolution-plot.1.gz -> resolution.1.gz
-rw-r--r-- root/root ./usr/share/man/fr/man1/resolution.1.gz
drwxr-xr-x root/root ./usr/share/man/man1/
lrwxrwxrwx root/root ./usr/share/man/man1/resolution-compare.1.gz -> resolution.1.gz
lrwxrwxrwx root/root ./usr/share/man/man1/resolution-convergence.1.gz -> resolution.1.gz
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
# The project's values (cmake/projet.cmake), not a placeholder.
cache() {
    sed -n "s/^$1:STRING=//p" build/CMakeCache.txt
}
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$(cache RESOLUTION_MAINTAINER)" ] || echou "Maintainer: $(dpkg-deb -f "$deb" Maintainer)"
[ "$(dpkg-deb -f "$deb" Homepage)" = "$(cache RESOLUTION_HOMEPAGE)" ] || echou "Homepage: $(dpkg-deb -f "$deb" Homepage)"
case "$(dpkg-deb -f "$deb" Maintainer) $(dpkg-deb -f "$deb" Homepage)" in
    *example.org* | *example.com*) echou "Maintainer or Homepage is a placeholder" ;;
esac

# lintian on every package the run made, every level shown; an error or a
# warning fails the step.
lintian --version
paquets=$(ls build/*.deb)
[ "$(echo "$paquets" | wc -l)" -ge 1 ] || echou "no package"
for p in $paquets; do
    lintian --display-info --pedantic --display-experimental --show-overrides "$p" >"$racine/lintian" 2>&1 || true
    cat "$racine/lintian"
    ! grep -q '^[EW]: ' "$racine/lintian" || echou "lintian $p: errors or warnings (above)"
    lintian --fail-on error,warning "$p" >/dev/null 2>&1 || echou "lintian --fail-on error,warning $p failed"
done

dpkg-deb -x "$deb" "$racine/paquet"
bin="$racine/paquet/usr/bin"
# The licence's text is LICENSE's; the changelog names this version.
doc="$racine/paquet/usr/share/doc/resolution"
awk 'texte { sub(/^ /, ""); if ($0 == ".") $0 = ""; print } /^License: Expat$/ && vide { texte = 1 } { vide = $0 == "" }' \
    "$doc/copyright" >"$racine/licence"
awk 'blancs >= 2; /^$/ { blancs++ }' LICENSE | cmp - "$racine/licence" || echou "copyright: not LICENSE's text"
gzip -dc "$doc/changelog.gz" | head -n 1 | grep -q "^resolution ($version) " || echou "changelog: no entry for $version"
for f in resolution resolution-compare resolution-convergence; do
    [ "$("$bin/$f" --version | head -n 1)" = "$f $version" ] || echou "$f --version: $("$bin/$f" --version)"
done
[ "$("$bin/resolution-plot" --version | head -n 1)" = "resolution-plot $version" ] ||
    echou "resolution-plot --version: $("$bin/resolution-plot" --version)"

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
drwxr-xr-x root/root ./usr/lib/python3/dist-packages/resolution-stubs/
-rw-r--r-- root/root ./usr/lib/python3/dist-packages/resolution-stubs/__init__.pyi
-rw-r--r-- root/root ./usr/lib/python3/dist-packages/resolution-stubs/py.typed
-rw-r--r-- root/root ./usr/lib/python3/dist-packages/resolution$suffixe
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/python3-resolution/
-rw-r--r-- root/root ./usr/share/doc/python3-resolution/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/python3-resolution/copyright"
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
# Its licence and changelog are the program's; its stubs, the source's.
cmp "$racine/python/usr/share/doc/python3-resolution/copyright" "$doc/copyright" || echou "python3-resolution: not the copyright"
cmp "$racine/python/usr/share/doc/python3-resolution/changelog.gz" "$doc/changelog.gz" || echou "python3-resolution: not the changelog"
cmp "$racine/python/usr/lib/python3/dist-packages/resolution-stubs/__init__.pyi" python/resolution.pyi ||
    echou "python3-resolution: not the module's stubs"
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

# The manual pages, French under man/fr and English under man1, each under
# its name and the tools' names, through man as a user reads it and through
# groff with every warning on; the English page has the French one's
# sections, lists and examples, in the same order; man finds the French one
# under a French locale, the English one otherwise (the tools' names lead
# to resolution.1.gz).
man="$racine/paquet/usr/share/man"
gzip -dc "$man/fr/man1/resolution.1.gz" | cmp - doc/resolution.1
gzip -dc "$man/man1/resolution.1.gz" | cmp - doc/en/resolution.1
for section in fr/man1 man1; do
    for page in resolution resolution-compare resolution-convergence resolution-plot; do
        LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man/$section/$page.1.gz" >"$racine/page" 2>"$racine/avertissements"
        [ ! -s "$racine/avertissements" ] || echou "man -l $section/$page.1.gz: $(cat "$racine/avertissements")"
        grep -q '^RESOLUTION(1)' "$racine/page" || echou "man -l $section/$page.1.gz: no RESOLUTION(1) heading"
    done
    grep -q "^RESOLUTION-COMPARE$" "$racine/page" || echou "man -l $section: no RESOLUTION-COMPARE section"
    gzip -dc "$man/$section/resolution.1.gz" | groff -man -Tutf8 -ww >/dev/null 2>"$racine/avertissements"
    [ ! -s "$racine/avertissements" ] || echou "groff $section: $(cat "$racine/avertissements")"
done
structure() {
    grep -oE '^\.(SH|SS|TP|IP|EX|EE|RS|RE|PP)' "$1"
}
structure doc/resolution.1 >"$racine/structure-fr"
structure doc/en/resolution.1 | cmp -s - "$racine/structure-fr" ||
    echou "doc/en/resolution.1 and doc/resolution.1: not the same sections, lists and examples"
locale -a | grep -qx 'fr_FR.utf8' || echou "no locale fr_FR.UTF-8 (tools/dependances.sh .ci/paquets/plot makes it)"
for outil in resolution resolution-compare resolution-convergence resolution-plot; do
    [ "$(MANPATH="$man" LC_ALL=fr_FR.UTF-8 man -w "$outil")" = "$man/fr/man1/resolution.1.gz" ] ||
        echou "man -w $outil under fr_FR.UTF-8: $(MANPATH="$man" LC_ALL=fr_FR.UTF-8 man -w "$outil" 2>&1)"
    [ "$(MANPATH="$man" LC_ALL=C.UTF-8 man -w "$outil")" = "$man/man1/resolution.1.gz" ] ||
        echou "man -w $outil under C.UTF-8: $(MANPATH="$man" LC_ALL=C.UTF-8 man -w "$outil" 2>&1)"
done
LC_ALL=fr_FR.UTF-8 MANPATH="$man" MANWIDTH=80 man resolution-plot 2>/dev/null | grep -q '^NOM$' || echou "man resolution-plot under fr_FR.UTF-8: not the French page"
LC_ALL=C.UTF-8 MANPATH="$man" MANWIDTH=80 man resolution-plot 2>/dev/null | grep -q '^NAME$' || echou "man resolution-plot under C.UTF-8: not the English page"

# Another maintainer and other addresses, given at configure time, in the
# package's fields, its changelog and copyright, and the --help of
# resolution-plot and of the program.
cmake -S . -B "$racine/ailleurs" -DBUILD_TESTING=OFF -DRESOLUTION_BUG_ADDRESS=bogues@ailleurs.example \
    -DRESOLUTION_HOMEPAGE=https://ailleurs.example/resolution "-DRESOLUTION_MAINTAINER=Quelqu'un d'autre <qa@ailleurs.example>" >/dev/null
grep -qF 'CPACK_DEBIAN_PACKAGE_MAINTAINER "Quelqu'"'"'un d'"'"'autre <qa@ailleurs.example>"' "$racine/ailleurs/CPackConfig.cmake" ||
    echou "RESOLUTION_MAINTAINER does not reach the package"
grep -qF 'CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://ailleurs.example/resolution"' "$racine/ailleurs/CPackConfig.cmake" ||
    echou "RESOLUTION_HOMEPAGE does not reach the package"
grep -qF "Source: https://ailleurs.example/resolution" "$racine/ailleurs/doc/copyright" || echou "copyright: no Source"
grep -qF " -- Quelqu'un d'autre <qa@ailleurs.example>  " "$racine/ailleurs/doc/changelog" || echou "changelog: no maintainer"
cmake --build "$racine/ailleurs" --target resolution resolution-plot -j"$processeurs" >/dev/null
[ "$(LC_ALL=C.UTF-8 "$racine/ailleurs/resolution-plot" --help | tail -n 2)" = "Signalez les problèmes à : <bogues@ailleurs.example>
Page d'accueil de resolution : <https://ailleurs.example/resolution>" ] || echou "resolution-plot --help: not the configured addresses"
[ "$("$racine/ailleurs/resolution-plot" --version | head -n 1)" = "resolution-plot $version" ] || echou "resolution-plot --version"
[ "$(LC_ALL=C.UTF-8 "$racine/ailleurs/resolution" --help | tail -n 2)" = "Signalez les problèmes à : <bogues@ailleurs.example>
Page d'accueil de resolution : <https://ailleurs.example/resolution>" ] || echou "resolution --help: not the configured addresses"
echo "Debian package: $(duree) s"

#!/bin/sh
# Pictures of the result tables, drawn by gnuplot (Debian: gnuplot-nox).
#
#   plot.sh [-o IMAGE] TABLE           colour map of U over (x, t) and a few
#                                      profiles U(x); TABLE.png by default
#   plot.sh [-o IMAGE] TABLE1 TABLE2   both maps side by side and the map of
#                                      TABLE2 - TABLE1 where their points
#                                      coincide; comparaison.png beside
#                                      TABLE1 by default
#   plot.sh --film [-o IMAGE] TABLE [TABLE2]
#                                      animated GIF of the profile U(x) in
#                                      time, both tables' profiles on each
#                                      frame; TABLE.gif or comparaison.gif
#                                      (-o may also come before --film)
#   plot.sh --exacte [-o IMAGE] TABLE  map of the error U - true solution
#                                      and its profiles at a few times;
#                                      TABLE-exacte.png (the true solution
#                                      from resolution-compare --exacte
#                                      --ecarts)
#   plot.sh --help | --version
#
# A table is what the program writes: records "x<TAB>t<TAB>U", each followed
# by an empty line (CR LF line ends, as the Windows build writes them, are
# read alike), x constant over each run of records with the same t values.
# Anything else is refused with a message, before gnuplot runs. Status: 0
# with the image written, 1 on a failure, 2 for a wrong command line.
#
# The messages are in the locale's encoding, as the programs' are: UTF-8
# where `locale charmap` says UTF-8, Latin-1 otherwise; file names are
# written as given. awk and gnuplot run in the C locale, so that the
# numbers read and written never take a decimal comma.
set -eu

# The version, where to report a problem and the home page. The build writes
# the installed copy (build/resolution-plot) with the values it was
# configured with (cmake/projet.cmake); these are the project's own.
version='1.0.0'
adresseRapports='resolution-devel@framalistes.org'
pageAccueil='https://framagit.org/resolution/resolution'

nom=$(basename -- "$0")
largeurSeule=1200
largeurComparaison=1500
hauteur=500
largeurFilm=800
# The film's frames: every time of a table of up to this many, else this
# many evenly spread, the first and the last among them.
imagesFilm=200
# Hundredths of a second per frame: 200 frames last 10 s.
delaiFilm=5
# The scale of the difference map spans -E to +E, E this percentile of the
# gaps |U2 - U1|: a few large gaps (at a boundary, at the first step) do not
# wash out the rest; those beyond E are marked.
centile=99

# The encoding of the messages, and texte TEXT: TEXT, written in UTF-8 in
# this script, in that encoding.
case $(locale charmap 2>/dev/null || :) in
    UTF-8 | utf-8 | UTF8 | utf8) utf8=1 ;;
    *) utf8=0 ;;
esac
texte() {
    if [ "$utf8" -eq 0 ] && latin1=$(printf '%sx' "$1" | iconv -f UTF-8 -t ISO-8859-1 2>/dev/null); then
        printf '%s' "${latin1%x}"
    else
        printf '%s' "$1"
    fi
}

# dire FORMAT [ARGUMENT...]: printf with FORMAT, in UTF-8 here, in the
# locale's encoding; the arguments (file names, text read from a table) as
# they are.
dire() {
    # (x: the command substitution keeps the format's last line ends)
    format=$(texte "$1"; echo x)
    format=${format%x}
    shift
    # shellcheck disable=SC2059 # the format is this script's own text
    printf "$format" "$@"
}

# echec FORMAT [ARGUMENT...]: the failure, on standard error, status 1.
echec() {
    printf '%s : ' "$nom" >&2
    dire "$@" >&2
    printf '\n' >&2
    exit 1
}

# incorrect FORMAT [ARGUMENT...]: a wrong command line, named in one line,
# and where to read more; status 2.
incorrect() {
    {
        printf '%s : ' "$nom"
        dire "$@"
        printf '\n'
        dire "Essayez « %s --help » pour plus d'informations.\n" "$nom"
    } >&2
    exit 2
}

aide() {
    dire "Usage : %s [-o IMAGE] TABLE [TABLE2]
        %s --film [-o FILM] TABLE [TABLE2]
        %s --exacte [-o IMAGE] TABLE
        %s --help | --version
Dessine avec gnuplot une table de résultats de resolution (analytique.dat,
numerique.dat) dans une image PNG à côté d'elle.

Avec une table, TABLE.png (%s × %s) : la carte de U sur (x, t), chaque
case centrée sur son point, et les profils U(x) à quelques instants (le
premier, puis 2, 5, 10, 20, 50 et 100 %% de la durée).
Avec deux tables, comparaison.png (%s × %s) à côté de la première : les
deux cartes côte à côte sur une même échelle de couleurs, et la carte de
l'écart TABLE2 - TABLE1 aux points communs, sur une échelle qui va du bleu
(négatif) au rouge (positif) en passant par le blanc (0). Elle s'étend de
-E à +E, où E est le %se centile de |TABLE2 - TABLE1| : quelques grands
écarts (à un bord, au premier pas) n'effacent pas les autres ; les points
au-delà prennent la couleur du bout de l'échelle et sont marqués d'une
croix, leur nombre et le plus grand écart écrits en titre.

  -o IMAGE   écrit l'image (ou le film) dans IMAGE, qu'elle remplace d'un
             seul coup
  --film     écrit à la place un film GIF animé (%s × %s) du profil U(x) au
             fil du temps, dans TABLE.gif (avec deux tables, comparaison.gif
             à côté de la première) : une image par instant de la table, %s
             au plus, réparties régulièrement du premier au dernier,
             l'instant en titre ; les axes couvrent tous les enregistrements
             des tables et ne bougent pas d'une image à l'autre.
             Avec deux tables, les deux profils sur chaque image, chacun
             nommé par son nom de fichier : les images suivent les instants
             de la première table, la seconde montre son profil au dernier
             de ses instants qui ne dépasse pas celui de l'image (la
             légende donne cet instant s'il diffère), et rien avant son
             premier instant.
  --exacte   dessine à la place, dans TABLE-exacte.png (%s × %s), l'erreur
             de la table contre la solution exacte du problème (que donne
             resolution-compare --exacte --ecarts) : la carte de
             U - exacte, sur l'échelle de l'écart de deux tables (de -E à
             +E, E le %se centile de |U - exacte|, les points au-delà
             marqués d'une croix), et ses profils |U - exacte| sur un axe
             logarithmique au premier instant, au premier pas, puis à 5,
             10, 20, 50 et 100 %% de la durée. Les points hors du domaine
             (x hors de [0, 1]) n'ont pas de case.
  --help     affiche cette aide
  --version  affiche le nom et la version du programme
  --         termine les options (pour une table dont le nom commence par -)

Statut : 0 image ou film écrit, 1 échec (table refusée, gnuplot ou
resolution-compare absent ou en échec, image impossible à écrire), 2 ligne
de commande incorrecte.

Signalez les problèmes à : <%s>
Page d'accueil de resolution : <%s>
" "$nom" "$nom" "$nom" "$nom" "$largeurSeule" "$hauteur" "$largeurComparaison" "$hauteur" "$centile" \
        "$largeurFilm" "$hauteur" "$imagesFilm" "$largeurSeule" "$hauteur" "$centile" "$adresseRapports" "$pageAccueil"
}

versionProgramme() {
    dire "resolution-plot %s
Copyright (C) 2026 the resolution developers
Licence MIT : <https://opensource.org/license/mit>.
Ceci est un logiciel libre. Vous êtes libre de le modifier et de le redistribuer.
Ce logiciel n'est accompagné d'ABSOLUMENT AUCUNE GARANTIE, dans les limites permises par la loi.
" "$version"
}

# --help and --version stand alone: what follows them, or what they follow,
# is one argument too many.
case ${1-} in
    --help | --version)
        [ $# -eq 1 ] || incorrect "argument en trop : %s" "$2"
        if [ "$1" = --help ]; then aide; else versionProgramme; fi
        exit 0
        ;;
esac
# The options, each at most once, in either order; -o takes the next word
# whatever it is; -- ends them.
sortie=""
film=0
exacte=0
choisi=0
while [ $# -ge 1 ]; do
    case $1 in
        --film)
            [ "$film" -eq 0 ] || incorrect "l'option --film est donnée deux fois."
            film=1
            shift
            ;;
        --exacte)
            [ "$exacte" -eq 0 ] || incorrect "l'option --exacte est donnée deux fois."
            exacte=1
            shift
            ;;
        -o)
            [ "$choisi" -eq 0 ] || incorrect "l'option -o est donnée deux fois."
            [ $# -ge 2 ] || incorrect "l'option -o attend un nom de fichier."
            [ -n "$2" ] || incorrect "l'option -o attend un nom de fichier non vide."
            sortie=$2
            choisi=1
            shift 2
            ;;
        --)
            shift
            break
            ;;
        --help | --version) incorrect "argument en trop : %s" "$1" ;;
        -?*) incorrect "option inconnue : %s" "$1" ;;
        *) break ;;
    esac
done
case $# in
    0) incorrect "table attendue." ;;
    1 | 2) ;;
    *) incorrect "argument en trop : %s" "$3" ;;
esac
if [ "$exacte" -eq 1 ]; then
    [ "$film" -eq 0 ] || incorrect "les options --exacte et --film ne vont pas ensemble."
    [ $# -eq 1 ] || incorrect "une seule table avec --exacte ; argument en trop : %s" "$2"
fi

command -v gnuplot >/dev/null 2>&1 ||
    echec "gnuplot introuvable : installez-le (paquet Debian gnuplot-nox)."

tmp=$(mktemp -d "${TMPDIR:-/tmp}/resolution-plot.XXXXXX" 2>/dev/null) ||
    echec "impossible de créer un dossier temporaire dans %s." "${TMPDIR:-/tmp}"
place=""
trap 'rm -rf -- "$tmp"; [ -z "$place" ] || rm -f -- "$place"' EXIT
# Its name goes into gnuplot strings, and through echo.
case $tmp in *"'"* | *\\* | *'
'*) echec "dossier temporaire au nom inutilisable : %s" "$tmp" ;; esac
trap 'exit 1' HUP INT TERM

# trouverComparateur: the tables' reader and the true solution in
# $comparateur, resolution-compare beside this script (installed, or in the
# build directory), else the one on the PATH; looked for once, when the
# first table has been found.
comparateur=""
trouverComparateur() {
    [ -z "$comparateur" ] || return 0
    ici=$(dirname -- "$0")
    if [ -f "$ici/resolution-compare" ] && [ -x "$ici/resolution-compare" ]; then
        comparateur=$ici/resolution-compare
    else
        comparateur=$(command -v resolution-compare 2>/dev/null) ||
            echec "resolution-compare introuvable, ni à côté de %s ni dans le PATH : il lit les tables et donne la solution exacte." "$nom"
    fi
}

# mettreEnPlace FICHIER QUOI: FICHIER, made in $tmp, becomes $sortie. It is
# copied beside $sortie, then renamed over it: $sortie is the previous file
# or the complete new one, whatever fails, even with $tmp on another file
# system (where a plain mv would copy over the previous file).
mettreEnPlace() {
    [ ! -d "$sortie" ] || echec "impossible d'écrire $2 %s : c'est un dossier" "$sortie"
    dossier=$(dirname -- "$sortie")
    case $dossier in -*) dossier=./$dossier ;; esac
    place=$(mktemp "$dossier/.resolution-plot.XXXXXX" 2>/dev/null) ||
        echec "impossible d'écrire $2 %s" "$sortie"
    droits=$(printf '%o' $((0666 & ~$(umask))))
    cp -- "$1" "$place" && chmod "$droits" "$place" && mv -f -- "$place" "$sortie" ||
        echec "impossible d'écrire $2 %s" "$sortie"
    place=""
}

# preparer TABLE N [FRAMES]: checks TABLE and writes in $tmp the cells of
# its map cN.dat ("x t x1 x2 t1 t2 U": the node, the cell around it, half
# way to the next nodes, and U), the profiles pN_K.dat ("x U" at a few
# times) and the gnuplot settings iN.gp; with FRAMES, the film's fN.dat and
# filmN.txt instead of the map (table 1 before table 2). The table is read
# from standard input, so that no name is taken for an option or an
# assignment of awk (serie=1.dat).
preparer() {
    [ -e "$1" ] || echec "table introuvable : %s" "$1"
    [ -f "$1" ] && [ -r "$1" ] || echec "table illisible (pas un fichier lisible) : %s" "$1"
    # The tables' reader says first whether it is a table, and a grid: the
    # verdict every program gives; its message, without its program's name.
    trouverComparateur
    "$comparateur" --verifier -- "$1" >/dev/null 2>"$tmp/verdict" || {
        verdict=$(cat "$tmp/verdict")
        echec '%s' "${verdict#resolution-compare : }"
    }
    rm -f -- "$tmp/message"
    TABLE_MESSAGE="$tmp/message" TABLE_BASE="$tmp/" TABLE_N="$2" TABLE_FILM="${3:-}" LC_ALL=C awk '
        # The reason, for the shell to write: a printf format on the first
        # line, in which the only %s stands for the text of the second line,
        # the field of the table as it is.
        function refuser(format, champ) {
            printf "%s\n%s\n", format, champ > ENVIRON["TABLE_MESSAGE"]
            erreur = 1
            exit 3
        }
        BEGIN {
            nombre = "^[-+]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][-+]?[0-9]+)?$"
            n = ENVIRON["TABLE_N"]; base = ENVIRON["TABLE_BASE"]
            nx = 0; nt = 0; k = 0; r = 0
        }
        # A Windows table: the same lines, with a CR before each LF.
        { sub(/\r$/, "") }
        NF == 0 { next }
        {
            if (NF != 3)
                refuser("ligne " NR " : trois nombres x, t, U attendus, " NF " champs lus")
            for (c = 1; c <= 3; ++c) {
                if ($c ~ /^[-+]?(inf|nan|INF|NAN|Inf|NaN)/)
                    refuser("ligne " NR " : valeur non finie %s, rien à tracer", $c)
                if ($c !~ nombre)
                    refuser("ligne " NR " : \"%s\" n\047est pas un nombre", $c)
            }
            # The fields are numbers from here on: their text is plain
            # ASCII, without a %.
            if (nx == 0 || $1 != x) {
                if (nx > 0) {
                    if (nx == 1) nt = k
                    else if (k != nt) refuser("ligne " NR " : pas une grille (" k " temps pour x = " x ", " nt " pour le premier x)")
                    if (vu[$1]) refuser("ligne " NR " : x = " $1 " revient après d\047autres valeurs")
                }
                vu[$1] = 1; x = $1; nx++; k = 0
            }
            k++
            if (nx == 1) t[k] = $2
            else if (k > nt || $2 != t[k]) refuser("ligne " NR " : pas une grille (t = " $2 " pour x = " x ", attendu " (k > nt ? "la fin des temps" : t[k]) ")")
            if (nx == 1 || $1 < xmin) xmin = $1
            if (nx == 1 || $1 > xmax) xmax = $1
            if (umin == "" || $3 < umin) umin = $3
            if (umax == "" || $3 > umax) umax = $3
            # U of the r-th record, the one of x_i at t_j for r = (i - 1) nt + j
            u[++r] = $3; xs[nx] = $1
        }
        END {
            if (erreur) exit 3
            if (nx == 0) refuser("table vide")
            if (nx == 1) nt = k
            else if (k != nt) refuser("dernière ligne : pas une grille (" k " temps pour x = " x ", " nt " pour le premier x)")
            if (nx < 2 || nt < 2) refuser("table trop petite pour une image : " nx " x " nt " points, 2 x 2 au moins")
            parametres = base "i" n ".gp"
            printf "nx%s = %d; nt%s = %d\n", n, nx, n, nt > parametres
            printf "umin%s = %s; umax%s = %s\n", n, umin, n, umax > parametres
            printf "xmin%s = %s; xmax%s = %s\n", n, xmin, n, xmax > parametres
            if (ENVIRON["TABLE_FILM"] != "") {
                film()
                exit 0
            }
            cellules(parametres)
            # Profiles at a few times, more of them early where U changes fast.
            split("0 0.02 0.05 0.1 0.2 0.5 1", f, " ")
            np = 0; dernier = -1
            for (q = 1; q <= 7; ++q) {
                j = int(f[q] * (nt - 1) + 0.5) + 1
                if (j == dernier) continue
                dernier = j; np++
                profil = base "p" n "_" np ".dat"
                for (i = 1; i <= nx; ++i) print xs[i], u[(i - 1) * nt + j] > profil
                close(profil)
                tp[np] = t[j]
            }
            printf "np%s = %d\n", n, np > parametres
            for (q = 1; q <= np; ++q) printf "tp%s_%d = \"%s\"\n", n, q, tp[q] > parametres
        }
        # bornes(V, N, B): in B[1..N+1] the edges of the cells of the N
        # values V, each half way to its neighbours, the outer ones as far
        # beyond the end values as the next edge is inside them.
        function bornes(v, m, b,    i) {
            for (i = 2; i <= m; ++i) b[i] = (v[i - 1] + v[i]) / 2
            b[1] = v[1] - (b[2] - v[1])
            b[m + 1] = v[m] + (v[m] - b[m])
        }
        # The map: one cell a node, centred on it, so that the colour of a
        # node is where the node is; its frame, the outer edges.
        function cellules(parametres,    cellule, bx, bt, i, j, ligne, colonne) {
            bornes(xs, nx, bx)
            bornes(t, nt, bt)
            # The texts of the edges, once each.
            for (i = 1; i <= nx; ++i) ligne[i] = sprintf("%.17g %.17g", bx[i], bx[i + 1])
            for (j = 1; j <= nt; ++j) colonne[j] = sprintf("%.17g %.17g", bt[j], bt[j + 1])
            cellule = base "c" n ".dat"
            for (i = 1; i <= nx; ++i) {
                for (j = 1; j <= nt; ++j)
                    printf "%s %s %s %s %s\n", xs[i], t[j], ligne[i], colonne[j], u[(i - 1) * nt + j] > cellule
                print "" > cellule
            }
            close(cellule)
            printf "cx1_%s = %.17g; cx2_%s = %.17g; ct1_%s = %.17g; ct2_%s = %.17g\n", n, bx[1], n, bx[nx + 1], n, bt[1], n, bt[nt + 1] > parametres
        }
        # The film: the profiles at the times of the frames, one block each
        # in fN.dat (blocks apart by two empty lines, for the index of
        # gnuplot), and what each frame shows in filmN.txt, one line a
        # frame. The first table chooses the times: all of them up to
        # TABLE_FILM, else that many evenly spread over its records, the
        # first and the last among them; its line is the time. The second
        # shows at each of these times its profile at its latest time not
        # after it: its line is the block and that time, or "-1 -" before
        # its first time.
        function film(    images, q, j, i, b, tau, meilleur, bloc, donnees, choix, premier) {
            donnees = base "f" n ".dat"; choix = base "film" n ".txt"
            if (n == 1) {
                images = ENVIRON["TABLE_FILM"] + 0
                if (images > nt) images = nt
                for (q = 0; q < images; ++q) {
                    j = int(q * (nt - 1) / (images - 1) + 0.5) + 1
                    if (q > 0) print "\n" > donnees
                    for (i = 1; i <= nx; ++i) print xs[i], u[(i - 1) * nt + j] > donnees
                    print t[j] > choix
                }
            } else {
                b = 0
                premier = base "film1.txt"
                while ((getline tau < premier) > 0) {
                    meilleur = 0
                    for (j = 1; j <= nt; ++j)
                        if (t[j] <= tau + 0 && (meilleur == 0 || t[j] > t[meilleur])) meilleur = j
                    if (meilleur == 0) { print -1, "-" > choix; continue }
                    if (!(meilleur in bloc)) {
                        if (b > 0) print "\n" > donnees
                        for (i = 1; i <= nx; ++i) print xs[i], u[(i - 1) * nt + meilleur] > donnees
                        bloc[meilleur] = b++
                    }
                    print bloc[meilleur], t[meilleur] > choix
                }
                close(premier)
            }
            close(donnees); close(choix)
        }
    ' <"$1" || {
        if [ -s "$tmp/message" ]; then
            modele=$(sed -n 1p "$tmp/message")
            case $modele in
                *%s*) echec "%s n'est pas une table de résultats : $modele." "$1" "$(sed -n 2p "$tmp/message")" ;;
                *) echec "%s n'est pas une table de résultats : $modele." "$1" ;;
            esac
        fi
        echec "lecture impossible : %s" "$1"
    }
}

# ecartsExacts TABLE: the error U - true solution over TABLE, which preparer
# has checked, in $tmp: the cells of its map c3.dat (those of c1.dat, the
# error in place of U; none for a record outside the domain), its profiles
# eK.dat ("x |U - exacte|", where it is above 1e-14, the accuracy of the true
# solution: at x = 0 and x = 1 it is 0 but for that) at the first time, the first
# step, then 5 %, 10 %, 20 %, 50 % and 100 % of the time span, and i3.gp:
# the scale of the map and the points beyond it, as for the gap of two
# tables; the profiles drawn (those with a point left) and their times;
# the range of their logarithmic axis, from a tenth of the smallest of
# their medians (or half their smallest value, if that is more) to twice
# their largest value. The true solution is resolution-compare --exacte
# --ecarts's.
ecartsExacts() {
    case $1 in -*) table=./$1 ;; *) table=$1 ;; esac
    "$comparateur" --exacte --ecarts "$table" >"$tmp/exacte.txt" 2>"$tmp/exacte.log" ||
        echec "solution exacte impossible : %s" "$(cat "$tmp/exacte.log")"
    nt=$(sed -n 's/^nx1 = [0-9]*; nt1 = \([0-9]*\)$/\1/p' "$tmp/i1.gp")
    EXACTE="$tmp/exacte.txt" BASE="$tmp/" NT="$nt" CENTILE="$centile" LC_ALL=C awk "$awkEchelle"'
        BEGIN {
            base = ENVIRON["BASE"]; exacte = ENVIRON["EXACTE"]; nt = ENVIRON["NT"] + 0
            # Its header line.
            getline ligne < exacte
            # The times of the profiles, by their index among the times.
            split("0.05 0.1 0.2 0.5 1", f, " ")
            np = 0
            profil[1] = ++np; profil[2] = ++np; dernier = 2
            for (q = 1; q <= 5; ++q) {
                instant = int(f[q] * (nt - 1) + 0.5) + 1
                if (instant > dernier) { profil[instant] = ++np; dernier = instant }
            }
            # j: the index of the record among the times of its x.
            j = 0
        }
        NF == 0 { if (ecrit) { print ""; ecrit = 0 }; j = 0; next }
        {
            # The records of the true solution come in the order of the
            # cells: the same x and t, one for one.
            if ((getline ligne < exacte) <= 0 || split(ligne, c, " ") != 4 || c[1] != $1 || c[2] != $2) {
                erreur = 1
                exit 3
            }
            ++j
            if (c[4] == "-") { ++hors; next }
            d = c[3] - c[4]
            printf "%s %s %s %s %s %s %.17g\n", $1, $2, $3, $4, $5, $6, d
            ecrit = 1
            e = d < 0 ? -d : d
            a[++n] = e
            if (j in profil) {
                q = profil[j]; tp[q] = $2
                if (e > 1e-14) {
                    print $1, e > (base "e" q ".dat")
                    valeurs[q, ++nv[q]] = e
                }
            }
        }
        END {
            if (erreur) exit 3
            sortie = base "i3.gp"
            echelleDesEcarts(a, n, ENVIRON["CENTILE"])
            printf "necarts = %d; hors = %d; echelle = %.17g; ecartMax = %.17g; audela = %d\n", n, hors, echelle, maximum, audela > sortie
            liste = ""; bas = -1; plusPetit = -1; haut = 0
            for (q = 1; q <= np; ++q) {
                if (nv[q] == 0) continue
                close(base "e" q ".dat")
                liste = liste (liste == "" ? "" : " ") q
                printf "tp3_%d = \"%s\"\n", q, tp[q] > sortie
                for (k = 1; k <= nv[q]; ++k) {
                    b[k] = valeurs[q, k]
                    if (b[k] > haut) haut = b[k]
                    if (plusPetit < 0 || b[k] < plusPetit) plusPetit = b[k]
                }
                mediane = selection(b, nv[q], int((nv[q] + 1) / 2))
                if (bas < 0 || mediane / 10 < bas) bas = mediane / 10
            }
            if (liste != "") {
                if (plusPetit / 2 > bas) bas = plusPetit / 2
                haut *= 2
                if (bas >= haut / 100) bas = haut / 100
            }
            printf "profils3 = \"%s\"; bas3 = %.17g; haut3 = %.17g\n", liste, bas, haut > sortie
        }
    ' "$tmp/c1.dat" >"$tmp/c3.dat" ||
        echec "calcul de l'écart à la solution exacte impossible."
}

# guillemets TEXT: TEXT for a single-quoted gnuplot string, on one line.
guillemets() {
    printf '%s' "$1" | LC_ALL=C tr '\000-\037' '?' | LC_ALL=C sed "s/'/''/g"
}

# titre TABLE: the method the name tells, else the file name, quoted as
# guillemets does.
titre() {
    b=$(basename -- "$1")
    case $b in
        *analytique*) t="Résolution analytique (série)" ;;
        *numerique*) t="Résolution numérique (Crank-Nicolson)" ;;
        *) t=$b ;;
    esac
    guillemets "$t"
}

# The colour scale of U: viridis, sampled at 11 points. Its lightness grows
# steadily from dark violet through blue and green to yellow, so that equal
# steps of U look like equal steps of colour and the map reads the same in
# grey; a rainbow shows bands where U changes evenly.
viridis="0 '#440154', 1 '#482576', 2 '#414487', 3 '#35608D', 4 '#2A788E', 5 '#21908C', \
6 '#22A884', 7 '#43BF71', 8 '#7AD151', 9 '#BBDF27', 10 '#FDE725'"
# The scale of a signed gap: blue below 0, white at 0, red above, each side
# darker as the gap grows (ColorBrewer's RdBu, which reads with every common
# colour blindness).
divergente="-5 '#053061', -4 '#2166AC', -3 '#4393C3', -2 '#92C5DE', -1 '#D1E5F0', 0 '#F7F7F7', \
1 '#FDDBC7', 2 '#F4A582', 3 '#D6604D', 4 '#B2182B', 5 '#67001F'"
# The profiles, from the first time to the last: distinct colours on white
# (Okabe and Ito's, without their yellow), the first black, each far from
# the next one's.
couleursProfils="#000000 #E69F00 #0072B2 #D55E00 #009E73 #56B4E9 #CC79A7"

# The awk functions of the signed maps (the gap of two tables, the error
# against the true solution): the scale of the gaps |d| and the points
# beyond it.
awkEchelle='
    # selection(A, N, K): the K-th smallest of A[1..N] (Hoare), A
    # reordered.
    function selection(a, n, k,    g, d, p, i, j, e) {
        g = 1; d = n
        while (g < d) {
            p = a[int((g + d) / 2)]; i = g; j = d
            while (i <= j) {
                while (a[i] < p) i++
                while (a[j] > p) j--
                if (i <= j) { e = a[i]; a[i] = a[j]; a[j] = e; i++; j-- }
            }
            if (k <= j) d = j
            else if (k >= i) g = i
            else break
        }
        return a[k]
    }
    # echelleDesEcarts(A, N, CENTILE): of the gaps A[1..N] (A reordered),
    # maximum, the largest; echelle, the CENTILE-th percentile (the
    # smallest value that many hundredths of the gaps do not exceed);
    # audela, how many lie beyond it.
    function echelleDesEcarts(a, n, centile,    i, rang) {
        maximum = 0
        for (i = 1; i <= n; ++i) if (a[i] > maximum) maximum = a[i]
        rang = int(centile * n / 100)
        if (rang * 100 < centile * n) rang++
        echelle = n > 0 ? selection(a, n, rang) : 0
        # All the gaps but a hundredth at 0: the scale of the others;
        # no gap at all: any scale, the map is white.
        if (echelle == 0) echelle = maximum > 0 ? maximum : 1
        audela = 0
        for (i = 1; i <= n; ++i) if (a[i] > echelle) audela++
    }
'

# The layout, in pixels of the picture: the frames of the plots, and the
# colour bars at their right. Each panel has room at its left for its tick
# labels and its axis label, and the bars for theirs.
entete() {
    cat <<EOF
set encoding utf8
set terminal pngcairo size $1,$hauteur font 'Sans,10'
set output '$tmp/image.png'
L = $1.0; H = $hauteur.0
bas = 62 / H; haut = 1 - 58 / H; hauteurCadre = haut - bas
# cadre(G, D): the frame of the next plot, from pixel G to pixel D.
cadre(g, d) = sprintf('set lmargin at screen %.6f; set rmargin at screen %.6f; set bmargin at screen %.6f; set tmargin at screen %.6f', g / L, d / L, bas, haut)
# barre(G): a colour bar 16 pixels wide from pixel G.
barre(g) = sprintf('set colorbox user origin screen %.6f, screen %.6f size screen %.6f, screen %.6f', g / L, bas, 16 / L, haut - bas)
set tics out nomirror
set format x '%g'; set format y '%g'; set format cb '%g'
set style fill solid 1.0 noborder
EOF
}

# carte CELLS G D [MORE]: the gnuplot text of the colour map of the cells
# of $tmp/CELLS.dat in the frame from pixel G to pixel D, on the x range
# [X1:X2] and the t range [T1:T2], its title and its colour bar already
# set; MORE is drawn over it. Each cell reaches 0.6 pixel beyond its edges,
# under the next one: two cells side by side leave no light seam between
# them.
carte() {
    cat <<EOF
eval cadre($2, $3)
set xlabel 'x'
set ylabel 't'
set xrange [X1:X2]
set yrange [T1:T2]
ex = 0.6 * (X2 - X1) / ($3 - $2); et = 0.6 * (T2 - T1) / (hauteurCadre * H)
plot '$tmp/$1.dat' using 1:2:(\$3 - ex):(\$4 + ex):(\$5 - et):(\$6 + et):7 with boxxyerror fillcolor palette notitle${4:-}
EOF
}

# film TABLE [TABLE2]: checks the tables and writes $tmp/trace.gp, the film
# (image.gif): one frame per time that the first table's film1.txt lists, on
# axes fixed over every record of the tables.
film() {
    preparer "$1" 1 "$imagesFilm"
    [ $# -eq 1 ] || preparer "$2" 2 "$imagesFilm"
    {
        cat <<EOF
set encoding utf8
set terminal gif animate delay $delaiFilm loop 0 size $largeurFilm,$hauteur font 'Sans,10'
set output '$tmp/image.gif'
load '$tmp/i1.gp'
EOF
        if [ $# -eq 2 ]; then
            echo "load '$tmp/i2.gp'"
            echo "xmin = xmin1 < xmin2 ? xmin1 : xmin2; xmax = xmax1 > xmax2 ? xmax1 : xmax2"
            echo "umin = umin1 < umin2 ? umin1 : umin2; umax = umax1 > umax2 ? umax1 : umax2"
        else
            echo "xmin = xmin1; xmax = xmax1; umin = umin1; umax = umax1"
        fi
        cat <<EOF
# A margin of 5 % above and below U, one of 1 around a constant U.
marge = umax > umin ? 0.05 * (umax - umin) : 1
set xrange [xmin:xmax]
set yrange [umin - marge:umax + marge]
set xlabel 'x'
set ylabel 'U'
set grid
set key horizontal tmargin center
EOF
        # Each table by its file name in the key; by the whole path as given
        # where both have the same file name.
        cle1=$(basename -- "$1")
        cle2=""
        if [ $# -eq 2 ]; then
            cle2=$(basename -- "$2")
            [ "$cle1" != "$cle2" ] || { cle1=$1; cle2=$2; }
        fi
        FILM_BASE="$tmp/" FILM_TABLES=$# FILM_CLE1=$(guillemets "$cle1") FILM_CLE2=$(guillemets "$cle2") LC_ALL=C awk '
            BEGIN {
                base = ENVIRON["FILM_BASE"]; deux = ENVIRON["FILM_TABLES"] == 2
                # With two tables the first is a wide light band and the
                # second a narrow dark line over it: where the profiles
                # agree, both still show.
                courbe1 = deux ? " using 1:2 with lines lw 6 lc rgb \047#E69F00\047" : " using 1:2 with lines lw 2 lc rgb \047#0072B2\047"
                courbe2 = " using 1:2 with lines lw 2 lc rgb \047#0072B2\047"
                premier = base "film1.txt"; second = base "film2.txt"
                while ((getline tau < premier) > 0) {
                    printf "set title \047t = %s\047\n", tau
                    printf "plot \047%sf1.dat\047 index %d%s title \047%s\047 noenhanced", base, q, courbe1, ENVIRON["FILM_CLE1"]
                    if (deux && (getline ligne < second) > 0) {
                        split(ligne, c, " ")
                        if (c[1] >= 0) {
                            printf ", \047%sf2.dat\047 index %d%s title \047%s", base, c[1], courbe2, ENVIRON["FILM_CLE2"]
                            if (c[2] + 0 != tau + 0) printf " (t = %s)", c[2]
                            printf "\047 noenhanced"
                        }
                    }
                    print ""
                    q++
                }
            }
        ' || echec "préparation du film impossible."
    } >"$tmp/trace.gp"
}

# What gnuplot makes in $tmp, and the words of the messages: the picture by
# default, the film with --film.
image=image.png
quoi="l'image"
rien="d'image"
fait="Image créée"
if [ "$film" -eq 1 ]; then
    if [ $# -eq 1 ]; then
        [ -n "$sortie" ] || sortie=${1%.dat}.gif
    else
        [ -n "$sortie" ] || sortie=$(dirname -- "$1")/comparaison.gif
    fi
    film "$@"
    image=image.gif
    quoi="le film"
    rien="de film"
    fait="Film créé"
elif [ "$exacte" -eq 1 ]; then
    preparer "$1" 1
    [ -n "$sortie" ] || sortie=${1%.dat}-exacte.png
    ecartsExacts "$1"
    {
        entete "$largeurSeule"
        echo "load '$tmp/i1.gp'; load '$tmp/i3.gp'"
        echo "set multiplot"
        echo "X1 = cx1_1; X2 = cx2_1; T1 = ct1_1; T2 = ct2_1"
        # The map of the error, on the scale of the gap of two tables.
        cat <<EOF
set title sprintf('%s : U - solution exacte', '$(titre "$1")') . \
    (hors > 0 ? sprintf(' (%d points hors du domaine)', hors) : '') . \
    sprintf("\néchelle ±%.3g (%s %% des points), × au-delà : %d, jusqu'à %.3g", echelle, '$centile', audela, ecartMax) noenhanced
if (necarts >= 1) {
    set palette defined ($divergente)
    set cbrange [-echelle:echelle]
    eval barre(488); set cblabel 'U - exacte'
EOF
        carte c3 72 472 ", '' using 1:(abs(\$7) > echelle ? \$2 : NaN) with points pt 2 ps 0.8 lw 1.5 lc rgb 'white' notitle"
        # Its profiles, on a logarithmic axis: the first steps' error and
        # the last time's, orders of magnitude apart, both read.
        cat <<EOF
} else {
    unset colorbox
    set label 1 'aucun point dans le domaine' at graph 0.5, graph 0.5 center
    eval cadre(72, 472)
    plot [0:1][0:1] NaN notitle
    unset label 1
}
unset colorbox
set title '|U - solution exacte| à quelques instants'
set xlabel 'x'
set ylabel '|U - exacte|'
set xrange [xmin1:xmax1]
set key outside right top
set grid
eval cadre(700, 1060)
if (strlen(profils3) > 0) {
    set logscale y
    set yrange [bas3:haut3]
    set format y '%.0e'
    couleurs = '$couleursProfils'
    plot for [k=1:words(profils3)] sprintf('$tmp/e%s.dat', word(profils3, k)) using 1:2 with lines lw 2 \
        lc rgb word(couleurs, k) title sprintf('t = %s', value('tp3_' . word(profils3, k)))
} else {
    set label 1 'écart nul à ces instants' at graph 0.5, graph 0.5 center
    plot [xmin1:xmax1][0:1] NaN notitle
}
unset multiplot
EOF
    } >"$tmp/trace.gp"
elif [ $# -eq 1 ]; then
    preparer "$1" 1
    [ -n "$sortie" ] || sortie=${1%.dat}.png
    {
        entete "$largeurSeule"
        echo "load '$tmp/i1.gp'"
        echo "set palette defined ($viridis)"
        echo "if (umin1 < umax1) { set cbrange [umin1:umax1] }"
        echo "set multiplot"
        echo "X1 = cx1_1; X2 = cx2_1; T1 = ct1_1; T2 = ct2_1"
        echo "eval barre(488); set cblabel 'U'"
        printf "set title '%s' noenhanced\n" "$(titre "$1")"
        carte c1 72 472
        # The profiles, on a U axis with a margin of 5 % above and below:
        # no profile lies on the frame.
        cat <<EOF
unset colorbox
set title 'Profils U(x)'
set xlabel 'x'
set ylabel 'U'
set xrange [xmin1:xmax1]
marge = umax1 > umin1 ? 0.05 * (umax1 - umin1) : 1
set yrange [umin1 - marge:umax1 + marge]
set key outside right top
set grid
eval cadre(670, 1040)
couleurs = '$couleursProfils'
plot for [q=1:np1] sprintf('$tmp/p1_%d.dat', q) using 1:2 with lines lw 2 lc rgb word(couleurs, q) \\
    title sprintf('t = %s', value(sprintf('tp1_%d', q)))
unset multiplot
EOF
    } >"$tmp/trace.gp"
else
    preparer "$1" 1
    preparer "$2" 2
    [ -n "$sortie" ] || sortie=$(dirname -- "$1")/comparaison.png
    # The gap U2 - U1 where both tables have a record at the same (x, t),
    # as the program spells them, in the cell of table 1 around that point;
    # the scale of the gaps, the centile-th percentile of |U2 - U1| (the
    # smallest value that many hundredths of the gaps do not exceed), and
    # how many gaps and how far lie beyond it.
    COMMUN="$tmp/i3.gp" CENTILE="$centile" LC_ALL=C awk "$awkEchelle"'
        NR == FNR { if (NF == 7) u[$1, $2] = $7; next }
        NF == 0 { if (ecrit) { print ""; ecrit = 0 }; next }
        ($1, $2) in u {
            d = u[$1, $2] - $7
            printf "%s %s %s %s %s %s %.17g\n", $1, $2, $3, $4, $5, $6, d
            ecrit = 1
            a[++n] = d < 0 ? -d : d
        }
        END {
            echelleDesEcarts(a, n, ENVIRON["CENTILE"])
            printf "ncommun = %d; echelle = %.17g; ecartMax = %.17g; audela = %d\n", n, echelle, maximum, audela > ENVIRON["COMMUN"]
        }
    ' "$tmp/c2.dat" "$tmp/c1.dat" >"$tmp/c3.dat" ||
        echec "calcul de l'écart impossible."
    {
        entete "$largeurComparaison"
        echo "load '$tmp/i1.gp'; load '$tmp/i2.gp'; load '$tmp/i3.gp'"
        # One colour scale for both maps, so that equal colours are equal U;
        # its bar, right of the second map, serves both.
        echo "umin = umin1 < umin2 ? umin1 : umin2; umax = umax1 > umax2 ? umax1 : umax2"
        echo "set palette defined ($viridis)"
        echo "if (umin < umax) { set cbrange [umin:umax] }"
        # The three maps on the same axes, which cover both tables.
        echo "X1 = cx1_1 < cx1_2 ? cx1_1 : cx1_2; X2 = cx2_1 > cx2_2 ? cx2_1 : cx2_2"
        echo "T1 = ct1_1 < ct1_2 ? ct1_1 : ct1_2; T2 = ct2_1 > ct2_2 ? ct2_1 : ct2_2"
        echo "set multiplot"
        echo "unset colorbox"
        printf "set title '%s' noenhanced\n" "$(titre "$1")"
        carte c1 72 402
        echo "eval barre(866); set cblabel 'U'"
        printf "set title '%s' noenhanced\n" "$(titre "$2")"
        carte c2 522 852
        cat <<EOF
if (ncommun >= 1) {
    set title sprintf("Écart : table 2 - table 1, aux points communs\néchelle ±%.3g (%s %% des points), × au-delà : %d, jusqu'à %.3g", echelle, '$centile', audela, ecartMax) noenhanced
    set palette defined ($divergente)
    set cbrange [-echelle:echelle]
    eval barre(1376); set cblabel 'écart'
EOF
        carte c3 1032 1362 ", '' using 1:(abs(\$7) > echelle ? \$2 : NaN) with points pt 2 ps 0.8 lw 1.5 lc rgb 'white' notitle"
        cat <<EOF
} else {
    set title 'Écart : table 2 - table 1'
    unset colorbox
    set label 1 'aucun point commun' at graph 0.5, graph 0.5 center
    plot [0:1][0:1] NaN notitle
}
unset multiplot
EOF
    } >"$tmp/trace.gp"
fi

LC_ALL=C gnuplot "$tmp/trace.gp" >"$tmp/gnuplot.log" 2>&1 ||
    echec "gnuplot a échoué : %s" "$(cat "$tmp/gnuplot.log")"
[ -s "$tmp/$image" ] || echec "gnuplot n'a pas produit $rien."
mettreEnPlace "$tmp/$image" "$quoi"
dire "$fait dans le fichier %s\n" "$sortie"

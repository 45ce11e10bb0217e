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
#
# A table is what the program writes: records "x<TAB>t<TAB>U", each followed
# by an empty line, x constant over each run of records with the same t
# values. Anything else is refused with a message, before gnuplot runs.
# Status: 0 with the image written, 1 on a failure, 2 for a wrong command.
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

usage() {
    cat <<EOF
Usage : $nom [-o IMAGE] TABLE [TABLE2]
        $nom --film [-o IMAGE] TABLE [TABLE2]
Image PNG d'une table de resultats (analytique.dat, numerique.dat) :
carte de U sur (x, t) et profils U(x) a quelques instants, dans TABLE.png.
Avec deux tables : les deux cartes cote a cote et leur difference aux
points communs, dans comparaison.png a cote de la premiere table.
  -o IMAGE   ecrit l'image dans IMAGE
  --film     film GIF anime ($largeurFilm x $hauteur) du profil U(x) au fil du temps,
             dans TABLE.gif (avec deux tables, comparaison.gif a cote de
             la premiere) : une image par instant de la table, $imagesFilm au
             plus, reparties regulierement du premier au dernier, l'instant
             en titre ; les axes couvrent tous les enregistrements des
             tables et ne bougent pas d'une image a l'autre.
             Avec deux tables, les deux profils sur chaque image, chacun
             nomme par son nom de fichier : les images suivent les instants
             de la premiere table, la seconde montre son profil au dernier
             de ses instants qui ne depasse pas celui de l'image (la
             legende donne cet instant s'il differe), et rien avant son
             premier instant.
EOF
}

echec() {
    printf '%s : %s\n' "$nom" "$1" >&2
    exit 1
}

sortie=""
film=0
if [ $# -ge 1 ] && [ "$1" = "--help" ]; then
    usage
    exit 0
fi
# The options, each at most once, in either order; -o takes the next word
# whatever it is.
choisi=0
while [ $# -ge 1 ]; do
    case $1 in
        --film)
            [ "$film" -eq 0 ] || { usage >&2; exit 2; }
            film=1
            shift
            ;;
        -o)
            [ $# -ge 2 ] && [ "$choisi" -eq 0 ] || { usage >&2; exit 2; }
            sortie=$2
            choisi=1
            shift 2
            ;;
        *) break ;;
    esac
done
case $# in
    1 | 2) ;;
    *) usage >&2; exit 2 ;;
esac
case $1 in
    -*) usage >&2; exit 2 ;;
esac

command -v gnuplot >/dev/null 2>&1 ||
    echec "gnuplot introuvable : installez-le (paquet Debian gnuplot-nox)."

tmp=$(mktemp -d "${TMPDIR:-/tmp}/resolution-plot.XXXXXX") || echec "pas de dossier temporaire."
place=""
trap 'rm -rf -- "$tmp"; [ -z "$place" ] || rm -f -- "$place"' EXIT
# Its name goes into gnuplot strings.
case $tmp in *"'"* | *'
'*) echec "dossier temporaire au nom inutilisable : $tmp" ;; esac
trap 'exit 1' HUP INT TERM

# mettreEnPlace FICHIER QUOI: FICHIER, made in $tmp, becomes $sortie. It is
# copied beside $sortie, then renamed over it: $sortie is the previous file
# or the complete new one, whatever fails, even with $tmp on another file
# system (where a plain mv would copy over the previous file).
mettreEnPlace() {
    [ ! -d "$sortie" ] || echec "impossible d'ecrire $2 $sortie : c'est un dossier"
    dossier=$(dirname -- "$sortie")
    case $dossier in -*) dossier=./$dossier ;; esac
    place=$(mktemp "$dossier/.resolution-plot.XXXXXX" 2>/dev/null) ||
        echec "impossible d'ecrire $2 $sortie"
    droits=$(printf '%o' $((0666 & ~$(umask))))
    cp -- "$1" "$place" && chmod "$droits" "$place" && mv -f -- "$place" "$sortie" ||
        echec "impossible d'ecrire $2 $sortie"
    place=""
}

# preparer TABLE N [FRAMES]: checks TABLE and writes in $tmp the grid gN.dat
# ("x t U" lines, an empty line between runs of constant x), the profiles
# pN_K.dat ("x U" at a few times) and the gnuplot settings iN.gp; with
# FRAMES, the film's fN.dat and filmN.txt too (table 1 before table 2).
preparer() {
    [ -e "$1" ] || echec "table introuvable : $1"
    [ -f "$1" ] && [ -r "$1" ] || echec "table illisible (pas un fichier lisible) : $1"
    TABLE_MESSAGE="$tmp/message" TABLE_BASE="$tmp/" TABLE_N="$2" TABLE_FILM="${3:-}" awk '
        function refuser(texte) {
            printf "%s", texte > ENVIRON["TABLE_MESSAGE"]
            erreur = 1
            exit 3
        }
        BEGIN {
            nombre = "^[-+]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][-+]?[0-9]+)?$"
            n = ENVIRON["TABLE_N"]; base = ENVIRON["TABLE_BASE"]
            grille = base "g" n ".dat"
            nx = 0; nt = 0; k = 0
        }
        NF == 0 { next }
        {
            if (NF != 3)
                refuser("ligne " NR " : trois nombres x, t, U attendus, " NF " champs lus")
            for (c = 1; c <= 3; ++c) {
                if ($c ~ /^[-+]?(inf|nan|INF|NAN|Inf|NaN)/)
                    refuser("ligne " NR " : valeur non finie " $c ", rien a tracer")
                if ($c !~ nombre)
                    refuser("ligne " NR " : \"" $c "\" n\047est pas un nombre")
            }
            if (nx == 0 || $1 != x) {
                if (nx > 0) {
                    if (nx == 1) nt = k
                    else if (k != nt) refuser("ligne " NR " : pas une grille (" k " temps pour x = " x ", " nt " pour le premier x)")
                    if (vu[$1]) refuser("ligne " NR " : x = " $1 " revient apres d\047autres valeurs")
                    print "" > grille
                }
                vu[$1] = 1; x = $1; nx++; k = 0
            }
            k++
            if (nx == 1) t[k] = $2
            else if (k > nt || $2 != t[k]) refuser("ligne " NR " : pas une grille (t = " $2 " pour x = " x ", attendu " (k > nt ? "la fin des temps" : t[k]) ")")
            if (nx == 1 || $1 < xmin) xmin = $1
            if (nx == 1 || $1 > xmax) xmax = $1
            if (NR == 1 || umin == "" || $3 < umin) umin = $3
            if (NR == 1 || umax == "" || $3 > umax) umax = $3
            print $1, $2, $3 > grille
            u[nx, k] = $3; xs[nx] = $1
        }
        END {
            if (erreur) exit 3
            if (nx == 0) refuser("table vide")
            if (nx == 1) nt = k
            else if (k != nt) refuser("derniere ligne : pas une grille (" k " temps pour x = " x ", " nt " pour le premier x)")
            if (nx < 2 || nt < 2) refuser("table trop petite pour une image : " nx " x " nt " points, 2 x 2 au moins")
            close(grille)
            # Profiles at a few times, more of them early where U changes fast.
            split("0 0.02 0.05 0.1 0.2 0.5 1", f, " ")
            np = 0; dernier = -1
            for (q = 1; q <= 7; ++q) {
                j = int(f[q] * (nt - 1) + 0.5) + 1
                if (j == dernier) continue
                dernier = j; np++
                profil = base "p" n "_" np ".dat"
                for (i = 1; i <= nx; ++i) print xs[i], u[i, j] > profil
                close(profil)
                tp[np] = t[j]
            }
            parametres = base "i" n ".gp"
            printf "nx%s = %d; nt%s = %d; np%s = %d\n", n, nx, n, nt, n, np > parametres
            printf "umin%s = %s; umax%s = %s\n", n, umin, n, umax > parametres
            for (q = 1; q <= np; ++q) printf "tp%s_%d = \"%s\"\n", n, q, tp[q] > parametres
            if (ENVIRON["TABLE_FILM"] != "") film(parametres)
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
        function film(parametres,    images, q, j, i, b, tau, meilleur, bloc, donnees, choix) {
            printf "xmin%s = %s; xmax%s = %s\n", n, xmin, n, xmax > parametres
            donnees = base "f" n ".dat"; choix = base "film" n ".txt"
            if (n == 1) {
                images = ENVIRON["TABLE_FILM"] + 0
                if (images > nt) images = nt
                for (q = 0; q < images; ++q) {
                    j = int(q * (nt - 1) / (images - 1) + 0.5) + 1
                    if (q > 0) print "\n" > donnees
                    for (i = 1; i <= nx; ++i) print xs[i], u[i, j] > donnees
                    print t[j] > choix
                }
            } else {
                b = 0
                while ((getline tau < (base "film1.txt")) > 0) {
                    meilleur = 0
                    for (j = 1; j <= nt; ++j)
                        if (t[j] <= tau + 0 && (meilleur == 0 || t[j] > t[meilleur])) meilleur = j
                    if (meilleur == 0) { print -1, "-" > choix; continue }
                    if (!(meilleur in bloc)) {
                        if (b > 0) print "\n" > donnees
                        for (i = 1; i <= nx; ++i) print xs[i], u[i, meilleur] > donnees
                        bloc[meilleur] = b++
                    }
                    print bloc[meilleur], t[meilleur] > choix
                }
                close(base "film1.txt")
            }
            close(donnees); close(choix)
        }
    ' "$1" || {
        [ -s "$tmp/message" ] && echec "$1 n'est pas une table de resultats : $(cat "$tmp/message")."
        echec "lecture impossible : $1"
    }
}

# guillemets TEXT: TEXT for a single-quoted gnuplot string, on one line.
guillemets() {
    printf '%s' "$1" | tr '\000-\037' '?' | sed "s/'/''/g"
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

# The gnuplot text of a colour map of grid N.
carte() {
    cat <<EOF
set title '$2' noenhanced
set xlabel 'x'
set ylabel 't'
set cblabel '$3'
splot '$tmp/g$1.dat' using 1:2:3 with pm3d notitle
EOF
}

# The colour scale: viridis, sampled at 11 points. Its lightness grows
# steadily from dark violet through blue and green to yellow, so that equal
# steps of U look like equal steps of colour and the map reads the same in
# grey; a rainbow shows bands where U changes evenly.
viridis="0 '#440154', 1 '#482576', 2 '#414487', 3 '#35608D', 4 '#2A788E', 5 '#21908C', \
6 '#22A884', 7 '#43BF71', 8 '#7AD151', 9 '#BBDF27', 10 '#FDE725'"

entete() {
    cat <<EOF
set encoding utf8
set terminal pngcairo size $1,$hauteur font 'Sans,10'
set output '$tmp/image.png'
set palette defined ($viridis)
set view map
set pm3d map corners2color c1
set tics out
set autoscale xfix
set autoscale yfix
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
        FILM_BASE="$tmp/" FILM_TABLES=$# FILM_CLE1=$(guillemets "$cle1") FILM_CLE2=$(guillemets "$cle2") awk '
            BEGIN {
                base = ENVIRON["FILM_BASE"]; deux = ENVIRON["FILM_TABLES"] == 2
                courbe = " using 1:2 with lines lw 2 lc rgb "
                while ((getline tau < (base "film1.txt")) > 0) {
                    printf "set title \047t = %s\047\n", tau
                    printf "plot \047%sf1.dat\047 index %d%s\047#414487\047 title \047%s\047 noenhanced", base, q, courbe, ENVIRON["FILM_CLE1"]
                    if (deux && (getline ligne < (base "film2.txt")) > 0) {
                        split(ligne, c, " ")
                        if (c[1] >= 0) {
                            printf ", \047%sf2.dat\047 index %d%s\047#22A884\047 title \047%s", base, c[1], courbe, ENVIRON["FILM_CLE2"]
                            if (c[2] + 0 != tau + 0) printf " (t = %s)", c[2]
                            printf "\047 noenhanced"
                        }
                    }
                    print ""
                    q++
                }
            }
        ' || echec "preparation du film impossible."
    } >"$tmp/trace.gp"
}

# What gnuplot makes in $tmp, and its words in the messages: the picture by
# default, the film with --film.
image=image.png
quoi="l'image"
rien="d'image"
fait="Image creee"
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
    fait="Film cree"
elif [ $# -eq 1 ]; then
    preparer "$1" 1
    [ -n "$sortie" ] || sortie=${1%.dat}.png
    {
        entete "$largeurSeule"
        echo "load '$tmp/i1.gp'"
        echo "set multiplot layout 1,2"
        carte 1 "$(titre "$1")" "U"
        cat <<EOF
unset view
unset pm3d
set title 'Profils U(x)'
set xlabel 'x'
set ylabel 'U'
set key outside right
set grid
plot for [q=1:np1] sprintf('$tmp/p1_%d.dat', q) using 1:2 with lines lw 2 title sprintf('t = %s', value(sprintf('tp1_%d', q)))
unset multiplot
EOF
    } >"$tmp/trace.gp"
else
    preparer "$1" 1
    preparer "$2" 2
    [ -n "$sortie" ] || sortie=$(dirname -- "$1")/comparaison.png
    # The difference where both tables have a record at the same (x, t),
    # as the program spells them.
    COMMUN="$tmp/i3.gp" awk '
        NR == FNR { if (NF == 3) u[$1, $2] = $3; next }
        NF == 0 { if (ecrit) { print ""; ecrit = 0 }; next }
        ($1, $2) in u { print $1, $2, $3 - u[$1, $2]; ecrit = 1; compte++ }
        END { printf "ncommun = %d\n", compte > ENVIRON["COMMUN"] }
    ' "$tmp/g1.dat" "$tmp/g2.dat" >"$tmp/g3.dat" ||
        echec "calcul de la difference impossible."
    {
        entete "$largeurComparaison"
        echo "load '$tmp/i1.gp'; load '$tmp/i2.gp'; load '$tmp/i3.gp'"
        # One colour scale for both maps, so that equal colours are equal U.
        echo "umin = umin1 < umin2 ? umin1 : umin2; umax = umax1 > umax2 ? umax1 : umax2"
        echo "if (umin < umax) { set cbrange [umin:umax] }"
        echo "set multiplot layout 1,3"
        carte 1 "$(titre "$1")" "U"
        carte 2 "$(titre "$2")" "U"
        cat <<EOF
if (ncommun >= 4) {
    set title 'Différence : table 2 - table 1, aux points communs'
    set autoscale cb
    set cblabel 'écart'
    splot '$tmp/g3.dat' using 1:2:3 with pm3d notitle
} else {
    set title 'Différence : table 2 - table 1'
    unset colorbox
    set label 1 'pas assez de points communs' at graph 0.5, graph 0.5 center
    plot [0:1][0:1] NaN notitle
}
unset multiplot
EOF
    } >"$tmp/trace.gp"
fi

gnuplot "$tmp/trace.gp" >"$tmp/gnuplot.log" 2>&1 ||
    echec "gnuplot a echoue : $(cat "$tmp/gnuplot.log")"
[ -s "$tmp/$image" ] || echec "gnuplot n'a pas produit $rien."
mettreEnPlace "$tmp/$image" "$quoi"
printf '%s : %s\n' "$fait" "$sortie"

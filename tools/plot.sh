#!/bin/sh
# Pictures of the result tables, drawn by gnuplot (Debian: gnuplot-nox).
#
#   plot.sh [-o IMAGE] TABLE           colour map of U over (x, t) and a few
#                                      profiles U(x); TABLE.png by default
#   plot.sh [-o IMAGE] TABLE1 TABLE2   both maps side by side and the map of
#                                      TABLE2 - TABLE1 where their points
#                                      coincide; comparaison.png beside
#                                      TABLE1 by default
#
# A table is what the program writes: records "x<TAB>t<TAB>U", each followed
# by an empty line, x constant over each run of records with the same t
# values. Anything else is refused with a message, before gnuplot runs.
# Status: 0 with the image written, 1 on a failure, 2 for a wrong command.
set -eu

nom=$(basename -- "$0")
largeurSeule=1200
largeurComparaison=1500
hauteur=500

usage() {
    cat <<EOF
Usage : $nom [-o IMAGE] TABLE [TABLE2]
Image PNG d'une table de resultats (analytique.dat, numerique.dat) :
carte de U sur (x, t) et profils U(x) a quelques instants, dans TABLE.png.
Avec deux tables : les deux cartes cote a cote et leur difference aux
points communs, dans comparaison.png a cote de la premiere table.
  -o IMAGE   ecrit l'image dans IMAGE
EOF
}

echec() {
    printf '%s : %s\n' "$nom" "$1" >&2
    exit 1
}

sortie=""
if [ $# -ge 1 ] && [ "$1" = "--help" ]; then
    usage
    exit 0
fi
if [ $# -ge 2 ] && [ "$1" = "-o" ]; then
    sortie=$2
    shift 2
fi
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
trap 'rm -rf -- "$tmp"' EXIT
# Its name goes into gnuplot strings.
case $tmp in *"'"* | *'
'*) echec "dossier temporaire au nom inutilisable : $tmp" ;; esac
trap 'exit 1' HUP INT TERM

# preparer TABLE N: checks TABLE and writes in $tmp the grid gN.dat ("x t U"
# lines, an empty line between runs of constant x), the profiles pN_K.dat
# ("x U" at a few times) and the gnuplot settings iN.gp.
preparer() {
    [ -e "$1" ] || echec "table introuvable : $1"
    [ -f "$1" ] && [ -r "$1" ] || echec "table illisible (pas un fichier lisible) : $1"
    TABLE_MESSAGE="$tmp/message" TABLE_BASE="$tmp/" TABLE_N="$2" awk '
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
        }
    ' "$1" || {
        [ -s "$tmp/message" ] && echec "$1 n'est pas une table de resultats : $(cat "$tmp/message")."
        echec "lecture impossible : $1"
    }
}

# titre TABLE: the method the name tells, else the file name; quoted for a
# single-quoted gnuplot string.
titre() {
    b=$(basename -- "$1")
    case $b in
        *analytique*) t="Résolution analytique (série)" ;;
        *numerique*) t="Résolution numérique (Crank-Nicolson)" ;;
        *) t=$b ;;
    esac
    printf '%s' "$t" | tr '\000-\037' '?' | sed "s/'/''/g"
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

if [ $# -eq 1 ]; then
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
[ -s "$tmp/image.png" ] || echec "gnuplot n'a pas produit d'image."
mv -f -- "$tmp/image.png" "$sortie" || echec "impossible d'ecrire l'image $sortie"
printf 'Image creee : %s\n' "$sortie"

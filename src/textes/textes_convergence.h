// The texts of resolution-convergence, each written here once and nowhere
// else.
// Latin-1 (é is the single byte 0xE9), as the programs write them; where
// each goes and in which encoding is the console's (src/sortie/console.h).
//
// A message that a program completes has a hole "{}" for each piece it
// puts in, in order (see remplir, base/remplir.h); the pieces are named
// beside it.
#pragma once

#include "remplir.h"

#include <string>
#include <string_view>

namespace texte {

// ---- resolution-convergence -----------------------------------------------------------------
//
// Its failures after "resolution-convergence : ", its warnings after
// "resolution-convergence : attention : " (prefixeAttention); each number as the shortest
// text that reads back as it, or as a whole number.

namespace convergence {

// Its name, which its messages begin with (see nommerProgramme, console.h),
// its --version and its line that points to --help.
inline constexpr std::string_view nomProgramme = "resolution-convergence";

// "--help", before finAide: outils::optionsAbregees in its hole.
inline constexpr std::string_view aide =
    "Usage : resolution-convergence [OPTION]...\n"
    "\n"
    "\xC9tudie la convergence du sch\xE9ma de Crank-Nicolson vers la solution exacte\n"
    "du probl\xE8me (calcul\xE9" "e \xE0 1e-14 pr\xE8s) : une suite de niveaux, du plus\n"
    "grossier, aux pas donn\xE9s, au plus fin, chacun aux pas du pr\xE9" "c\xE9" "dent divis\xE9s\n"
    "par deux. Chaque niveau est calcul\xE9 en m\xE9moire, sans table \xE9" "crite, et compar\xE9\n"
    "\xE0 la solution exacte en chaque point de sa grille. Par d\xE9" "faut la grille\n"
    "finit en x = 1 et t = T (--grille exacte) : n intervalles et m pas, les\n"
    "entiers les plus proches de 1 / pasX et de T / pasT, x = i / n, t = j T / m ;\n"
    "--grille tronquee compte comme le programme, en tronquant, x = i pasX,\n"
    "t = j pasT, et \xE9tudie ses tables telles qu'elles sont.\n"
    "\n"
    "Sur la sortie standard, une ligne d'en-t\xEAte qui commence par # et nomme les\n"
    "colonnes, puis une ligne par niveau, ses nombres s\xE9par\xE9s par des blancs :\n"
    "  pasT pasX             les pas du niveau\n"
    "  enregistrements       le nombre de points de sa grille\n"
    "  erreur_max            le plus grand \xE9" "cart |U - solution exacte|\n"
    "  erreur_rms            l'\xE9" "cart quadratique moyen\n"
    "  erreur_max_finale     le plus grand \xE9" "cart au dernier instant\n"
    "  ordre_max, ordre_rms, ordre_max_finale\n"
    "                        l'ordre observ\xE9 de chacune des trois erreurs,\n"
    "                        log2(erreur du niveau pr\xE9" "c\xE9" "dent / erreur), - au premier\n"
    "                        niveau\n"
    "NumPy la lit par numpy.genfromtxt(fichier, names=True), gnuplot par\n"
    "plot 'fichier' using 2:6.\n"
    "\n"
    "{}\n"
    "  --pas-temps V         pas de temps du premier niveau (0.0625)\n"
    "  --pas-espace V        pas d'espace du premier niveau (0.0625)\n"
    "  --temps-final V       temps final T de chaque niveau (0.5)\n"
    "  --niveaux N           nombre de niveaux, de 1 \xE0 40 (8)\n"
    "  --raffiner QUOI       les pas divis\xE9s par deux d'un niveau au suivant :\n"
    "                        les-deux (par d\xE9" "faut), espace ou temps ; temps-seul,\n"
    "                        le pas de temps, les \xE9" "carts aussi \xE0 la solution exacte\n"
    "                        en temps du probl\xE8me discret en espace (_temps)\n"
    "  --precision P         simple (par d\xE9" "faut, celle du programme) ou double\n"
    "  --grille G            exacte (par d\xE9" "faut), la grille qui finit en x = 1 et\n"
    "                        t = T, ou tronquee, celle du programme\n"
    "  --theta V             le poids du c\xF4t\xE9 implicite, de 0 \xE0 1 (0.5,\n"
    "                        Crank-Nicolson ; 1 Euler implicite ; 0 Euler explicite)\n"
    "  --demarrage N         les N / 2 premiers pas en N demi-pas d'Euler implicite,\n"
    "                        N pair de 0 \xE0 1000 (0)\n"
    "  --gradation V         les instants t_j = T (j / m)^V, de 1 \xE0 10 (1)\n"
    "  --richardson          les \xE9" "carts aussi de (4 U(k/2) - U(k)) / 3, chaque niveau\n"
    "                        extrapol\xE9 avec le suivant (_richardson)\n"
    "  --schemas LISTE       compare des sch\xE9mas, un bloc chacun : crank-nicolson,\n"
    "                        euler-implicite, euler-explicite, demarrage (2 demi-pas)\n"
    "                        ou graduee (gradation 2), s\xE9par\xE9s par des virgules\n"
    "  --image FICHIER.png   dessine aussi les erreurs en fonction du pas, en\n"
    "                        \xE9" "chelle log-log, avec une droite de pente 2 (gnuplot)\n"
    "  -h, --help            affiche cette aide\n"
    "  --version             affiche le nom et la version du programme\n"
    "\n"
    "Exemple : resolution-convergence --precision double --image convergence.png\n"
    "\n"
    "Statut : 0 \xE9tude faite, 1 \xE9" "chec (m\xE9moire, image, sortie), 2 ligne de\n"
    "commande incorrecte.";

// A value of an option it cannot take: illisible, where the text came from
// (provenanceOption), what was expected (attenduReel, one of these, or a
// scheme setting's words listed: "simple ou double"), then elleDonne with
// the value quoted.
inline constexpr std::string_view attenduNiveaux = "un entier de 1 \xE0 40";
inline constexpr std::string_view attenduRaffiner = "les-deux, espace, temps ou temps-seul";
inline constexpr std::string_view elleDonne = ", elle donne {}";
// What a message out of its reading's limits (horsLimites) calls --niveaux's
// value; the steps and T are named as the program names them (quoiPasT...).
inline constexpr std::string_view quoiNiveaux = "le nombre de niveaux";

// A level outside the domain of the scheme: the level, its steps, T, then
// the domain's message.
inline constexpr std::string_view niveauHorsDomaine = "niveau {} (pasT = {}, pasX = {}, T = {}) : {}";

// A level's table that does not fit in memory: the level, then the
// mebibytes it needs, or its nodes and its instants, or nothing more.
inline constexpr std::string_view memoireNiveauMio =
    "m\xE9moire insuffisante pour le niveau {} : {} Mio n\xE9" "cessaires.";
inline constexpr std::string_view memoireNiveauValeurs =
    "m\xE9moire insuffisante pour le niveau {} : {} x {} valeurs.";
inline constexpr std::string_view memoireNiveau = "m\xE9moire insuffisante pour le niveau {}.";

// The warnings of a grid that misses x = 1 or t = T: each level that
// does, its step, its last node or instant (and T).
inline constexpr std::string_view espaceTronque =
    "au niveau {}, le pas d'espace {} donne le dernier noeud x = {} et non 1 : le sch\xE9ma y tient U \xE0 0, "
    "l'erreur n'y d\xE9" "cro\xEEt pas.";
inline constexpr std::string_view tempsTronque =
    "au niveau {}, le pas de temps {} donne le dernier instant t = {} et non T = {}.";
// A level whose scheme passes its bound of stability: the level, then the
// program's sentence (texte::schemaInstable).
inline constexpr std::string_view auNiveau = "au niveau {}, {}";

// On the grid that ends at x = 1 and t = T, a first step that does not
// divide its end: the step, the end, the nearest steps that do (one, or
// two joined by ouBien).
inline constexpr std::string_view pasEspaceNonDiviseur =
    "le pas d'espace {} ne divise pas {} : la grille qui finit en x = 1 demande un pas qui le divise, {} ; ou "
    "--grille tronquee.";
inline constexpr std::string_view pasTempsNonDiviseur =
    "le pas de temps {} ne divise pas T = {} : la grille qui finit en t = T demande un pas qui le divise, {} ; ou "
    "--grille tronquee.";
inline constexpr std::string_view ouBien = "{} ou {}";

// The picture that cannot be made: its name, then why (raison::estUnDossier,
// the reason of the system or of those below).
inline constexpr std::string_view imageImpossible = "impossible d'\xE9" "crire l'image {} : {}.";
inline constexpr std::string_view gnuplotEchoue = "gnuplot a \xE9" "chou\xE9";
inline constexpr std::string_view gnuplotIntrouvable =
    "gnuplot introuvable : installez-le (paquet Debian gnuplot-nox)";
// The reason of the system, or erreurSysteme.
inline constexpr std::string_view gnuplotNonLance = "impossible de lancer gnuplot : {}";
inline constexpr std::string_view gnuplotIndisponible = "gnuplot n'est pas lanc\xE9 sur ce syst\xE8me";
inline constexpr std::string_view imageVide = "gnuplot n'a pas produit d'image";
// Every error of every level 0: nothing for the log-log axes.
inline constexpr std::string_view erreursNulles =
    "toutes les erreurs sont nulles, rien \xE0 placer sur des axes logarithmiques";
// A failure the system gave no reason for.
inline constexpr std::string_view erreurSysteme = "erreur du syst\xE8me";

// The words of the picture (its script is UTF-8: see scriptImage). The
// refined step's axis: both, the space step, the time step.
inline constexpr std::string_view axePasLesDeux = "pas d'espace et de temps";
inline constexpr std::string_view axePasEspace = "pas d'espace";
inline constexpr std::string_view axePasTemps = "pas de temps";
inline constexpr std::string_view axeEcart = "\xE9" "cart \xE0 la solution exacte";
// The precision ("simple", "double"), T.
inline constexpr std::string_view titreImage = "Crank-Nicolson en pr\xE9" "cision {}, T = {}";
// The curves of the three errors, and the line of slope 2.
inline constexpr std::string_view courbeMaximal = "\xE9" "cart maximal";
inline constexpr std::string_view courbeQuadratique = "\xE9" "cart quadratique moyen";
inline constexpr std::string_view courbeFinal = "\xE9" "cart maximal au dernier instant";
inline constexpr std::string_view courbePente = "pente 2";
// The picture of several schemes (--schemas): its title (the precision,
// T), a guide of slope p, the curve of a scheme's extrapolation.
inline constexpr std::string_view titreImageSchemas =
    "\xC9" "cart maximal au dernier instant, pr\xE9" "cision {}, T = {}";
inline constexpr std::string_view courbePentes = "pente {}";
// The title of the one scheme's picture when it is not Crank-Nicolson as
// the program's: theta, the half-steps of its start, its gradation, the
// precision, T.
inline constexpr std::string_view titreImageTheta =
    "Sch\xE9ma de poids theta = {}, {} demi-pas, gradation {}, en pr\xE9" "cision {}, T = {}";
inline constexpr std::string_view courbeExtrapolee = "{}, extrapol\xE9";
// What --schemas takes: its words, comma-separated.
inline constexpr std::string_view attenduSchemas =
    "une liste de crank-nicolson, euler-implicite, euler-explicite, demarrage ou graduee, s\xE9par\xE9s par des "
    "virgules";

} // namespace convergence

} // namespace texte

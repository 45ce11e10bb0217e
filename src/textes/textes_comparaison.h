// The texts of resolution-compare, each written here once and nowhere else.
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

// ---- resolution-compare ---------------------------------------------------------------------
//
// Its report on standard output, a line each, and its failures after
// "resolution-compare : ". The texts of the files (names, x, t and U as
// written) are pieces as they are; so are the numbers.

namespace comparaison {

// Its name, which its messages begin with (see nommerProgramme, console.h),
// its --version and its line that points to --help.
inline constexpr std::string_view nomProgramme = "resolution-compare";

// "--help", before finAide: outils::optionsAbregees in its hole.
inline constexpr std::string_view usage =
    "Usage : resolution-compare TABLE1 TABLE2\n"
    "        resolution-compare --exacte TABLE\n"
    "        resolution-compare --exacte --ecarts TABLE\n"
    "        resolution-compare --verifier TABLE...\n"
    "\n"
    "Compare deux tables de r\xE9sultats (analytique.dat, numerique.dat) aux points\n"
    "qu'elles ont en commun, ceux dont x et t sont \xE9" "crits de la m\xEAme fa\xE7on :\n"
    "leur nombre, le plus grand \xE9" "cart |U2 - U1| et o\xF9 il est atteint, l'\xE9" "cart\n"
    "quadratique moyen. Les deux m\xE9thodes lanc\xE9" "es avec les m\xEAmes pas partagent\n"
    "tous les points de leur domaine commun :\n"
    "    echo '1 0.01 0.02 50' | resolution\n"
    "    echo '2 0.01 0.02 0.5' | resolution\n"
    "    resolution-compare analytique.dat numerique.dat\n"
    "\n"
    "Avec --exacte, compare une table \xE0 la solution exacte du probl\xE8me (calcul\xE9" "e\n"
    "\xE0 1e-14 pr\xE8s) en chacun de ses enregistrements, x et t tels qu'ils sont\n"
    "\xE9" "crits : le m\xEAme bilan, et le plus grand \xE9" "cart au dernier instant de la\n"
    "table. Les points hors du domaine (x entre 0 et 1, t positif ou nul) sont\n"
    "compt\xE9s \xE0 part.\n"
    "\n"
    "Avec --exacte --ecarts, \xE9" "crit \xE0 la place une ligne d'en-t\xEAte qui commence\n"
    "par #, puis pour chaque enregistrement x, t et U tels qu'ils sont \xE9" "crits et\n"
    "la solution exacte (17 chiffres significatifs, - hors du domaine).\n"
    "\n"
    "Avec --verifier, lit chaque table comme le module Python et resolution-plot la\n"
    "lisent, en grille (chaque abscisse avec les instants de la premi\xE8re, dans le\n"
    "m\xEAme ordre), et n'\xE9" "crit rien si toutes le sont.\n"
    "\n"
    "Statut : 0 comparaison faite (m\xEAme sans point commun) ou tables en grille, 1\n"
    "fichier illisible ou qui n'est pas une table (en grille, avec --verifier), 2\n"
    "ligne de commande incorrecte.\n"
    "\n"
    "{}\n"
    "  --exacte   compare une table \xE0 la solution exacte\n"
    "  --ecarts   avec --exacte, \xE9" "crit la solution exacte \xE0 chaque enregistrement\n"
    "  --verifier v\xE9rifie que chaque table est une table de r\xE9sultats en grille\n"
    "  -h, --help affiche cette aide\n"
    "  --version  affiche le nom et la version du programme\n"
    "  --         termine les options (pour une table dont le nom commence par -)";

// The faults of its command line.
inline constexpr std::string_view ecartsSansExacte = "l'option --ecarts va avec --exacte.";
inline constexpr std::string_view uneTableAttendue = "une table attendue avec --exacte.";
inline constexpr std::string_view deuxTablesAttendues = "deux tables attendues.";
inline constexpr std::string_view verifierSeul = "l'option --verifier ne va ni avec --exacte ni avec --ecarts.";
inline constexpr std::string_view tablesAVerifier = "une table au moins attendue avec --verifier.";

// A table that cannot be read: its name, the reason of the system.
inline constexpr std::string_view lectureImpossible = "impossible de lire {} : {}.";
// The memory of a table read: its name; of the comparison of two tables
// read: their names.
inline constexpr std::string_view memoireTable = "m\xE9moire insuffisante pour lire {}.";
inline constexpr std::string_view memoireTables = "m\xE9moire insuffisante pour comparer {} et {}.";

// Two tables: the common points, the records of the first table, those of
// the second.
inline constexpr std::string_view pointsCommuns = "points communs : {} sur {} et {}";
// A warning: the common points, fewer than a tenth of the smaller table's
// records, and those records.
inline constexpr std::string_view peuDePointsCommuns =
    "seuls {} points sont communs aux deux tables, moins du dixi\xE8me des {} enregistrements de la plus petite : "
    "les \xE9" "carts ne portent que sur eux.";
inline constexpr std::string_view aucunPointCommun =
    "aucun point commun : aucun couple (x, t) n'est \xE9" "crit de la m\xEAme fa\xE7on dans les deux tables.";
inline constexpr std::string_view aucunPointFini =
    "aucun point commun o\xF9 U est fini : pas d'\xE9" "cart \xE0 calculer.";
// Where the largest gap lies, after ecartMaximal: x, t, U in the first
// table, U in the second.
inline constexpr std::string_view entreLesTables = " en x = {}, t = {} (U = {} et {})";

// A table against the true solution: the records.
inline constexpr std::string_view enregistrements = "enregistrements : {}";
// The points outside the domain.
inline constexpr std::string_view horsDomaine =
    "points hors du domaine (x entre 0 et 1, t positif ou nul) : {}, hors des \xE9" "carts";
inline constexpr std::string_view aucunEnregistrementFini =
    "aucun enregistrement o\xF9 U est fini dans le domaine : pas d'\xE9" "cart \xE0 calculer.";
// Where a gap lies, after ecartMaximal or ecartMaximalFinal: x, t, U, the
// true value; without t at the last time.
inline constexpr std::string_view presDeLaSolution = " en x = {}, t = {} (U = {}, solution exacte {})";
inline constexpr std::string_view presDeLaSolutionFinale = " en x = {} (U = {}, solution exacte {})";
// The last time, the gap there.
inline constexpr std::string_view ecartMaximalFinal = "\xE9" "cart maximal au dernier instant, t = {} : {}";

// Either: the points where U is inf or nan.
inline constexpr std::string_view nonFinis = "points o\xF9 U n'est pas fini (inf, nan) : {}, hors des \xE9" "carts";
// The largest gap, then where it lies; the root-mean-square gap.
inline constexpr std::string_view ecartMaximal = "\xE9" "cart maximal : {}";
inline constexpr std::string_view ecartQuadratique = "\xE9" "cart quadratique moyen : {}";

} // namespace comparaison

} // namespace texte

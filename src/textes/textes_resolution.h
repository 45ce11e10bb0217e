// The texts of the program resolution: the lines of its dialogue, the
// names of its answers and methods, its warnings of what a table's digits
// lose, its usage. Each written here once and nowhere else.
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

// ---- The dialogue ------------------------------------------------------------------
//
// Each is one line of the console, followed by a line feed and a flush
// (see afficher).

inline constexpr std::string_view etoiles =
    "  ******************************************************************";
inline constexpr std::string_view titre =
    "* Resolution d'un probleme aux limites pour une equation parabolique *";
inline constexpr std::string_view etoilesSuivies =
    "  ******************************************************************\n";
inline constexpr std::string_view separateurAuteurs = "\n \t \t - \n";
inline constexpr std::string_view auteurs[] = {
    "\t VERNOUX Pauline", "\t BOUTEILLER GRAND Odile", "\t TRICHET Helene", "\t DELPECH Yannick"};
inline constexpr std::string_view enteteAuteurs = "\t \t \t Auteurs :\n\n";
inline constexpr std::string_view soulignement =
    "____________________________________________________________________\n\n";
inline constexpr std::string_view sujet = "\t Sujet 2 : \n";
inline constexpr std::string_view probleme =
    "\t\t Ut = Uxx + Ux \n \t \t U(x,0)=exp(-0.5x)*x*(x-1) \n \t \t U(0,t)=0 ; U(1,t)=1 \n\n";

// The menu: the question, then each method's line.
inline constexpr std::string_view questionMethode =
    "Quelle m\xE9thode de r\xE9solution d\xE9sirez-vous utiliser ?";
inline constexpr std::string_view menuAnalytique = "1 - Resolution analytique";
inline constexpr std::string_view menuNumerique = "2 - Resolution num\xE9rique";

// The questions.
inline constexpr std::string_view demandePasT =
    "Veuillez donner une valeur de pas pour l'espace temps ";
inline constexpr std::string_view demandePasX =
    "Veuillez donner une valeur de pas pour la dimension spaciale ";
inline constexpr std::string_view demandeDimension =
    "Quelle dimension desirez-vous ? (50 conseill\xE9) \n";
inline constexpr std::string_view demandeT = "Donnez une valeur pour T ";

// The methods' headings, and the end of a choice that is none.
inline constexpr std::string_view enteteAnalytique = "\t Resolution analytique \n";
inline constexpr std::string_view enteteNumerique = "\t Resolution num\xE9rique";
inline constexpr std::string_view choixIncorrect = "\t Choix incorrect";

// The confirmation: this, then the table's name.
inline constexpr std::string_view confirmation = "Resultat cree dans le fichier ";
// The confirmation of a table written to standard output.
inline constexpr std::string_view confirmationSortieStandard = "Resultat ecrit sur la sortie standard";
// The confirmation that standard output no longer takes, the table complete
// and in place: its name, in the words of an interruption's line then
// (interrompuEnPlace).
inline constexpr std::string_view confirmationImpossible =
    "impossible d'\xE9" "crire sur la sortie standard ; {} contient d\xE9j\xE0 la nouvelle table compl\xE8te.";

// ---- The answers in the messages -----------------------------------------------------
//
// What a message calls each answer: "valeur illisible pour <le pas de
// temps> : ...".

inline constexpr std::string_view quoiMethode = "le choix de la m\xE9thode";
// The questions' answers (quoiPasT, quoiPasX, quoiDimension, quoiT) are in
// textes_commun.h: resolution-convergence and the Python module name them too.
// The settings of the command line (the scheme's, quoiPrecision and quoiGrille, are in
// textes_commun.h: every front end names them).
inline constexpr std::string_view quoiChiffres = "le nombre de chiffres significatifs";

// What a message calls each method where it lists them: "1 (analytique)".
inline constexpr std::string_view nomAnalytique = "analytique";
inline constexpr std::string_view nomNumerique = "num\xE9rique";


// ---- What the digits of a table lose ------------------------------------------------------
//
// Warnings (prefixeAttention) of a table written with a number of digits
// other than the tables' own, or of the scheme in double precision, each
// after avecChiffres (the digits) or avecUnChiffre.

inline constexpr std::string_view avecUnChiffre = "avec 1 chiffre significatif, ";
inline constexpr std::string_view avecChiffres = "avec {} chiffres significatifs, ";
// An axis's name, a coordinate, the name, the next coordinate (each as
// the shortest text that reads back as it), the text both are written as.
inline constexpr std::string_view pointsConfondus =
    "{} = {} et {} = {} s'\xE9" "crivent de la m\xEAme fa\xE7on, {} : des points de la table sont confondus.";
// The digits that write a double as it is.
inline constexpr std::string_view doubleCachee =
    "la table ne montre pas la double pr\xE9" "cision du sch\xE9ma : {} chiffres \xE9" "crivent chaque valeur telle "
    "qu'elle est calcul\xE9" "e.";
// The digits that write a float as it is, those that write a double as it
// is: the initial level, t = 0, is the program's doubles in either
// precision.
inline constexpr std::string_view simpleDepassee =
    "les valeurs du sch\xE9ma en simple pr\xE9" "cision ont plus de chiffres qu'il n'en faut : {} suffisent \xE0 "
    "\xE9" "crire chacune telle qu'elle est calcul\xE9" "e, sauf celles de t = 0, calcul\xE9" "es en double ({} "
    "chiffres).";


// ---- The usage -----------------------------------------------------------------------------

// "--help", before finAide.
inline constexpr std::string_view usage =
    "Usage : resolution [OPTION]...\n"
    "        resolution --help | --version\n"
    "\n"
    "R\xE9sout Ut = Uxx + Ux sur [0, 1], de profil initial exp(-0.5x)\xB7x\xB7(x-1) et\n"
    "nul aux deux bords, par la s\xE9rie analytique (m\xE9thode 1) ou par le sch\xE9ma\n"
    "de Crank-Nicolson (m\xE9thode 2).\n"
    "\n"
    "Le programme est interactif : il demande la m\xE9thode, le pas de temps, le\n"
    "pas d'espace, puis la dimension (m\xE9thode 1) ou le temps final T (m\xE9thode 2).\n"
    "Les r\xE9ponses peuvent aussi venir d'un tube ou d'un fichier :\n"
    "    echo '2 0.01 0.25 1' | resolution\n"
    "    resolution < reponses.txt\n"
    "ou des options ci-dessous : il ne demande alors que celles qui manquent, et\n"
    "rien du tout quand toutes sont donn\xE9" "es :\n"
    "    resolution --methode 2 --pas-temps 0.01 --pas-espace 0.25 --temps-final 1\n"
    "\n"
    "La table est \xE9" "crite dans le r\xE9pertoire courant : analytique.dat (m\xE9thode 1)\n"
    "ou numerique.dat (m\xE9thode 2), un enregistrement x, t, U par ligne.\n"
    "Image de la solution : resolution-plot numerique.dat\n"
    "Film de la solution : resolution-plot --film numerique.dat\n"
    "\xC9" "cart entre les deux m\xE9thodes : resolution-compare analytique.dat numerique.dat\n"
    "Manuel : man resolution\n"
    "\n"
    "Options (--option valeur ou --option=valeur ; un nom d'option peut \xEAtre abr\xE9g\xE9\n"
    "tant qu'il reste sans ambigu\xEFt\xE9, --meth pour --methode ; -- termine les options) :\n"
    "  --methode N        la m\xE9thode : 1 (analytique) ou 2 (num\xE9rique)\n"
    "  --pas-temps V      le pas de temps\n"
    "  --pas-espace V     le pas d'espace\n"
    "  --dimension N      la dimension de la s\xE9rie (m\xE9thode 1)\n"
    "  --temps-final V    le temps final T (m\xE9thode 2)\n"
    "  --precision simple|double\n"
    "                     la pr\xE9" "cision du sch\xE9ma (m\xE9thode 2) : simple, celle du\n"
    "                     programme (par d\xE9" "faut), ou double\n"
    "  --chiffres N       les chiffres significatifs des nombres de la table, de 1\n"
    "                     \xE0 17 (6 par d\xE9" "faut)\n"
    "  --grille tronquee|exacte\n"
    "                     la grille du sch\xE9ma (m\xE9thode 2) : tronquee, celle du\n"
    "                     programme (par d\xE9" "faut), compte 1 / pas et T / pas en\n"
    "                     les tronquant ; exacte les arrondit et finit la grille\n"
    "                     en x = 1 et t = T (0.1 donne 10 intervalles)\n"
    "  --theta V          le poids du c\xF4t\xE9 implicite du sch\xE9ma (m\xE9thode 2), de 0\n"
    "                     \xE0 1 : 0.5 Crank-Nicolson (par d\xE9" "faut), 1 Euler implicite,\n"
    "                     0 Euler explicite ; sous 0.5, un avertissement quand\n"
    "                     r = pasT / pasX\xB2 d\xE9passe 1 / (2 (1 - 2 theta))\n"
    "  --demarrage N      les N / 2 premiers pas pris en N demi-pas d'Euler\n"
    "                     implicite (m\xE9thode 2), N pair de 0 (par d\xE9" "faut) \xE0 1000\n"
    "  --gradation V      les instants t_j = t_m (j / m)^V, resserr\xE9s vers t = 0, de 1\n"
    "                     (par d\xE9" "faut, des pas \xE9gaux) \xE0 10 (m\xE9thode 2) : les m pas\n"
    "                     et le dernier instant t_m de la grille, tronqu\xE9" "e ou exacte\n"
    "  -o, --sortie NOM   \xE9" "crit la table dans NOM ; - pour la sortie standard\n"
    "                     (la confirmation et le dialogue vont alors sur la\n"
    "                     sortie d'erreur)\n"
    "  --help             affiche cette aide\n"
    "  --version          affiche le nom et la version du programme";

} // namespace texte

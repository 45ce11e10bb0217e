// The texts of resolution-plot (tools/trace), Latin-1; those it shares with
// the other programs are in textes_commun.h.
#pragma once

#include <string_view>

namespace texte::trace {

inline constexpr std::string_view nomProgramme = "resolution-plot";

// The help: the name it is started under four times, then the pictures' sizes,
// the centile, the film's size and frames, the picture of the error's size and
// the centile; the end of every help (texteFinAide) follows it.
inline constexpr std::string_view aide =
    "Usage : {} [-o IMAGE] TABLE [TABLE2]\n"
    "        {} --film [-o FILM] TABLE [TABLE2]\n"
    "        {} --exacte [-o IMAGE] TABLE\n"
    "        {} --help | --version\n"
    "Dessine avec gnuplot une table de r\xE9sultats de resolution (analytique.dat,\n"
    "numerique.dat) dans une image PNG \xE0 c\xF4t\xE9 d'elle.\n"
    "\n"
    "Avec une table, TABLE.png ({} \xD7 {}) : la carte de U sur (x, t), chaque\n"
    "case centr\xE9" "e sur son point, et les profils U(x) \xE0 quelques instants (le\n"
    "premier, puis 2, 5, 10, 20, 50 et 100 % de la dur\xE9" "e).\n"
    "Avec deux tables, comparaison.png ({} \xD7 {}) \xE0 c\xF4t\xE9 de la premi\xE8re : les\n"
    "deux cartes c\xF4te \xE0 c\xF4te sur une m\xEAme \xE9" "chelle de couleurs, et la carte de\n"
    "l'\xE9" "cart TABLE2 - TABLE1 aux points communs, sur une \xE9" "chelle qui va du bleu\n"
    "(n\xE9gatif) au rouge (positif) en passant par le blanc (0). Elle s'\xE9tend de\n"
    "-E \xE0 +E, o\xF9 E est le {}e centile de |TABLE2 - TABLE1| : quelques grands\n"
    "\xE9" "carts (\xE0 un bord, au premier pas) n'effacent pas les autres ; les points\n"
    "au-del\xE0 prennent la couleur du bout de l'\xE9" "chelle et sont marqu\xE9s d'une\n"
    "croix, leur nombre et le plus grand \xE9" "cart \xE9" "crits en titre.\n"
    "\n"
    "  -o IMAGE   \xE9" "crit l'image (ou le film) dans IMAGE, qu'elle remplace d'un\n"
    "             seul coup\n"
    "  --film     \xE9" "crit \xE0 la place un film GIF anim\xE9 ({} \xD7 {}) du profil U(x) au\n"
    "             fil du temps, dans TABLE.gif (avec deux tables, comparaison.gif\n"
    "             \xE0 c\xF4t\xE9 de la premi\xE8re) : une image par instant de la table, {}\n"
    "             au plus, r\xE9parties r\xE9guli\xE8rement du premier au dernier,\n"
    "             l'instant en titre ; les axes couvrent tous les enregistrements\n"
    "             des tables et ne bougent pas d'une image \xE0 l'autre.\n"
    "             Avec deux tables, les deux profils sur chaque image, chacun\n"
    "             nomm\xE9 par son nom de fichier : les images suivent les instants\n"
    "             de la premi\xE8re table, la seconde montre son profil au dernier\n"
    "             de ses instants qui ne d\xE9passe pas celui de l'image (la\n"
    "             l\xE9gende donne cet instant s'il diff\xE8re), et rien avant son\n"
    "             premier instant.\n"
    "  --exacte   dessine \xE0 la place, dans TABLE-exacte.png ({} \xD7 {}), l'erreur\n"
    "             de la table contre la solution exacte du probl\xE8me (que donne\n"
    "             resolution-compare --exacte --ecarts) : la carte de\n"
    "             U - exacte, sur l'\xE9" "chelle de l'\xE9" "cart de deux tables (de -E \xE0\n"
    "             +E, E le {}e centile de |U - exacte|, les points au-del\xE0\n"
    "             marqu\xE9s d'une croix), et ses profils |U - exacte| sur un axe\n"
    "             logarithmique au premier instant, au premier pas, puis \xE0 5,\n"
    "             10, 20, 50 et 100 % de la dur\xE9" "e. Les points hors du domaine\n"
    "             (x hors de [0, 1]) n'ont pas de case.\n"
    "  --help     affiche cette aide (-h de m\xEAme)\n"
    "  --version  affiche le nom et la version du programme\n"
    "  --         termine les options (pour une table dont le nom commence par -)\n"
    "\n"
    "Statut : 0 image ou film \xE9" "crit, 1 \xE9" "chec (table refus\xE9" "e, gnuplot absent ou en\n"
    "\xE9" "chec, image impossible \xE0 \xE9" "crire), 2 ligne de commande incorrecte.";

// ---- Command line ----
inline constexpr std::string_view tableAttendue = "table attendue.";
inline constexpr std::string_view sortieAttendue = "l'option -o attend un nom de fichier.";
// The option given twice.
inline constexpr std::string_view optionDeuxFois = "l'option {} est donn\xE9" "e deux fois.";
inline constexpr std::string_view exacteUneTable = "une seule table avec --exacte ; argument en trop : ";
inline constexpr std::string_view exacteEtFilm = "les options --exacte et --film ne vont pas ensemble.";

// ---- Failures ----
// Before the name of the table.
inline constexpr std::string_view tableIntrouvable = "table introuvable : ";
inline constexpr std::string_view tableIllisible = "table illisible (pas un fichier lisible) : ";
// The table, the reason.
inline constexpr std::string_view lectureImpossible = "impossible de lire {} : {}.";
// The table.
inline constexpr std::string_view memoireTable = "m\xE9moire insuffisante pour lire la table {}.";
// What is not a table, after texte::pasUneTable.
inline constexpr std::string_view tableVide = "table vide";
// After "ligne N : ", in texte::pasUneTable: the field as written.
inline constexpr std::string_view valeurNonFinie = "valeur non finie {}, rien \xE0 tracer";
// After "ligne N : ": the abscissa as written, met again after others.
inline constexpr std::string_view abscisseRepetee = "x = {} revient apr\xE8s d'autres valeurs";
// The abscissas, the times.
inline constexpr std::string_view tropPetite = "table trop petite pour une image : {} x {} points, 2 x 2 au moins";
// l'image or le film, its name, the reason (raison::estUnDossier,
// estUneTable, a system's reason).
inline constexpr std::string_view imageImpossible = "impossible d'\xE9" "crire {} {} : {}";
// The picture named as one of the tables it draws.
inline constexpr std::string_view estUneTable = "c'est une des tables \xE0 dessiner";
inline constexpr std::string_view quoiImage = "l'image";
inline constexpr std::string_view quoiFilm = "le film";
inline constexpr std::string_view gnuplotIntrouvable = "gnuplot introuvable : installez-le (paquet Debian gnuplot-nox).";
// gnuplot's own lines.
inline constexpr std::string_view gnuplotEchoue = "gnuplot a \xE9" "chou\xE9 : {}";
inline constexpr std::string_view gnuplotNonLance = "impossible de lancer gnuplot : {}.";
inline constexpr std::string_view gnuplotIndisponible = "gnuplot n'est pas lanc\xE9 sur ce syst\xE8me.";
inline constexpr std::string_view imageIncomplete = "gnuplot n'a pas produit d'image compl\xE8te.";
inline constexpr std::string_view filmIncomplet = "gnuplot n'a pas produit de film complet.";
inline constexpr std::string_view erreurSysteme = "erreur du syst\xE8me";
// The confirmation of the film, its name (a picture's: texte::imageCreee).
inline constexpr std::string_view filmCree = "Film cr\xE9\xE9 dans le fichier {}";

// ---- The words of the pictures (Latin-1 here, UTF-8 in gnuplot's script) ----
inline constexpr std::string_view titreAnalytique = "R\xE9solution analytique (s\xE9rie)";
// A table of method 2 holds no word of its scheme (theta, its start, its
// instants): the title names the method, not the scheme.
inline constexpr std::string_view titreNumerique = "R\xE9solution num\xE9rique";
// gnuplot's sprintf formats, with their holes.
inline constexpr std::string_view titreErreur = "%s : U - solution exacte";
inline constexpr std::string_view horsDomaine = " (%d points hors du domaine)";
inline constexpr std::string_view echelleErreur = "\\n\xE9" "chelle \xB1%.3g (%s %% des points), \xD7 au-del\xE0 : %d, jusqu'\xE0 %.3g";
inline constexpr std::string_view echelleEcart = "\xC9" "cart : table 2 - table 1, aux points communs\\n\xE9" "chelle \xB1%.3g (%s %% des points), \xD7 au-del\xE0 : %d, jusqu'\xE0 %.3g";
inline constexpr std::string_view etiquetteErreur = "U - exacte";
inline constexpr std::string_view aucunPointDansLeDomaine = "aucun point dans le domaine";
inline constexpr std::string_view titreProfilsErreur = "|U - solution exacte| \xE0 quelques instants";
inline constexpr std::string_view axeErreur = "|U - exacte|";
inline constexpr std::string_view ecartNul = "\xE9" "cart nul \xE0 ces instants";
inline constexpr std::string_view titreProfils = "Profils U(x)";
inline constexpr std::string_view etiquetteEcart = "\xE9" "cart";
inline constexpr std::string_view titreEcart = "\xC9" "cart : table 2 - table 1";
inline constexpr std::string_view aucunPointCommun = "aucun point commun";

} // namespace texte::trace

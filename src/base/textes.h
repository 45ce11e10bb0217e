// The catalogue of the program's texts: every line of the dialogue, every
// message, the usage, each written here once and nowhere else; those of
// resolution-compare, resolution-convergence and the Python module too.
// Latin-1 (é is the single byte 0xE9), as the program writes them; where
// each goes and in which encoding is the console's (src/sortie/console.h).
//
// A message that the program completes has a hole "{}" for each piece it
// puts in, in order (see remplir, at the end); the pieces are named beside
// it.
#pragma once

#include <initializer_list>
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

// ---- The answers in the messages -----------------------------------------------------
//
// What a message calls each answer: "valeur illisible pour <le pas de
// temps> : ...".

inline constexpr std::string_view quoiMethode = "le choix de la m\xE9thode";
inline constexpr std::string_view quoiPasT = "le pas de temps";
inline constexpr std::string_view quoiPasX = "le pas d'espace";
inline constexpr std::string_view quoiDimension = "la dimension";
inline constexpr std::string_view quoiT = "T";
// The settings of the command line.
inline constexpr std::string_view quoiPrecision = "la pr\xE9" "cision";
inline constexpr std::string_view quoiChiffres = "le nombre de chiffres significatifs";

// What a message calls each method where it lists them: "1 (analytique)".
inline constexpr std::string_view nomAnalytique = "analytique";
inline constexpr std::string_view nomNumerique = "num\xE9rique";

// ---- The kinds of messages -------------------------------------------------------------
//
// Every line of standard error but the progress, the dialogue (when the
// table goes to standard output) and the line that points to --help begins
// with one of these, the program's name first, as in every program of the
// project ("resolution-compare : ..."): a failure, or a warning for a run
// that goes on.

inline constexpr std::string_view nomProgramme = "resolution";
inline constexpr std::string_view prefixeErreur = "resolution : ";
inline constexpr std::string_view prefixeAttention = "resolution : attention : ";
// What follows "<program> : " in a warning, in every program.
inline constexpr std::string_view attention = "attention : ";
static_assert(prefixeErreur.substr(0, nomProgramme.size()) == nomProgramme &&
                  prefixeErreur.substr(nomProgramme.size()) == " : " &&
                  prefixeAttention.substr(0, prefixeErreur.size()) == prefixeErreur &&
                  prefixeAttention.substr(prefixeErreur.size()) == attention,
              "the prefixes begin with the program's name");

// ---- The reads of the answers -----------------------------------------------------------

// Where the answers come from: the dialogue's input, or an option (its
// long name).
inline constexpr std::string_view provenanceEntree = "l'entr\xE9" "e";
inline constexpr std::string_view provenanceOption = "l'option {}";
// What a question expects, as its answer is an int or a double.
inline constexpr std::string_view attenduEntier = "un nombre entier";
inline constexpr std::string_view attenduReel = "un nombre";

// The answer, what was expected, then either nothing (the input ended
// there) or illisibleDonne (resolution-convergence: convergence::elleDonne).
inline constexpr std::string_view illisible = "valeur illisible pour {} : {} est attendu{}.";
// Where the text came from, the text quoted, where it began (origine...).
inline constexpr std::string_view illisibleDonne = ", {} donne {}{}";
// The answer, what was expected, where the text came from, the text
// quoted, where it began.
inline constexpr std::string_view horsLimites = "valeur hors limites pour {} ({}) : {} donne {}{}.";
// The answer.
inline constexpr std::string_view finEntree = "fin de l'entr\xE9" "e avant {}.";
// After either, when the text read holds a comma.
inline constexpr std::string_view separateurDecimal =
    " Le s\xE9parateur d\xE9" "cimal est le point : tapez 0.01 et non 0,01.";
// After a text quoted, where it began: the whole run of characters quoted
// and the answer that took its beginning; the option that gave it.
inline constexpr std::string_view origineReste = " (ce qui reste de {} apr\xE8s {})";
inline constexpr std::string_view origineOption = " (option {})";

// After the message of a rule that refuses answers: the text quoted and
// where it began; or the answers, reponseListee each, separated by
// listeEntre.
inline constexpr std::string_view reponseLue = " R\xE9ponse lue : {}{}.";
inline constexpr std::string_view reponsesLues = " R\xE9ponses lues : {}.";
// The text quoted, the answer, where the text began.
inline constexpr std::string_view reponseListee = "{} pour {}{}";

// The warning (prefixeAttention) for the text after the last answer on its
// line: that text quoted, the answer quoted, the answer.
inline constexpr std::string_view resteNonLu = "le texte {} qui suit la r\xE9ponse {} ({}) sur sa ligne n'a pas \xE9t\xE9 lu.";

// ---- The domains of the methods -------------------------------------------------------

inline constexpr std::string_view pasTNonPositif = "le pas de temps doit \xEAtre un nombre strictement positif.";
inline constexpr std::string_view pasXNonPositif = "le pas d'espace doit \xEAtre un nombre strictement positif.";
// The largest count.
inline constexpr std::string_view pasXTropPetit =
    "le pas d'espace est trop petit : le nombre d'intervalles d\xE9passe {}.";
// The fewest intervals, the largest step that gives them.
inline constexpr std::string_view pasXTropGrand =
    "le pas d'espace doit donner au moins {} intervalles : il doit \xEAtre au plus {}.";
inline constexpr std::string_view TNegatif = "T doit \xEAtre un nombre positif ou nul.";
// The largest count.
inline constexpr std::string_view pasTTropPetit =
    "le pas de temps est trop petit pour ce T : le nombre de pas d\xE9passe {}.";
// The least dimension.
inline constexpr std::string_view dimensionTropPetite =
    "la dimension doit \xEAtre un nombre entier au moins \xE9gal \xE0 {}.";
// A setting that takes ints: what it is (quoiChiffres), its least and its
// largest value.
inline constexpr std::string_view reglageHorsLimites = "{} doit \xEAtre un nombre entier de {} \xE0 {}.";

// ---- A grid that stops short -------------------------------------------------------------
//
// Warnings (prefixeAttention) of a run of the scheme whose count truncates:
// each number as the table writes its numbers.

// The space step, the intervals, the last abscissa, the domain's length.
inline constexpr std::string_view espaceTronque =
    "le pas d'espace {} donne {} intervalles : la derni\xE8re abscisse de la table est x = {}, et non {} ; U y "
    "est tenu \xE0 0.";
// The time step, the steps, the last time, T.
inline constexpr std::string_view tempsTronque =
    "le pas de temps {} donne {} pas : le dernier instant de la table est t = {}, et non T = {}.";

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
// The digits that write a float as it is.
inline constexpr std::string_view simpleDepassee =
    "les valeurs du sch\xE9ma en simple pr\xE9" "cision ont plus de chiffres qu'il n'en faut : {} suffisent \xE0 "
    "\xE9" "crire chacune telle qu'elle est calcul\xE9" "e.";

// ---- The choice of the method and the command line ------------------------------------

// The methods, each methodeListee (its number, its name), separated by
// listeEntre, the last two by listeOu.
inline constexpr std::string_view methodeInconnue = "la m\xE9thode doit \xEAtre {}.";
inline constexpr std::string_view methodeListee = "{} ({})";
inline constexpr std::string_view listeEntre = ", ";
inline constexpr std::string_view listeOu = " ou ";
// The option, the numbers of the methods that ask its question, listed
// as methodeInconnue lists the methods.
inline constexpr std::string_view optionAutreMethode = "l'option {} ne sert qu'\xE0 la m\xE9thode {}.";

// The option (its long name, "--sortie", or "-o"; resolution-convergence's
// "--image").
inline constexpr std::string_view sortieSansNom = "l'option {} attend un nom de fichier non vide.";

// ---- What every program of the project writes alike (see conventions.h) --------------

// "--version": the program's name, its version. resolution-plot writes the
// same lines.
inline constexpr std::string_view version =
    "{} {}\n"
    "Copyright (C) 2026 the resolution developers\n"
    "Licence MIT : <https://opensource.org/license/mit>.\n"
    "Ceci est un logiciel libre. Vous \xEAtes libre de le modifier et de le redistribuer.\n"
    "Ce logiciel n'est accompagn\xE9 d'ABSOLUMENT AUCUNE GARANTIE, dans les limites permises par la loi.";
// The last lines of "--help", after a blank line: where to report
// problems, the home page, as the build is configured.
inline constexpr std::string_view finAide =
    "Signalez les probl\xE8mes \xE0 : <{}>\n"
    "Page d'accueil de resolution : <{}>";
// After the line that names the fault of a command line: the program's
// name.
inline constexpr std::string_view renvoiAide = "Essayez \xAB {} --help \xBB pour plus d'informations.";

// The faults of a command line that getopt_long reads. Each followed by the
// argument, as the user gave it.
inline constexpr std::string_view optionInconnue = "option inconnue : ";
inline constexpr std::string_view argumentEnTrop = "argument en trop : ";
// The argument as the user gave it, the options it may stand for, listed as
// methodeInconnue lists the methods.
inline constexpr std::string_view optionAmbigue = "option ambigu\xEB : {} ({})";
// The option, by its long name.
inline constexpr std::string_view optionSansValeur = "l'option {} attend une valeur.";
inline constexpr std::string_view optionSansArgument = "l'option {} ne prend pas de valeur.";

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
    "  -o, --sortie NOM   \xE9" "crit la table dans NOM ; - pour la sortie standard\n"
    "                     (la confirmation et le dialogue vont alors sur la\n"
    "                     sortie d'erreur)\n"
    "  --help             affiche cette aide\n"
    "  --version          affiche le nom et la version du programme";

// ---- The table file --------------------------------------------------------------------------
//
// After prefixeErreur. Each names the file as the user gave it (the first
// hole), then the reason of the system (raisons below) or the figures.
inline constexpr std::string_view creationImpossible = "impossible de cr\xE9" "er le fichier {} : {}.";
inline constexpr std::string_view ecritureImpossibleDans = "\xE9" "criture impossible dans le fichier {} : {}.";
inline constexpr std::string_view ecritureImpossibleSortie = "\xE9" "criture impossible sur la sortie standard : {}.";
inline constexpr std::string_view remplacementImpossible = "impossible de remplacer le fichier {} : {}.";
// The bytes the table needs at least, those the file system has.
inline constexpr std::string_view placeInsuffisante =
    "place insuffisante pour {} : au moins {} octets n\xE9" "cessaires, {} disponibles.";
// The bytes the table needs at least, the size limit of a file.
inline constexpr std::string_view tailleLimitee =
    "place insuffisante pour {} : au moins {} octets n\xE9" "cessaires, la taille d'un fichier est limit\xE9" "e \xE0 {} octets.";
// A write that failed without a reason from the system.
inline constexpr std::string_view erreurEcriture = "erreur d'\xE9" "criture";

// The reasons of the system's failures (see raisons.h).
namespace raison {
inline constexpr std::string_view plusDePlace = "plus de place sur le disque";
inline constexpr std::string_view quotaDepasse = "quota de disque d\xE9pass\xE9";
inline constexpr std::string_view fichierTropGrand = "fichier trop grand";
inline constexpr std::string_view permissionRefusee = "permission refus\xE9" "e";
inline constexpr std::string_view operationNonPermise = "op\xE9ration non permise";
inline constexpr std::string_view lectureSeule = "syst\xE8me de fichiers en lecture seule";
inline constexpr std::string_view aucunFichier = "aucun fichier ou dossier de ce nom";
inline constexpr std::string_view estUnDossier = "c'est un dossier";
inline constexpr std::string_view cheminSansDossier = "un \xE9l\xE9ment du chemin n'est pas un dossier";
inline constexpr std::string_view tropDeLiens = "trop de liens";
inline constexpr std::string_view tropDeNiveauxDeLiens = "trop de niveaux de liens symboliques";
inline constexpr std::string_view nomTropLong = "nom de fichier trop long";
inline constexpr std::string_view descripteurNonOuvert = "descripteur non ouvert en \xE9" "criture";
inline constexpr std::string_view tropDeFichiers = "trop de fichiers ouverts";
inline constexpr std::string_view tropDeFichiersSysteme = "trop de fichiers ouverts dans le syst\xE8me";
inline constexpr std::string_view fichierOccupe = "fichier occup\xE9";
inline constexpr std::string_view memoire = "m\xE9moire insuffisante";
inline constexpr std::string_view tubeFerme = "tube ferm\xE9 par son lecteur";
inline constexpr std::string_view entreeSortie = "erreur d'entr\xE9" "e-sortie";
} // namespace raison

// ---- Memory ------------------------------------------------------------------------------------

// The series' dimension, the mebibytes its factors need.
inline constexpr std::string_view memoireSerie = "m\xE9moire insuffisante pour la s\xE9rie de dimension {} : {} Mio n\xE9" "cessaires.";
// The nodes and the levels of the scheme's table.
inline constexpr std::string_view memoireTable = "m\xE9moire insuffisante pour la table de {} x {} valeurs.";
// The values of a table read back (the Python module).
inline constexpr std::string_view memoireTableLue = "m\xE9moire insuffisante pour les {} valeurs de la table.";
// The points of the true solution asked for (the Python module).
inline constexpr std::string_view memoireSolution =
    "m\xE9moire insuffisante pour les {} valeurs de la solution exacte.";

// ---- The tables read back --------------------------------------------------------------------
//
// A file that resolution-compare or the Python module reads as a table and
// is not one: the file's name, then pasUneTable with ligneFautive, the line
// and the reason.
inline constexpr std::string_view pasUneTable = " n'est pas une table de r\xE9sultats : {}.";
inline constexpr std::string_view ligneFautive = "ligne {} : {}";
// The fields on the line: their count, then champLu or champsLus.
inline constexpr std::string_view champsAttendus = "trois nombres x, t, U attendus, {} {}";
inline constexpr std::string_view champLu = "champ lu";
inline constexpr std::string_view champsLus = "champs lus";
// The field, as the message shows it.
inline constexpr std::string_view pasUnNombre = "\"{}\" n'est pas un nombre";
// What the Python module reads as a grid (x outer, t inner). The longest
// line, in bytes.
inline constexpr std::string_view ligneTropLongue = "plus de {} octets sans fin de ligne";
// The x read, the x of the run, the times of the first x.
inline constexpr std::string_view autreAbscisse =
    "x = {} o\xF9 la grille attend x = {} (chaque abscisse a les {} instants de la premi\xE8re)";
// The t read, the t expected there.
inline constexpr std::string_view autreInstant =
    "t = {} o\xF9 la grille attend t = {} (les instants de la premi\xE8re abscisse, dans le m\xEAme ordre)";
// The times of the last x, those of the first.
inline constexpr std::string_view derniereAbscisseIncomplete =
    "la derni\xE8re abscisse s'arr\xEAte apr\xE8s {} des {} instants de la grille";
inline constexpr std::string_view tableChangee = "le fichier a chang\xE9 pendant sa lecture";

// ---- The Python module --------------------------------------------------------------------------
//
// Python's str.format fills the holes the module leaves to it.

// The precision asked for, as given.
inline constexpr std::string_view precisionInconnue =
    "pr\xE9" "cision inconnue : \"{}\" ; le sch\xE9ma calcule en pr\xE9" "cision \"simple\" ou \"double\".";
inline constexpr std::string_view nomAvecOctetNul = "le nom de fichier contient un octet nul.";
// The shapes of x and t, as Python writes them.
inline constexpr std::string_view formesIncompatibles = "les formes de x {} et de t {} ne se diffusent pas ensemble.";

// ---- The progress line -------------------------------------------------------------------------
//
// printf formats: the per cent done, then the time left.
inline constexpr char progressionInconnue[] = "%3u %% - reste ~? s";
inline constexpr char progressionSecondes[] = "%3u %% - reste ~%.0f s";
inline constexpr char progressionMinutes[] = "%3u %% - reste ~%.0f min";

// ---- An interruption by a signal ------------------------------------------------------------

// After prefixeErreur: the signal as the system names it ("SIGINT"), what
// became of the table.
inline constexpr std::string_view interrompu = "interrompu par le signal {} ; {}";
// Before any table is named.
inline constexpr std::string_view interrompuAvantTable = "aucune table n'a \xE9t\xE9 modifi\xE9" "e.";
// The table not yet in place, under its name or on standard output.
inline constexpr std::string_view interrompuNonModifie = "{} n'a pas \xE9t\xE9 modifi\xE9.";
inline constexpr std::string_view interrompuRienSurLaSortie = "rien n'a \xE9t\xE9 \xE9" "crit sur la sortie standard.";
// The table written straight where it goes.
inline constexpr std::string_view interrompuIncomplete = "la table \xE9" "crite dans {} est incompl\xE8te.";
inline constexpr std::string_view interrompuSortieIncomplete =
    "la table \xE9" "crite sur la sortie standard est incompl\xE8te.";
// The table in place, confirmed or not yet.
inline constexpr std::string_view interrompuEnPlace = "{} contient d\xE9j\xE0 la nouvelle table compl\xE8te.";
inline constexpr std::string_view interrompuSortieComplete =
    "la table \xE9" "crite sur la sortie standard est compl\xE8te.";
// Before any line was prepared: the signal, as the system names it. Written
// by the handler itself, which cannot allocate: the hole is filled as it is
// written.
inline constexpr std::string_view interrompuSansTable = "interrompu par le signal {}.";

// ---- Other failures -------------------------------------------------------------------------

inline constexpr std::string_view memoireInsuffisante = "m\xE9moire insuffisante.";
inline constexpr std::string_view ecritureSortieImpossible = "impossible d'\xE9" "crire sur la sortie standard.";
inline constexpr std::string_view ecritureErreursImpossible = "impossible d'\xE9" "crire sur la sortie d'erreur.";

// ---- What resolution-compare and resolution-convergence write alike -----------------------

namespace outils {
// The line of each tool's "--help" that heads its options.
inline constexpr std::string_view optionsAbregees =
    "Options (un nom d'option peut \xEAtre abr\xE9g\xE9 tant qu'il reste sans ambigu\xEFt\xE9) :";
} // namespace outils

// ---- resolution-compare ---------------------------------------------------------------------
//
// Its report on standard output, a line each, and its failures after
// "resolution-compare : ". The texts of the files (names, x, t and U as
// written) are pieces as they are; so are the numbers.

namespace comparaison {

// "--help", before finAide: outils::optionsAbregees in its hole.
inline constexpr std::string_view usage =
    "Usage : resolution-compare TABLE1 TABLE2\n"
    "        resolution-compare --exacte TABLE\n"
    "        resolution-compare --exacte --ecarts TABLE\n"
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
    "Statut : 0 comparaison faite (m\xEAme sans point commun), 1 fichier illisible\n"
    "ou qui n'est pas une table, 2 ligne de commande incorrecte.\n"
    "\n"
    "{}\n"
    "  --exacte   compare une table \xE0 la solution exacte\n"
    "  --ecarts   avec --exacte, \xE9" "crit la solution exacte \xE0 chaque enregistrement\n"
    "  --help     affiche cette aide\n"
    "  --version  affiche le nom et la version du programme\n"
    "  --         termine les options (pour une table dont le nom commence par -)";

// The faults of its command line.
inline constexpr std::string_view ecartsSansExacte = "l'option --ecarts va avec --exacte.";
inline constexpr std::string_view uneTableAttendue = "une table attendue avec --exacte.";
inline constexpr std::string_view deuxTablesAttendues = "deux tables attendues.";

// A table that cannot be read: its name, the reason of the system.
inline constexpr std::string_view lectureImpossible = "impossible de lire {} : {}.";
inline constexpr std::string_view memoireTable = "m\xE9moire insuffisante pour lire la table.";
inline constexpr std::string_view memoireTables = "m\xE9moire insuffisante pour lire les deux tables.";

// Two tables: the common points, the records of the first table, those of
// the second.
inline constexpr std::string_view pointsCommuns = "points communs : {} sur {} et {}";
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

// ---- resolution-convergence -----------------------------------------------------------------
//
// Its failures after "resolution-convergence : ", its warnings after
// "resolution-convergence : " and attention; each number as the shortest
// text that reads back as it, or as a whole number.

namespace convergence {

// "--help", before finAide: outils::optionsAbregees in its hole.
inline constexpr std::string_view aide =
    "Usage : resolution-convergence [OPTION]...\n"
    "\n"
    "\xC9tudie la convergence du sch\xE9ma de Crank-Nicolson vers la solution exacte\n"
    "du probl\xE8me (calcul\xE9" "e \xE0 1e-14 pr\xE8s) : une suite de niveaux, du plus\n"
    "grossier, aux pas donn\xE9s, au plus fin, chacun aux pas du pr\xE9" "c\xE9" "dent divis\xE9s\n"
    "par deux. Chaque niveau est calcul\xE9 en m\xE9moire, sans table \xE9" "crite, et compar\xE9\n"
    "\xE0 la solution exacte en chaque point de sa grille, x = i pasX, t = j pasT.\n"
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
    "                        les-deux (par d\xE9" "faut), espace ou temps\n"
    "  --precision P         simple (par d\xE9" "faut, celle du programme) ou double\n"
    "  --image FICHIER.png   dessine aussi les erreurs en fonction du pas, en\n"
    "                        \xE9" "chelle log-log, avec une droite de pente 2 (gnuplot)\n"
    "  --help                affiche cette aide\n"
    "  --version             affiche le nom et la version du programme\n"
    "\n"
    "Exemple : resolution-convergence --precision double --image convergence.png\n"
    "\n"
    "Statut : 0 \xE9tude faite, 1 \xE9" "chec (m\xE9moire, image, sortie), 2 ligne de\n"
    "commande incorrecte.";

// A value of an option it cannot take: illisible, where the text came from
// (provenanceOption), what was expected (attenduReel or one of these),
// then elleDonne with the value quoted.
inline constexpr std::string_view attenduNiveaux = "un entier de 1 \xE0 40";
inline constexpr std::string_view attenduRaffiner = "les-deux, espace ou temps";
inline constexpr std::string_view attenduPrecision = "simple ou double";
inline constexpr std::string_view elleDonne = ", elle donne {}";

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

// The warnings of a grid that misses x = 1 or t = T: the first level that
// does, its step, its last node or instant (and T).
inline constexpr std::string_view espaceTronque =
    "au niveau {}, le pas d'espace {} donne le dernier noeud x = {} et non 1 : le sch\xE9ma y tient U \xE0 0, "
    "l'erreur n'y d\xE9" "cro\xEEt pas.";
inline constexpr std::string_view tempsTronque =
    "au niveau {}, le pas de temps {} donne le dernier instant t = {} et non T = {}.";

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

} // namespace convergence

// ---- Quoting a file ------------------------------------------------------------------------

// A field of a file that is not a table, as a message quotes it: its first
// 24 bytes, those that are not printable ASCII (a binary file, another
// encoding) as '?', and "..." when it goes on.
inline std::string apercu(std::string_view champ)
{
    std::string r;
    for (const char c : champ.substr(0, 24))
        r += c >= 0x20 && c < 0x7F ? c : '?';
    if (champ.size() > 24)
        r += "...";
    return r;
}

// ---- Filling the holes ----------------------------------------------------------------------

// modele with each hole "{}" replaced by the next of pieces, its own text
// passed through convertir (to the encoding of the messages: see composer
// in console.h), the pieces as they are. A hole without a piece stays
// empty.
template <typename Convertir>
std::string remplir(std::string_view modele, std::initializer_list<std::string_view> pieces,
                    const Convertir& convertir)
{
    std::string r;
    const std::string_view* piece = pieces.begin();
    for (std::size_t trou; (trou = modele.find("{}")) != std::string_view::npos;) {
        r += convertir(modele.substr(0, trou));
        if (piece != pieces.end())
            r += *piece++;
        modele.remove_prefix(trou + 2);
    }
    return r += convertir(modele);
}

// The same, the text left as it is: a message in Latin-1, as every Echec's.
inline std::string remplir(std::string_view modele, std::initializer_list<std::string_view> pieces)
{
    return remplir(modele, pieces, [](std::string_view t) { return t; });
}

} // namespace texte

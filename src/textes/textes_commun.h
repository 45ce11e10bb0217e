// The texts every program of the project shares (resolution,
// resolution-compare, resolution-convergence, the Python module): the kinds
// of messages, the reads of a value, the domains of the methods and their
// grids, the command line, the table file and the system's reasons, memory,
// the tables read back, progress and interruptions. Each written here once
// and nowhere else; each program's own texts are in textes_<program>.h.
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

// ---- The kinds of messages -------------------------------------------------------------
//
// Every line of standard error but the progress, the dialogue (when the
// table goes to standard output) and the line that points to --help begins
// with one of these, the program's name first, as in every program of the
// project ("resolution-compare : ..."): a failure, or a warning for a run
// that goes on.

// The name of the program resolution; each tool gives its own to the
// console (see nommerProgramme, console.h), which fills the prefixes' hole
// with it.
inline constexpr std::string_view nomProgramme = "resolution";
// The program's name.
inline constexpr std::string_view prefixeErreur = "{} : ";
inline constexpr std::string_view prefixeAttention = "{} : attention : ";

// ---- The reads of the answers -----------------------------------------------------------

// Where the answers come from: the dialogue's input, or an option (its
// long name).
inline constexpr std::string_view provenanceEntree = "l'entr\xE9" "e";
inline constexpr std::string_view provenanceOption = "l'option {}";
// What a message calls the answers that resolution, resolution-convergence
// and the Python module all take: "valeur illisible pour <le pas de temps>
// : ...".
inline constexpr std::string_view quoiPasT = "le pas de temps";
inline constexpr std::string_view quoiPasX = "le pas d'espace";
inline constexpr std::string_view quoiDimension = "la dimension";
inline constexpr std::string_view quoiT = "T";
// What a question expects, as its answer is an int or a double.
inline constexpr std::string_view attenduEntier = "un nombre entier";
inline constexpr std::string_view attenduReel = "un nombre";

// The answer, what was expected, then either nothing (the input ended
// there; a value the Python module takes that is no number, inf or nan) or
// illisibleDonne (resolution-convergence: convergence::elleDonne).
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
// A setting that takes reals: what it is, its least and its largest value.
inline constexpr std::string_view reglageReelHorsLimites = "{} doit \xEAtre un nombre de {} \xE0 {}.";
// A setting that takes even ints: what it is, its least and its largest
// value.
inline constexpr std::string_view reglagePairHorsLimites = "{} doit \xEAtre un nombre entier pair de {} \xE0 {}.";
// The scheme's settings (reglages_schema.h), named in the messages of every
// front end.
inline constexpr std::string_view quoiPrecision = "la pr\xE9" "cision";
inline constexpr std::string_view quoiGrille = "la grille";
inline constexpr std::string_view quoiTheta = "le poids theta";
inline constexpr std::string_view quoiDemarrage = "le d\xE9marrage";
inline constexpr std::string_view quoiGradation = "la gradation";

// ---- A scheme that may blow up -------------------------------------------------------------
//
// Warning (prefixeAttention) of the steps of a weight theta below 1/2 whose
// r = pasT / pasX^2 passes the bound r (1 - 2 theta) <= 1/2 (rapportStable):
// theta, r and the bound of r, each as the shortest text that reads back
// as it. The run goes on: the table holds what the scheme gives.
inline constexpr std::string_view schemaInstable =
    "le sch\xE9ma de poids theta = {} est instable pour r = pasT / pasX\xB2 = {}, au-del\xE0 de {} : ses "
    "valeurs peuvent cro\xEEtre sans borne.";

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

// Warnings (prefixeAttention) of a grid that ends at L and T (--grille
// exacte) whose step does not divide its end: the step asked for, the end,
// the step taken, the count.
inline constexpr std::string_view pasEspaceAjuste =
    "le pas d'espace {} ne divise pas {} : le pas {} ({} intervalles) est pris \xE0 sa place.";
inline constexpr std::string_view pasTempsAjuste =
    "le pas de temps {} ne divise pas T = {} : le pas {} ({} pas) est pris \xE0 sa place.";

// Warnings (prefixeAttention) of the series whose abscissas, DIMENSION - 1
// of them, do not end at x = 1: the dimension, the space step, the last
// abscissa, the domain's length, each as the table writes its numbers.
inline constexpr std::string_view serieAuDela =
    "la s\xE9rie de dimension {} au pas d'espace {} a pour derni\xE8re abscisse x = {} : la table d\xE9passe "
    "x = {}.";
inline constexpr std::string_view serieEnDeca =
    "la s\xE9rie de dimension {} au pas d'espace {} a pour derni\xE8re abscisse x = {} : la table s'arr\xEAte "
    "avant x = {}.";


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
// A file that the tables' reader (src/sortie/lecture_table.h) reads for
// resolution-compare, comparer_tables, resolution-plot or the Python module
// and is not a table: the file's name, then pasUneTable with ligneFautive,
// the line and the reason.
inline constexpr std::string_view pasUneTable = " n'est pas une table de r\xE9sultats : {}.";
inline constexpr std::string_view ligneFautive = "ligne {} : {}";
// The fields on the line: their count, then champLu or champsLus.
inline constexpr std::string_view champsAttendus = "trois nombres x, t, U attendus, {} {}";
inline constexpr std::string_view champLu = "champ lu";
inline constexpr std::string_view champsLus = "champs lus";
// The field, as the message shows it.
inline constexpr std::string_view pasUnNombre = "\"{}\" n'est pas un nombre";
// The longest line, in bytes.
inline constexpr std::string_view ligneTropLongue = "plus de {} octets sans fin de ligne";
// What is read as a grid (x outer, t inner: the Python module,
// resolution-compare --verifier, resolution-plot). The x read, the x of the
// run, the times of the first x.
inline constexpr std::string_view autreAbscisse =
    "x = {} o\xF9 la grille attend x = {} (chaque abscisse a les {} instants de la premi\xE8re)";
// The t read, the t expected there.
inline constexpr std::string_view autreInstant =
    "t = {} o\xF9 la grille attend t = {} (les instants de la premi\xE8re abscisse, dans le m\xEAme ordre)";
// The times of the last x, those of the first.
inline constexpr std::string_view derniereAbscisseIncomplete =
    "la derni\xE8re abscisse s'arr\xEAte apr\xE8s {} des {} instants de la grille";
inline constexpr std::string_view tableChangee = "le fichier a chang\xE9 pendant sa lecture";


// ---- The progress line -------------------------------------------------------------------------
//
// printf formats: the per cent done, then the time left.
inline constexpr char progressionInconnue[] = "%3u %% - reste ~? s";
inline constexpr char progressionSecondes[] = "%3u %% - reste ~%.0f s";
inline constexpr char progressionMinutes[] = "%3u %% - reste ~%.0f min";

// ---- A picture ---------------------------------------------------------------------------------

// The confirmation of a picture put in place (resolution-plot,
// resolution-convergence --image), its name.
inline constexpr std::string_view imageCreee = "Image cr\xE9\xE9" "e dans le fichier {}";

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

} // namespace texte

// The answers given as options: the same tables as the dialogue's, only the
// missing questions asked, every wrong value refused before anything is
// touched, and the table's name chosen, standard output included.

#include "support/schemas.h"
#include "conventions_attendues.h"
#include "support/echecs.h"
#include "support/textes_dialogue.h"

#include "Resolution_analytique.h"
#include "Resolution_numerique.h"
#include "plateforme.h"
#include "precision.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace attendu;

// The dialogue of a run that the command line gives some answers: the
// banner and the questions of the others, in the dialogue's order.
struct Questions {
    bool methode, pasT, pasX, derniere;
};

std::string dialogueAttendu(int methode, Questions q)
{
    std::string s = banniere;
    if (q.methode)
        s += menu;
    if (q.pasT)
        s += questionPasT;
    if (q.pasX)
        s += questionPasX;
    if (methode == 1)
        s += enteteAnalytique + (q.derniere ? questionDimension : "");
    else
        s += (q.derniere ? questionT : "") + enteteNumerique;
    return s;
}

// The same answers, from the options alone, from the options and the
// input, and from the dialogue alone, write the same table; a run with
// every answer given writes its confirmation only.
TEST(Options, CommeLeDialogue)
{
    const struct {
        int methode;
        std::string reponses;                // the whole dialogue
        std::vector<std::string> arguments;  // some or all of the answers
        std::string entree;                  // the others
        Questions questions;                 // asked
    } cas[] = {
        {2, "2 0.01 0.25 1\n",
         {"--methode", "2", "--pas-temps", "0.01", "--pas-espace", "0.25", "--temps-final", "1"}, "",
         {false, false, false, false}},
        {2, "2 0.01 0.25 1\n", {"--temps-final=1", "--pas-espace=0.25", "--methode=2", "--pas-temps=0.01"}, "",
         {false, false, false, false}},
        {2, "2 1e-3 0.125 0.05\n", {"--methode", "2", "--pas-temps=1e-3", "--pas-espace", ".125", "--temps-final",
          "5e-2", "--"}, "", {false, false, false, false}},
        {1, "1 0.1 0.5 3\n", {"--methode", "1", "--pas-temps", "0.1", "--pas-espace", "0.5", "--dimension", "3"}, "",
         {false, false, false, false}},
        {1, "1 0.05 0.1 12\n", {"--dimension=12", "--pas-espace=0.1", "--pas-temps=0.05", "--methode=1"}, "",
         {false, false, false, false}},
        // The last value given stands.
        {1, "1 0.1 0.5 3\n", {"--methode", "2", "--pas-temps", "9", "--methode", "1", "--pas-temps", "0.1",
          "--pas-espace", "0.5", "--dimension", "3"}, "", {false, false, false, false}},
        // Mixed: the dialogue asks for the others, in its order.
        {2, "2 0.01 0.25 1\n", {"--methode", "2"}, "0.01 0.25 1\n", {false, true, true, true}},
        {2, "2 0.01 0.25 1\n", {"--pas-espace", "0.25"}, "2\n0.01\n1\n", {true, true, false, true}},
        {2, "2 0.01 0.25 1\n", {"--temps-final=1", "--pas-temps=0.01"}, "2 0.25\n", {true, false, true, false}},
        {1, "1 0.1 0.5 3\n", {"--dimension", "3"}, "1 0.1 0.5\n", {true, true, true, false}},
        {1, "1 0.1 0.5 3\n", {"--methode=1", "--pas-temps=0.1", "--pas-espace=0.5"}, "3\n",
         {false, false, false, true}},
        // Any unique prefix of an option's name stands for it.
        {2, "2 0.01 0.25 1\n", {"--meth", "2", "--pas-t", "0.01", "--pas-e", "0.25", "--t", "1"}, "",
         {false, false, false, false}},
        {1, "1 0.1 0.5 3\n", {"--m=1", "--pas-t=0.1", "--pas-e=0.5", "--d=3"}, "", {false, false, false, false}},
        {2, "2 0.01 0.25 1\n", {"--temps-f", "1"}, "2 0.01 0.25\n", {true, true, true, false}},
        // "--" alone is no option: the whole dialogue.
        {2, "2 0.01 0.25 1\n", {"--"}, "2 0.01 0.25 1\n", {true, true, true, true}},
    };
    for (const auto& c : cas) {
        std::string trace;
        for (const auto& a : c.arguments)
            trace += a + ' ';
        SCOPED_TRACE(trace);
        const char* nom = c.methode == 1 ? "analytique.dat" : "numerique.dat";
        Dossier parDialogue;
        const auto seul = executer(parDialogue, c.reponses);
        ASSERT_EQ(seul.statut, 0) << seul.erreurs;
        const std::string table = lireFichier(parDialogue / nom);

        Dossier d;
        placerAnciennesTables(d);
        const auto r = executer(d, c.entree, c.arguments);
        EXPECT_EQ(r.statut, 0);
        // The warnings of the same run (T = 1 with the step 0.01 ends at 0.99).
        EXPECT_EQ(r.erreurs, seul.erreurs);
        const Questions& q = c.questions;
        const bool muet = !q.methode && !q.pasT && !q.pasX && !q.derniere;
        EXPECT_EQ(r.sortie, (muet ? "" : dialogueAttendu(c.methode, q)) + confirmation(nom));
        EXPECT_EQ(lireFichier(d / nom), table);
        verifierAnciennesTables(d, nom);
    }
}

// Every wrong value, unknown option and wrong command line: its message,
// its status, and nothing touched, nor asked. A value is read whole, as the
// dialogue reads an answer, and checked as the program checks it; values
// given are checked before any question, in the program's order. A command
// line the program cannot take gets the line that points to --help after
// its message.
TEST(Options, Refus)
{
    const std::string lue = " R\xE9ponse lue : ";
    const std::string illisible = "valeur illisible pour ";
    const struct {
        std::vector<std::string> arguments;
        std::string message;
        int statut;
    } cas[] = {
        {{"--methode", "1.5"}, illisible + "le choix de la m\xE9thode : un nombre entier est attendu, "
                                           "l'option --methode donne \"1.5\".", 1},
        {{"--methode=3", "--pas-temps=0.1", "--pas-espace=0.5", "--dimension=3"},
         "la m\xE9thode doit \xEAtre 1 (analytique) ou 2 (num\xE9rique)." + lue + "\"3\" (option --methode).", 1},
        {{"--methode", "0"}, "la m\xE9thode doit \xEAtre 1 (analytique) ou 2 (num\xE9rique)." + lue +
                                 "\"0\" (option --methode).", 1},
        {{"--methode", "2", "--pas-temps", "0,01"}, illisible + "le pas de temps : un nombre est attendu, l'option "
         "--pas-temps donne \"0,01\". Le s\xE9parateur d\xE9" "cimal est le point : tapez 0.01 et non 0,01.", 1},
        {{"--pas-espace", " 0.25"}, illisible + "le pas d'espace : un nombre est attendu, l'option --pas-espace "
                                                "donne \" 0.25\".", 1},
        {{"--pas-espace=0.25 "}, illisible + "le pas d'espace : un nombre est attendu, l'option --pas-espace "
                                             "donne \"0.25 \".", 1},
        {{"--temps-final", "1x"}, illisible + "T : un nombre est attendu, l'option --temps-final donne \"1x\".", 1},
        {{"--temps-final="}, illisible + "T : un nombre est attendu, l'option --temps-final donne \"\".", 1},
        {{"--dimension", "50.0"}, illisible + "la dimension : un nombre entier est attendu, l'option --dimension "
                                              "donne \"50.0\".", 1},
        {{"--pas-temps", "1e400"}, "valeur hors limites pour le pas de temps (un nombre) : l'option --pas-temps "
                                   "donne \"1e400\".", 1},
        // The values read first, in the dialogue's order, whatever the
        // order of the options.
        {{"--dimension", "x", "--pas-temps", "y"}, illisible + "le pas de temps : un nombre est attendu, "
                                                               "l'option --pas-temps donne \"y\".", 1},
        // The program's checks once the method is known.
        {{"--methode", "2", "--pas-temps", "0"},
         "le pas de temps doit \xEAtre un nombre strictement positif." + lue + "\"0\" (option --pas-temps).", 1},
        {{"--methode", "2", "--pas-espace", "0.6"},
         "le pas d'espace doit donner au moins 2 intervalles : il doit \xEAtre au plus 0.5." + lue +
             "\"0.6\" (option --pas-espace).", 1},
        {{"--methode", "2", "--temps-final", "-1"},
         "T doit \xEAtre un nombre positif ou nul." + lue + "\"-1\" (option --temps-final).", 1},
        {{"--methode", "1", "--dimension", "0"},
         "la dimension doit \xEAtre un nombre entier au moins \xE9gal \xE0 1." + lue + "\"0\" (option --dimension).",
         1},
        {{"--methode", "2", "--pas-temps", "0", "--pas-espace", "0"},
         "le pas d'espace doit \xEAtre un nombre strictement positif." + lue + "\"0\" (option --pas-espace).", 1},
        {{"--methode", "2", "--pas-temps", "1e-300", "--temps-final", "1"},
         "le pas de temps est trop petit pour ce T : le nombre de pas d\xE9passe 2147483647. R\xE9ponses lues : "
         "\"1e-300\" pour le pas de temps (option --pas-temps), \"1\" pour T (option --temps-final).", 1},
        // The series takes any step.
        {{"--methode", "1", "--pas-temps", "0", "--pas-espace", "-1", "--dimension", "-2"},
         "la dimension doit \xEAtre un nombre entier au moins \xE9gal \xE0 1." + lue + "\"-2\" (option --dimension).",
         1},
        // Command lines the program cannot take.
        {{"--pas-temps"}, "l'option --pas-temps attend une valeur.", 2},
        {{"--methode", "2", "-o"}, "l'option -o attend une valeur.", 2},
        {{"-o", ""}, "l'option -o attend un nom de fichier non vide.", 2},
        {{"--sortie="}, "l'option --sortie attend un nom de fichier non vide.", 2},
        {{"--vitesse", "1"}, "option inconnue : --vitesse", 2},
        {{"--pas-tempsx=1"}, "option inconnue : --pas-tempsx=1", 2},
        {{"--sortiex"}, "option inconnue : --sortiex", 2},
        {{"--methode", "1", "0.1"}, "argument en trop : 0.1", 2},
        {{"--pas", "0.1"}, "option ambigu\xEB : --pas (--pas-temps ou --pas-espace)", 2},
        {{"--so"}, "l'option --sortie attend une valeur.", 2},
        {{"--meth"}, "l'option --methode attend une valeur.", 2},
        {{"--so="}, "l'option --sortie attend un nom de fichier non vide.", 2},
        // An abbreviated option is named in full.
        {{"--pas-t", "0,01"}, illisible + "le pas de temps : un nombre est attendu, l'option --pas-temps donne "
         "\"0,01\". Le s\xE9parateur d\xE9" "cimal est le point : tapez 0.01 et non 0,01.", 1},
        {{"--m=2", "--pas-e=0.6"}, "le pas d'espace doit donner au moins 2 intervalles : il doit \xEAtre au plus 0.5." +
         lue + "\"0.6\" (option --pas-espace).", 1},
        {{"--m", "2", "--d", "3"}, "l'option --dimension ne sert qu'\xE0 la m\xE9thode 1.", 2},
        {{"--methode", "2", "--", "numerique.dat"}, "argument en trop : numerique.dat", 2},
        {{"--methode", "2", "--help"}, "argument en trop : --help", 2},
        {{"--methode", "2", "--dimension", "3"}, "l'option --dimension ne sert qu'\xE0 la m\xE9thode 1.", 2},
        // A table in a directory that does not exist, or that is one.
        {{"--methode=2", "--pas-temps=0.25", "--pas-espace=0.25", "--temps-final=1", "-o", "absent/"},
         "impossible de cr\xE9" "er le fichier absent/ : aucun fichier ou dossier de ce nom.", 1},
        {{"--methode=2", "--pas-temps=0.25", "--pas-espace=0.25", "--temps-final=1", "-o", "absent/table.dat"},
         "impossible de cr\xE9" "er le fichier absent/table.dat : aucun fichier ou dossier de ce nom.", 1},
        {{"--methode=1", "--temps-final=1"}, "l'option --temps-final ne sert qu'\xE0 la m\xE9thode 2.", 2},
        // The settings: their values read whole, refused as the answers'
        // are; the precision is the scheme's.
        {{"--methode=1", "--pas-temps=0.1", "--pas-espace=0.5", "--dimension=3", "--precision=double"},
         "l'option --precision ne sert qu'\xE0 la m\xE9thode 2.", 2},
        {{"--methode", "1", "--prec", "simple"}, "l'option --precision ne sert qu'\xE0 la m\xE9thode 2.", 2},
        {{"--precision"}, "l'option --precision attend une valeur.", 2},
        {{"--methode", "2", "--precision", "longue"}, illisible + "la pr\xE9" "cision : simple ou double est "
                                                      "attendu, l'option --precision donne \"longue\".", 1},
        {{"--chiffres", "0"}, "le nombre de chiffres significatifs doit \xEAtre un nombre entier de 1 \xE0 17." + lue +
                                  "\"0\" (option --chiffres).", 1},
        {{"--methode", "1", "--chif=18"}, "le nombre de chiffres significatifs doit \xEAtre un nombre entier de 1 "
                                          "\xE0 17." + lue + "\"18\" (option --chiffres).", 1},
        {{"--chiffres", "6 "}, illisible + "le nombre de chiffres significatifs : un nombre entier est attendu, "
                                           "l'option --chiffres donne \"6 \".", 1},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.message);
        Dossier d;
        placerAnciennesTables(d);
        const auto r = executer(d, "2 0.01 0.25 1\n", c.arguments);
        EXPECT_EQ(r.statut, c.statut);
        EXPECT_EQ(r.sortie, "");
        EXPECT_EQ(r.erreurs, c.statut == 2 ? attendu::ligneCommandeRefusee("resolution", c.message)
                                           : enModeTexte("resolution : " + c.message + "\n"));
        verifierAnciennesTables(d);
        EXPECT_EQ(std::distance(fs::directory_iterator(d.chemin()), fs::directory_iterator()), 2);
    }

    // A value for the other method's question, found once the dialogue has
    // read the method: after the menu, before any other question.
    Dossier d;
    placerAnciennesTables(d);
    const auto r = executer(d, "2 0.01 0.25 1\n", {"--dimension", "3"});
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.sortie, banniere + menu);
    EXPECT_EQ(r.erreurs,
              attendu::ligneCommandeRefusee("resolution", "l'option --dimension ne sert qu'\xE0 la m\xE9thode 1."));
    verifierAnciennesTables(d);
}

// ---- The settings: the scheme's precision, the table's digits -----------------------

// The table a run of the scheme must write, made here from the numerics
// and written by printf's %.*g: x = i pasX, t = j pasT, the initial level
// as doubles, the others as the precision stores them.
template <typename Table>
std::string tableAttendue(const Table& U, double pasX, double pasT, int chiffres)
{
    std::string r;
    char ligne[128];
    for (std::size_t i = 0; i <= static_cast<std::size_t>(U.n); ++i)
        for (std::size_t j = 0; j <= static_cast<std::size_t>(U.m); ++j) {
            std::snprintf(ligne, sizeof ligne, "%.*g\t%.*g\t%.*g \n\n", chiffres, pointGrille(i, pasX), chiffres,
                          pointGrille(j, pasT), chiffres, U.valeur(i, j));
            r += ligne;
        }
    return enModeTexte(r);
}

std::string tableSchemaAttendue(double pasX, double pasT, double T, Precision precision, int chiffres)
{
    const int n = static_cast<int>(compte(1, pasX));
    const int m = static_cast<int>(compte(T, pasT));
    if (precision == Precision::double_)
        return tableAttendue(schemaSurGrille<double>(Chemin::rapide, pasX, pasT, n, m), pasX, pasT, chiffres);
    return tableAttendue(schemaSurGrille<float>(Chemin::rapide, pasX, pasT, n, m), pasX, pasT, chiffres);
}

// The series, term by term.
std::string tableSerieAttendue(double pasX, double pasT, int dimension, int chiffres)
{
    std::string r;
    char ligne[128];
    for (std::size_t i = 0; i + 1 < static_cast<std::size_t>(dimension); ++i)
        for (std::size_t j = 0; j < static_cast<std::size_t>(dimension); ++j) {
            const double x = pointGrille(i, pasX);
            const double t = pointGrille(j, pasT);
            std::snprintf(ligne, sizeof ligne, "%.*g\t%.*g\t%.*g \n\n", chiffres, x, chiffres, t, chiffres,
                          valeurAnalytique(x, t, dimension));
            r += ligne;
        }
    return enModeTexte(r);
}

// --precision and --chiffres: the scheme in single or double precision, any
// number of digits from 1 to 17 for both methods, in the fast program and
// its straightforward twin alike; each table what the numerics give,
// written by printf, the confirmation line alone on the console. On
// standard error, what the digits asked for lose.
TEST(Options, PrecisionEtChiffres)
{
    initialiserUniteFlottante(); // the state the programs compute in
    const struct {
        int methode;
        std::vector<std::string> reglages;
        Precision precision;
        int chiffres;
        std::string avertissements;
        // Abscissas 0 ... 1 at the step 0.125: no warning of the series'
        // grid.
        int dimension = 10;
    } cas[] = {
        {2, {}, Precision::simple, 6, ""},
        {2, {"--precision", "double"}, Precision::double_, 6, avertissementDoubleCachee(6)},
        {2, {"--precision=double", "--chiffres=17"}, Precision::double_, 17, ""},
        {2, {"--chiffres", "9"}, Precision::simple, 9, ""},
        {2, {"--chiffres", "17", "--precision", "simple"}, Precision::simple, 17, avertissementSimpleDepassee(17)},
        {2, {"--chif", "1", "--prec", "double"}, Precision::double_, 1, avertissementDoubleCachee(1)},
        {2, {"--precision", "double", "--precision", "simple"}, Precision::simple, 6, ""},
        {1, {"--chiffres", "3"}, Precision::simple, 3, ""},
        {1, {"--chiffres=17"}, Precision::simple, 17, ""},
        // x = 0.25 is written 0.2 with one digit, 0.375 0.4: all told apart.
        {1, {"--chiffres", "1"}, Precision::simple, 1, ""},
        // Of dimension 13, its abscissas go past 1 (to 1.375) and its times
        // to 0.12: x = 1 and 1.125 are both written 1 with one digit, t =
        // 0.1 and 0.11 both 0.1.
        {1, {"--chiffres", "1"}, Precision::simple, 1,
         avertissementConfondus(1, "x", "1", "1.125", "1") + avertissementConfondus(1, "t", "0.1", "0.11", "0.1"), 13},
    };
    // Steps whose counts do not truncate: no warning of a grid that stops
    // short.
    const double pasT = 0.01, pasX = 0.125, T = 0.1;
    for (const auto& c : cas) {
        std::string trace = std::to_string(c.methode);
        for (const auto& a : c.reglages)
            trace += ' ' + a;
        SCOPED_TRACE(trace);
        const std::string attendue = c.methode == 2 ? tableSchemaAttendue(pasX, pasT, T, c.precision, c.chiffres)
                                                    : tableSerieAttendue(pasX, pasT, c.dimension, c.chiffres);
        std::vector<std::string> arguments = {"--methode", std::to_string(c.methode), "--pas-temps", "0.01",
                                              "--pas-espace", "0.125"};
        arguments.insert(arguments.end(), {c.methode == 2 ? "--temps-final" : "--dimension",
                                           c.methode == 2 ? "0.1" : std::to_string(c.dimension)});
        arguments.insert(arguments.end(), c.reglages.begin(), c.reglages.end());
        for (const char* programme : {RESOLUTION_EXE, RESOLUTION_REFERENCE_EXE}) {
            SCOPED_TRACE(programme);
            Dossier d;
            const auto r = executer(d, "", arguments, programme);
            const char* nom = c.methode == 2 ? "numerique.dat" : "analytique.dat";
            EXPECT_EQ(r.statut, 0);
            EXPECT_EQ(r.erreurs, c.avertissements);
            EXPECT_EQ(r.sortie, confirmation(nom));
            EXPECT_EQ(lireFichier(d / nom), attendue);
        }
    }
}

// With the defaults, or "--precision simple --chiffres 6" said aloud, the
// bytes are those of the dialogue without options, on the console as in
// the tables, both methods, fast and straightforward.
TEST(Options, ReglagesParDefautAuxMemesOctets)
{
    const struct {
        std::string reponses;
        std::vector<std::string> arguments, reglages;
        const char* nom;
    } cas[] = {
        {"2 0.01 0.25 1\n", {"--methode", "2", "--pas-temps", "0.01", "--pas-espace", "0.25", "--temps-final", "1"},
         {"--precision", "simple", "--chiffres", "6"}, "numerique.dat"},
        {"2 0.001 0.0625 0.05\n", {"--methode=2", "--pas-temps=0.001", "--pas-espace=0.0625", "--temps-final=0.05"},
         {"--chiffres=6", "--precision=simple"}, "numerique.dat"},
        // Crank-Nicolson as it has always been, the scheme's weight and
        // start given at their defaults.
        {"2 0.01 0.25 1\n", {"--methode", "2", "--pas-temps", "0.01", "--pas-espace", "0.25", "--temps-final", "1"},
         {"--theta", "0.5", "--demarrage", "0"}, "numerique.dat"},
        {"2 0.001 0.0625 0.05\n", {"--methode=2", "--pas-temps=0.001", "--pas-espace=0.0625", "--temps-final=0.05"},
         {"--theta=0.50", "--demarrage=0", "--grille=tronquee"}, "numerique.dat"},
        {"1 0.01 0.02 50\n", {"--methode", "1", "--pas-temps", "0.01", "--pas-espace", "0.02", "--dimension", "50"},
         {"--chiffres", "6"}, "analytique.dat"},
        {"1 -0.1 0.03 40\n", {"--methode", "1", "--pas-temps", "-0.1", "--pas-espace", "0.03", "--dimension", "40"},
         {"--chiffres", "6"}, "analytique.dat"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.reponses);
        for (const char* programme : {RESOLUTION_EXE, RESOLUTION_REFERENCE_EXE}) {
            SCOPED_TRACE(programme);
            Dossier dialogue, options, dits;
            const auto sans = executer(dialogue, c.reponses, {}, programme);
            ASSERT_EQ(sans.statut, 0) << sans.erreurs;
            const auto r = executer(options, "", c.arguments, programme);
            std::vector<std::string> arguments = c.arguments;
            arguments.insert(arguments.end(), c.reglages.begin(), c.reglages.end());
            const auto avec = executer(dits, "", arguments, programme);
            const std::string table = lireFichier(dialogue / c.nom);
            for (const auto* e : {&r, &avec}) {
                EXPECT_EQ(e->statut, 0);
                EXPECT_EQ(e->sortie, confirmation(c.nom));
                EXPECT_EQ(e->erreurs, sans.erreurs);
            }
            EXPECT_EQ(lireFichier(options / c.nom), table);
            EXPECT_EQ(lireFichier(dits / c.nom), table);
        }
    }
}

// The weight of the scheme below 1/2 past its bound: the warning on
// standard error before the run, which goes on and writes what the scheme
// gives; none at the bound. The older options keep their abbreviations:
// --t is --temps-final beside --theta, --d --dimension beside --demarrage;
// --th and --de name the new ones. Both programs alike.
TEST(Options, SchemaInstableEtAbreviations)
{
    const struct {
        std::vector<std::string> arguments;
        int statut;
        std::string erreurs;
    } cas[] = {
        {{"--methode", "2", "--pas-temps", "0.0325", "--pas-espace", "0.25", "--t", "1", "--th", "0"}, 0,
         avertissementTemps("0.0325", "30", "0.975", "1") + avertissementInstable("0", "0.52", "0.5")},
        {{"--methode", "2", "--pas-temps", "0.03125", "--pas-espace", "0.25", "--temps-final", "1", "--theta=0",
          "--de=2"}, 0, ""},
        {{"--methode", "1", "--pas-temps", "0.1", "--pas-espace", "0.25", "--d", "6"}, 0, ""},
        {{"--methode", "2", "--pas-temps", "0.1", "--pas-espace", "0.25", "--temps-final", "1", "--dem", "3"}, 1,
         enModeTexte("resolution : le d\xE9marrage doit \xEAtre un nombre entier pair de 0 \xE0 1000. "
                     "R\xE9ponse lue : \"3\" (option --demarrage).\n")},
    };
    for (const auto& c : cas) {
        std::string trace;
        for (const auto& a : c.arguments)
            trace += a + ' ';
        SCOPED_TRACE(trace);
        for (const char* programme : {RESOLUTION_EXE, RESOLUTION_REFERENCE_EXE}) {
            SCOPED_TRACE(programme);
            Dossier d;
            const auto r = executer(d, "", c.arguments, programme);
            EXPECT_EQ(r.statut, c.statut);
            EXPECT_EQ(r.erreurs, c.erreurs);
        }
    }
}

// ---- A grid that stops short --------------------------------------------------------

// The counts of the scheme are truncated quotients: where the last abscissa
// is not 1, or the last time not T, and is not written as it either, a
// warning on standard error says where the grid ends, each number as the
// table writes its numbers; the run, its table and its standard output are
// what they are without it. The series' grid is its dimension's: no
// warning. The fast program and its twin alike.
TEST(Options, GrilleQuiSArreteAvant)
{
    initialiserUniteFlottante();
    const struct {
        double pasT, pasX, T;
        std::vector<std::string> reglages;
        Precision precision;
        int chiffres;
        std::string avertissements;
    } cas[] = {
        // T / pasT a little below 100, 500: 99 and 499 steps.
        {0.01, 0.25, 1, {}, Precision::simple, 6, avertissementTemps("0.01", "99", "0.99", "1")},
        {0.001, 0.25, 0.5, {}, Precision::simple, 6, avertissementTemps("0.001", "499", "0.499", "0.5")},
        // 1 / 0.3 gives 3 intervals, 1 / 0.1 nine: U held at 0 at 0.9.
        {0.0625, 0.3, 0.25, {}, Precision::simple, 6, avertissementEspace("0.3", "3", "0.9")},
        {0.1, 0.1, 0.3, {}, Precision::simple, 6,
         avertissementEspace("0.1", "9", "0.9") + avertissementTemps("0.1", "2", "0.2", "0.3")},
        // Written as the table writes its numbers: with its digits.
        // Those of the digits after them.
        {0.01, 0.1, 1, {"--chiffres", "17"}, Precision::simple, 17,
         avertissementEspace("0.10000000000000001", "9", "0.90000000000000002") +
             avertissementTemps("0.01", "99", "0.98999999999999999", "1") + avertissementSimpleDepassee(17)},
        {0.01, 0.25, 1, {"--precision", "double"}, Precision::double_, 6,
         avertissementTemps("0.01", "99", "0.99", "1") + avertissementDoubleCachee(6)},
        // 0.99 written with one digit is 1, as T is: the table shows no
        // other end. Its times 0.1 and 0.11 are both written 0.1.
        {0.01, 0.25, 1, {"--chiffres", "1"}, Precision::simple, 1,
         avertissementConfondus(1, "t", "0.1", "0.11", "0.1")},
        // A quotient a little above 34 truncates to 34 steps, ending at
        // 0.34; powers of two end where they should; T = 0 and T = -0 have
        // their one level at t = 0.
        {0.01, 0.25, 0.34, {}, Precision::simple, 6, ""},
        {0.0625, 0.03125, 0.5, {}, Precision::simple, 6, ""},
        {0.01, 0.25, 0, {}, Precision::simple, 6, ""},
        {0.01, 0.25, -0.0, {}, Precision::simple, 6, ""},
    };
    for (const auto& c : cas) {
        char texte[32];
        std::vector<std::string> arguments = {"--methode", "2", "--pas-temps", "", "--pas-espace", "", "--temps-final", ""};
        std::snprintf(texte, sizeof texte, "%.17g", c.pasT);
        arguments[3] = texte;
        std::snprintf(texte, sizeof texte, "%.17g", c.pasX);
        arguments[5] = texte;
        std::snprintf(texte, sizeof texte, "%.17g", c.T);
        arguments[7] = texte;
        arguments.insert(arguments.end(), c.reglages.begin(), c.reglages.end());
        std::string trace;
        for (const auto& a : arguments)
            trace += a + ' ';
        SCOPED_TRACE(trace);
        const std::string table = tableSchemaAttendue(c.pasX, c.pasT, c.T, c.precision, c.chiffres);
        for (const char* programme : {RESOLUTION_EXE, RESOLUTION_REFERENCE_EXE}) {
            SCOPED_TRACE(programme);
            Dossier d;
            const auto r = executer(d, "", arguments, programme);
            EXPECT_EQ(r.statut, 0);
            EXPECT_EQ(r.sortie, confirmation("numerique.dat"));
            EXPECT_EQ(r.erreurs, c.avertissements);
            EXPECT_EQ(lireFichier(d / "numerique.dat"), table);
        }
        // The table on standard output: its bytes alone there, the warnings
        // before the confirmation on standard error.
        std::vector<std::string> surSortie = arguments;
        surSortie.insert(surSortie.end(), {"-o", "-"});
        Dossier d;
        const auto r = executer(d, "", surSortie);
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.sortie, table);
        EXPECT_EQ(r.erreurs, c.avertissements + enModeTexte("Resultat ecrit sur la sortie standard\n"));
    }

    // The dialogue as ever on standard output, the warning after its last
    // line; the series, whose grid no quotient sets, none even where the
    // scheme's would stop short.
    Dossier d;
    const auto dialogue = executer(d, "2 0.01 0.3 1\n");
    EXPECT_EQ(dialogue.statut, 0);
    EXPECT_EQ(dialogue.sortie, dialogueAttendu(2, {true, true, true, true}) + confirmation("numerique.dat"));
    EXPECT_EQ(dialogue.erreurs,
              avertissementEspace("0.3", "3", "0.9") + avertissementTemps("0.01", "99", "0.99", "1"));
    // The series' abscissas 0 ... 0.9 stop short of 1: its own warning.
    const auto serie = executer(d, "1 0.01 0.3 5\n");
    EXPECT_EQ(serie.statut, 0);
    EXPECT_EQ(serie.erreurs, avertissementSerie("5", "0.3", "0.9", false));
    EXPECT_EQ(lireFichier(d / "analytique.dat"), tableSerieAttendue(0.3, 0.01, 5, 6));
}

// --grille exacte: the grid ends at x = 1 and t = T, on both paths, from
// the options alone or after the dialogue; a step that does not divide its
// end gives way to the nearest one that does, said in a line; the series
// takes no grid.
TEST(Options, GrilleExacte)
{
    const std::string pasEspaceAjuste = enModeTexte(
        "resolution : attention : le pas d'espace 0.3 ne divise pas 1 : le pas 0.3333333333333333 (3 intervalles) "
        "est pris \xE0 sa place.\n");
    const std::string pasTempsAjuste = enModeTexte(
        "resolution : attention : le pas de temps 0.3 ne divise pas T = 1 : le pas 0.3333333333333333 (3 pas) est "
        "pris \xE0 sa place.\n");
    const struct {
        std::string entree;
        std::vector<std::string> arguments;
        std::size_t noeuds, instants;
        std::string dernierT, avertissements;
    } cas[] = {
        {"", {"--methode", "2", "--pas-temps", "0.01", "--pas-espace", "0.1", "--temps-final", "1"}, 11, 101, "1", ""},
        {"2 0.01 0.1 1\n", {}, 11, 101, "1", ""},
        {"", {"--methode", "2", "--pas-temps", "0.1", "--pas-espace", "0.05", "--temps-final", "0.5"}, 21, 6, "0.5",
         ""},
        {"", {"--methode", "2", "--pas-temps", "0.3", "--pas-espace", "0.3", "--temps-final", "1"}, 4, 4, "1",
         pasEspaceAjuste + pasTempsAjuste},
    };
    for (const auto& c : cas) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--grille", "exacte", "-o", "-"});
        SCOPED_TRACE(c.entree + arguments[0]);
        std::string premiere;
        for (const char* programme : {RESOLUTION_EXE, RESOLUTION_REFERENCE_EXE}) {
            SCOPED_TRACE(programme);
            Dossier d;
            const auto r = executer(d, c.entree, arguments, programme);
            EXPECT_EQ(r.statut, 0);
            EXPECT_EQ(r.erreurs.substr(0, c.avertissements.size()), c.avertissements);
            EXPECT_EQ(r.erreurs.find("attention", c.avertissements.size()), std::string::npos) << r.erreurs;
            const std::size_t debut = c.entree.empty() ? 0 : r.sortie.find("0\t0\t");
            ASSERT_NE(debut, std::string::npos);
            const std::string table = r.sortie.substr(debut);
            std::istringstream lecture(table);
            std::string ligne, dernier;
            std::size_t enregistrements = 0;
            while (std::getline(lecture, ligne)) {
                if (ligne.empty() || ligne == "\r")
                    continue;
                ++enregistrements;
                dernier = ligne;
            }
            EXPECT_EQ(enregistrements, c.noeuds * c.instants);
            EXPECT_EQ(dernier.substr(0, dernier.find(" ")), "1\t" + c.dernierT + "\t0");
            if (premiere.empty())
                premiere = table;
            else
                EXPECT_EQ(table, premiere);
        }
    }
    // Without it, the program's grid: 0.1 gives 9 intervals, warned.
    Dossier d;
    const auto tronquee = executer(d, "", {"--methode", "2", "--pas-temps", "0.01", "--pas-espace", "0.1",
                                           "--temps-final", "1", "--grille", "tronquee"});
    const auto parDefaut = executer(d, "", {"--methode", "2", "--pas-temps", "0.01", "--pas-espace", "0.1",
                                            "--temps-final", "1"});
    EXPECT_EQ(tronquee.erreurs, parDefaut.erreurs);
    EXPECT_NE(parDefaut.erreurs.find("9 intervalles"), std::string::npos);
    // Rounded, 0.6 gives 2 intervals; truncated, 1.
    const auto grand = executer(d, "", {"--methode", "2", "--pas-temps", "0.01", "--pas-espace", "0.6",
                                        "--temps-final", "0.1", "--grille", "exacte"});
    EXPECT_EQ(grand.statut, 0) << grand.erreurs;
}

#if RESOLUTION_LINUX
// The memory the scheme's table needs is that of its precision: under a
// limit that 1000 x 40961 values hold as floats (160 MiB) and not as doubles
// (320 MiB), the double precision run is refused before any file is made;
// the single precision one gets past it, to a table that cannot be created.
TEST(Options, MemoireDeLaDoublePrecision)
{
    if (sousEmulateur)
        GTEST_SKIP() << "under an emulator nothing limits the program's own memory";
    const std::string limite = sousVerificateur ? "ASAN_OPTIONS=\"$ASAN_OPTIONS:max_allocation_size_mb=256\" "
                                                : "prlimit --as=268435456 ";
    const std::string reponses =
        " --methode 2 --pas-temps 1.52587890625e-05 --pas-espace 0.001 --temps-final 0.625 -o absent/table.dat";
    Dossier d;
    const auto double_ =
        sansAvertissementsAllocation(executerCommande(d, "", limite + commandeProgramme() + reponses + " --precision double"));
    EXPECT_EQ(double_.statut, 1);
    EXPECT_EQ(double_.sortie, "");
    EXPECT_EQ(double_.erreurs, "resolution : m\xE9moire insuffisante pour la table de 1000 x 40961 valeurs.\n");
    const auto simple = sansAvertissementsAllocation(executerCommande(d, "", limite + commandeProgramme() + reponses));
    EXPECT_EQ(simple.statut, 1);
    // Its memory had, the warning of its grid (1 / 0.001 truncates to 999),
    // then the table that cannot be made.
    EXPECT_EQ(simple.erreurs, avertissementEspace("0.001", "999", "0.999") +
                                  "resolution : impossible de cr\xE9" "er le fichier absent/table.dat : aucun fichier "
                                  "ou dossier de ce nom.\n");
    EXPECT_TRUE(fs::is_empty(d.chemin()));
}
#endif

// -o names the table: any other name is a file put in place as the
// program's own tables are, the others left alone; "-" is standard output,
// with the confirmation and the dialogue on standard error.
TEST(Options, NomDeLaTable)
{
    const std::string table = tableEcrite("2 0.01 0.25 0.1\n", "numerique.dat");
    const std::vector<std::string> reponses = {"--methode", "2", "--pas-temps", "0.01", "--pas-espace", "0.25",
                                               "--temps-final", "0.1"};
    const struct {
        std::vector<std::string> sortie;
        std::string nom;     // as given
        std::string fichier; // where it lands, in the run's directory
    } cas[] = {
        {{"-o", "pas_0.25.dat"}, "pas_0.25.dat", "pas_0.25.dat"},
        {{"-opas.dat"}, "pas.dat", "pas.dat"},
        {{"--sortie", "sous/etude.dat"}, "sous/etude.dat", "sous/etude.dat"},
        {{"--sortie=analytique.dat"}, "analytique.dat", "analytique.dat"},
        {{"--so", "court.dat"}, "court.dat", "court.dat"},
        {{"-o", "./-"}, "./-", "-"},
        // The longest names the file system takes, in the directory and
        // below it.
        {{"-o", std::string(255, 'n')}, std::string(255, 'n'), std::string(255, 'n')},
        {{"-o", std::string(248, 'n')}, std::string(248, 'n'), std::string(248, 'n')},
        {{"-o", "sous/" + std::string(250, 'n')}, "sous/" + std::string(250, 'n'), "sous/" + std::string(250, 'n')},
        {{"-o", "-", "-o", "dernier.dat"}, "dernier.dat", "dernier.dat"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.fichier.substr(0, 20) + " (" + std::to_string(c.fichier.size()) + ")");
        Dossier d;
        placerAnciennesTables(d);
        fs::create_directory(d / "sous");
        ecrireFichier(d / "sous/etude.dat", "ancienne etude\n");
        std::vector<std::string> arguments = reponses;
        arguments.insert(arguments.end(), c.sortie.begin(), c.sortie.end());
        const auto r = executer(d, "", arguments);
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.erreurs, "");
        EXPECT_EQ(r.sortie, confirmation(c.nom));
        EXPECT_EQ(lireFichier(d / c.fichier), table);
        verifierAnciennesTables(d, c.fichier);
        EXPECT_TRUE(fichiersCaches(d / "sous").empty());
    }

    // Standard output: the table's bytes and nothing else there, whether
    // the answers are all given or some are asked, the dialogue then on
    // standard error; no file.
    const std::string surSortie = enModeTexte("Resultat ecrit sur la sortie standard\n");
    for (const bool tousDonnes : {true, false}) {
        SCOPED_TRACE(tousDonnes);
        Dossier d;
        placerAnciennesTables(d);
        std::vector<std::string> arguments = {"-o", "-", "--methode", "2"};
        if (tousDonnes)
            arguments = {"--methode", "2", "--pas-temps=0.01", "--pas-espace=0.25", "--temps-final=0.1", "-o", "-"};
        const auto r = executer(d, tousDonnes ? "" : "0.01 0.25 0.1\n", arguments);
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.sortie, table);
        EXPECT_EQ(r.erreurs, (tousDonnes ? "" : dialogueAttendu(2, {false, true, true, true})) + surSortie);
        verifierAnciennesTables(d);
        EXPECT_EQ(std::distance(fs::directory_iterator(d.chemin()), fs::directory_iterator()), 2);
    }
}

#if RESOLUTION_LINUX
// A table that cannot reach standard output is a failure: its message, no
// confirmation (/dev/full: Linux only).
TEST(Options, SortieStandardPleine)
{
    Dossier d;
    const auto r = executerCommande(d, "", commandeProgramme() + " --methode 2 --pas-temps 0.01 --pas-espace 0.25 "
                                                                 "--temps-final 0.1 -o -", ">/dev/full");
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreurs, "resolution : \xE9" "criture impossible sur la sortie standard : plus de place sur le "
                         "disque.\n");
    EXPECT_TRUE(fs::is_empty(d.chemin()));
}

// A named table whose confirmation standard output no longer takes (full,
// closed): the table is complete and in place, and the failure says so.
TEST(Options, ConfirmationQueLaSortieNePrendPas)
{
    const std::string commande = commandeProgramme() + " --methode 2 --pas-temps 0.25 --pas-espace 0.25 "
                                                       "--temps-final 1 -o t.dat";
    Dossier reference;
    ASSERT_EQ(executerCommande(reference, "", commande).statut, 0);
    for (const char* sortie : {">/dev/full", ">&-"}) {
        Dossier d;
        const auto r = executerCommande(d, "", commande, sortie);
        EXPECT_EQ(r.statut, 1) << sortie;
        EXPECT_EQ(r.erreurs, "resolution : impossible d'\xE9" "crire sur la sortie standard ; t.dat contient d\xE9j\xE0 "
                             "la nouvelle table compl\xE8te.\n")
            << sortie;
        EXPECT_EQ(lireFichier(d / "t.dat"), lireFichier(reference / "t.dat")) << sortie;
    }
}

#endif

#if RESOLUTION_POSIX
// A name of an open stream of the run (/dev/stdout, /dev/stderr, /dev/fd/N,
// /proc/self/fd/N) is that stream, written into as it was opened: a journal
// opened for appending keeps its lines, the table after them, and remains
// the file it was. Standard output's own stream is standard output, as with
// "-o -": the confirmation, and any dialogue, on standard error. A stream
// not open for writing is refused before any work.
TEST(Options, NomDUnFluxOuvert)
{
    const std::string table = tableEcrite("2 0.01 0.25 0.1\n", "numerique.dat");
    const std::string reponses = " --pas-temps 0.01 --pas-espace 0.25 --temps-final 0.1 ";
    const std::string journal = "ligne 1\nligne 2\n";
    const std::string surSortie = "Resultat ecrit sur la sortie standard\n";
    const std::string refus = "resolution : impossible de cr\xE9" "er le fichier ";
    const std::string nonOuvert = " : descripteur non ouvert en \xE9" "criture.\n";
    const struct {
        std::string arguments; // after the program's name and before reponses
        std::string redirections; // the program's own, in the shell, or a pipe it writes into
        std::string sortie;       // of the whole command: empty, captured
        std::string entree;
        int statut;
        std::string attenduSortie, attenduErreurs;
        std::string attenduJournal; // empty: the journal as it was
    } cas[] = {
        {"--methode 2 -o /dev/stdout", "", "", "", 0, table, surSortie, ""},
        {"--methode 2 -o /dev/stdout", "", ">> journal.txt", "", 0, "", surSortie, journal + table},
        {"--methode 2 -o /dev/fd/1", "", ">> journal.txt", "", 0, "", surSortie, journal + table},
        {"-o /dev/stdout", "", "", "2\n", 0, table, banniere + menu + enteteNumerique + surSortie, ""},
        {"--methode 2 -o /dev/stderr", "2>> journal.txt", "", "", 0, confirmation("/dev/stderr"), "",
         journal + table},
        {"--methode 2 -o /dev/fd/3", "3>> journal.txt", "", "", 0, confirmation("/dev/fd/3"), "", journal + table},
        {"--methode 2 -o /dev/fd/3", "3>&1", "", "", 0, table, surSortie, ""},
        {"--methode 2 -o /dev/stdin", "", "", "", 1, "", refus + "/dev/stdin" + nonOuvert, ""},
        {"--methode 2 -o /dev/fd/7", "", "", "", 1, "", refus + "/dev/fd/7" + nonOuvert, ""},
#if RESOLUTION_LINUX
        {"--methode 2 -o /proc/self/fd/1", "", "", "", 0, table, surSortie, ""},
        // Through a pipe, whose name in /proc is no file of any directory.
        {"--methode 2 -o /proc/self/fd/1", "| cat > copie.txt", "", "", 0, "", surSortie, ""},
        {"--methode 2 -o /dev/stdout", "| cat > copie.txt", "", "", 0, "", surSortie, ""},
#endif
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.arguments + " " + c.redirections + " " + c.sortie);
        Dossier d;
        placerAnciennesTables(d);
        ecrireFichier(d / "journal.txt", journal);
        const bool copie = c.redirections.find("copie.txt") != std::string::npos;
        const std::string commande = "{ " + commandeProgramme() + " " + c.arguments + reponses + c.redirections + "; }";
        const auto r = executerCommande(d, c.entree, commande, c.sortie);
        EXPECT_EQ(r.statut, c.statut);
        EXPECT_EQ(r.sortie, c.attenduSortie);
        EXPECT_EQ(r.erreurs, c.attenduErreurs);
        EXPECT_EQ(lireFichier(d / "journal.txt"), c.attenduJournal.empty() ? journal : c.attenduJournal);
        if (copie) {
            EXPECT_EQ(lireFichier(d / "copie.txt"), table);
        }
        verifierAnciennesTables(d);
        EXPECT_EQ(std::distance(fs::directory_iterator(d.chemin()), fs::directory_iterator()), copie ? 4 : 3);
    }
}

// The table's name is the user's own bytes: the confirmation and the
// messages write them as given, whatever the encoding of the messages, but
// for a control character, shown as '?'.
TEST(Options, NomEnOctetsDuUtilisateur)
{
    // Abscissas 0, 0.5 and 1: no warning of the series' grid before the failure.
    const std::string reponses = " --methode 1 --pas-temps 0.1 --pas-espace 0.5 --dimension 4 -o ";
    for (const bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8);
        const std::string locale = utf8 ? "LC_ALL=C.UTF-8 " : "LC_ALL=C ";
        Dossier d;
        const auto r = executerCommande(d, "", locale + commandeProgramme() + reponses + cite("\xC3\xA9tude.dat"));
        EXPECT_EQ(r.statut, 0);
        // The dialogue on a pipe keeps its Latin-1 bytes; the name is the
        // user's.
        EXPECT_EQ(r.sortie, "Resultat cree dans le fichier \xC3\xA9tude.dat\n");
        EXPECT_TRUE(fs::exists(d / "\xC3\xA9tude.dat"));

        const auto echec =
            executerCommande(d, "", locale + commandeProgramme() + reponses + cite("caf\xC3\xA9\n/table.dat"));
        const std::string texte = "resolution : impossible de cr\xE9" "er le fichier ";
        const std::string raison = " : aucun fichier ou dossier de ce nom.\n";
        EXPECT_EQ(echec.statut, 1);
        EXPECT_EQ(echec.erreurs, (utf8 ? enUtf8(texte) : texte) + "caf\xC3\xA9?/table.dat" + raison);
        EXPECT_EQ(echec.sortie, "");
    }
}
#endif

} // namespace

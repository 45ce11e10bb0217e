// Whole-program runs of the dialogue: answers piped in, standard output,
// standard error, exit status and the tables left behind, compared byte for
// byte; the answers refused, read or out of the domain, and hostile ones.

#include "lancement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// DIMENSION 3, pasX 0.5, pasT 0.1.
const std::string tableDimensionTrois = enModeTexte(
    "0\t0\t0 \n\n0\t0.1\t0 \n\n0\t0.2\t0 \n\n"
    "0.5\t0\t-0.201246 \n\n0.5\t0.1\t-0.0732244 \n\n0.5\t0.2\t-0.026643 \n\n");

// The lines of a table, each ended by the platform's line end.
std::vector<std::string> lignes(const std::string& texte)
{
    std::vector<std::string> l;
    std::size_t debut = 0;
    for (std::size_t fin; (fin = texte.find(finDeLigne, debut)) != std::string::npos; debut = fin + finDeLigne.size())
        l.push_back(texte.substr(debut, fin - debut));
    return l;
}

// Answers typed with CR LF line ends, as a Windows console or file gives
// them, are read as with LF ones.
TEST(Programme, ChoixAnalytique)
{
    for (const char* entree : {"1\n0.1\n0.5\n3\n", "1\r\n0.1\r\n0.5\r\n3\r\n"}) {
        const auto r = lancer(entree);
        EXPECT_EQ(r.e.statut, 0) << entree;
        EXPECT_EQ(r.e.sortie, dialogue + brancheAnalytique + confirmeAnalytique) << entree;
        // Its two abscissas, 0 and 0.5, stop short of x = 1: said.
        EXPECT_EQ(r.e.erreurs, attendu::avertissementSerieUsuel) << entree;
        EXPECT_EQ(r.tableAnalytique, tableDimensionTrois) << entree;
        EXPECT_EQ(r.tableNumerique, ancienneNumerique) << entree;
    }
}

// T = 1 with the time step 0.01 is 99 steps (the quotient, a little below
// 100, truncates): the last time is 0.99, which a warning says.
TEST(Programme, ChoixNumerique)
{
    const auto r = lancer("2\n0.01\n0.25\n1\n");
    EXPECT_EQ(r.e.statut, 0);
    EXPECT_EQ(r.e.sortie, dialogue + brancheNumerique + confirmeNumerique);
    EXPECT_EQ(r.e.erreurs, attendu::avertissementUsuel);
    EXPECT_EQ(r.tableAnalytique, ancienneAnalytique);
    const auto l = lignes(r.tableNumerique);
    ASSERT_EQ(l.size(), 2u * 5 * 100);
    EXPECT_EQ(l[0], "0\t0\t0 ");
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[2 * 99], "0\t0.99\t0 ");
    EXPECT_EQ(l[2 * 100].substr(0, 8), "0.25\t0\t-");
    EXPECT_EQ(l.back(), "");
    EXPECT_EQ(l[l.size() - 2], "1\t0.99\t0 ");
}

// The one step on four intervals, record by record; the interior values are
// the ones the scheme gives (checked against the system in the unit tests).
TEST(Programme, DixEnregistrements)
{
    const auto r = lancer("2\n0.01\n0.25\n0.01\n");
    EXPECT_EQ(r.e.statut, 0);
    const auto l = lignes(r.tableNumerique);
    ASSERT_EQ(l.size(), 20u);
    const char* attendus[] = {"0\t0\t0 ", "0\t0.01\t0 ", "0.25\t0\t-0.165468 ", "0.25\t0.01\t-0.", "0.5\t0\t-0.1947 ",
                              "0.5\t0.01\t-0.", "0.75\t0\t-0.128867 ", "0.75\t0.01\t-0.", "1\t0\t0 ", "1\t0.01\t0 "};
    for (std::size_t k = 0; k < 10; ++k) {
        EXPECT_EQ(l[2 * k].substr(0, std::string(attendus[k]).size()), attendus[k]) << k;
        EXPECT_EQ(l[2 * k + 1], "") << k;
    }
}

// Every way of typing the same answers gives the same dialogue and table.
TEST(Programme, FormesDesReponses)
{
    const auto reference = lancer("2\n0.01\n0.25\n1\n");
    for (const char* entree : {"2 0.01 0.25 1\n", "2 0.01 0.25 1", "  2\t0.01\n\n 0.25   1\n", "2\n1e-2\n+0.25\n1\n",
                               "+2\n1E-2\n.25\n1.\n", "2\n0.01\n0.25\n1\nrien de plus\n",
                               "2\r\n0.01\r\n0.25\r\n1\r\n", "2\r\n0.01 0.25\r\n\r\n1"}) {
        const auto r = lancer(entree);
        EXPECT_EQ(r.e.statut, 0) << entree;
        EXPECT_EQ(r.e.sortie, reference.e.sortie) << entree;
        EXPECT_EQ(r.tableNumerique, reference.tableNumerique) << entree;
    }
}

// "1.5" is the choice 1; ".5" is left for the time step.
TEST(Programme, ChoixUnPointCinq)
{
    const auto r = lancer("1.5\n0.5\n3\n");
    const auto attendu = lancer("1\n0.5\n0.5\n3\n");
    EXPECT_EQ(r.e.statut, 0);
    EXPECT_EQ(r.e.sortie, dialogue + brancheAnalytique + confirmeAnalytique);
    EXPECT_EQ(r.tableAnalytique, attendu.tableAnalytique);
    EXPECT_EQ(lignes(r.tableAnalytique)[2], "0\t0.5\t0 ");
}

TEST(Programme, ChoixIncorrect)
{
    // Answers beyond the space step are never read: a warning says so
    // (Entrees.TexteApresLaDerniereReponse).
    const std::string enTrop = enModeTexte("resolution : attention : le texte \"10 20\" qui suit la r\xE9ponse \"0.5\" (le pas "
                                           "d'espace) sur sa ligne n'a pas \xE9t\xE9 lu.\n");
    for (const auto& [entree, erreurs] : {std::pair<const char*, std::string>{"3\n0.1\n0.5\n", ""},
                                          {"0\n0.1\n0.5\n", ""},
                                          {"-1\n0.1\n0.5\n", ""},
                                          {"3 0.1 0.5 10 20\n", enTrop}}) {
        SCOPED_TRACE(entree);
        const auto r = lancer(entree);
        EXPECT_EQ(r.e.statut, 0);
        EXPECT_EQ(r.e.sortie, dialogue + enModeTexte("\t Choix incorrect\n"));
        EXPECT_EQ(r.e.erreurs, erreurs);
        verifierAnciennesTables(*r.dossier);
    }
    const auto vide = lancer("3\n0.1\n0.5\n", false);
    EXPECT_FALSE(vide.analytique || vide.numerique);
}

// DIMENSION 1: no record, the file emptied all the same; DIMENSION 2: the
// two records of x = 0. A longer old table leaves nothing behind.
TEST(Programme, PetitesDimensions)
{
    const auto un = lancer("1\n0.1\n0.5\n1\n");
    EXPECT_EQ(un.e.statut, 0);
    EXPECT_EQ(un.e.sortie, dialogue + brancheAnalytique + confirmeAnalytique);
    EXPECT_EQ(un.tableAnalytique, "");
    const auto deux = lancer("1\n0.1\n0.5\n2\n");
    EXPECT_EQ(deux.tableAnalytique, enModeTexte("0\t0\t0 \n\n0\t0.1\t0 \n\n"));
    const auto neuf = lancer("1\n0.1\n0.5\n3\n", false);
    EXPECT_EQ(neuf.tableAnalytique, tableDimensionTrois);
    EXPECT_FALSE(neuf.numerique);
}

// Analytic runs outside [0, 1] or with negative steps are defined: their
// non-finite values are spelled as printf spells them.
TEST(Programme, ValeursNonFiniesDeLaSerie)
{
    const auto r = lancer("1\n-100\n0.5\n3\n");
    EXPECT_EQ(r.e.statut, 0);
    // 0 times a negative step is a negative zero.
    EXPECT_EQ(r.tableAnalytique, enModeTexte("0\t-0\t0 \n\n0\t-100\t-nan \n\n0\t-200\t-nan \n\n"
                                             "0.5\t-0\t-0.201246 \n\n0.5\t-100\t-inf \n\n0.5\t-200\t-inf \n\n"));
    const auto zero = lancer("1\n0\n-0.5\n3\n");
    // x = -0.5: exp(0.25) and sin(-1.57) change the value's size and sign.
    EXPECT_EQ(zero.tableAnalytique, enModeTexte("-0\t0\t0 \n\n-0\t0\t0 \n\n-0\t0\t0 \n\n"
                                                "-0.5\t0\t0.331799 \n\n-0.5\t0\t0.331799 \n\n-0.5\t0\t0.331799 \n\n"));
}

// The program against the straightforward one (resolution_reference) on the
// same answers: the same console text and the same table, byte for byte.
TEST(Programme, CommeLeProgrammeDeReference)
{
    const struct {
        const char* entree;
        const char* table;
    } cas[] = {
        {"1\n0.01\n0.02\n50\n", "analytique.dat"},
        {"1\n0.001\n0.0025\n120\n", "analytique.dat"},
        {"1\n-0.1\n0.05\n30\n", "analytique.dat"},
        {"1\n7.33\n0.001\n12\n", "analytique.dat"},
        {"1\n0.1\n-1000\n9\n", "analytique.dat"},
        {"1\n0.1\n0.5\n1\n", "analytique.dat"},
        {"1\n0.1\n0.5\n2\n", "analytique.dat"},
        {"2\n0.01\n0.25\n1\n", "numerique.dat"},
        {"2\n0.0001\n0.01\n0.05\n", "numerique.dat"},
        {"2\n0.1\n0.5\n0.2\n", "numerique.dat"},
        {"2\n0.01\n0.25\n0.009\n", "numerique.dat"},
        {"2\n0.001\n0.001\n0.02\n", "numerique.dat"},
    };
    for (const auto& c : cas) {
        Dossier rapide, reference;
        const auto r = executer(rapide, c.entree);
        const auto attendu = executer(reference, c.entree, {}, RESOLUTION_REFERENCE_EXE);
        EXPECT_EQ(r.statut, 0) << c.entree;
        EXPECT_EQ(r.statut, attendu.statut) << c.entree;
        EXPECT_EQ(r.sortie, attendu.sortie) << c.entree;
        EXPECT_EQ(r.erreurs, attendu.erreurs) << c.entree;
        ASSERT_TRUE(fs::exists(reference / c.table)) << c.entree;
        EXPECT_EQ(lireFichier(rapide / c.table), lireFichier(reference / c.table)) << c.entree;
    }
}

#ifdef RESOLUTION_EXE_CRT_FP8
// MinGW only: the same program linked with CRT_fp8.o, whose run-time starts
// the process with 53-bit precision. The program sets 64 bits itself, so the
// space step 0.1 still gives 9 intervals (with 53 bits, 10: the node x = 1
// would appear), and the table is the usual build's.
TEST(Programme, PrecisionEtendueQuelQueSoitLeDemarrage)
{
    const char* entree = "2\n0.01\n0.1\n0.01\n";
    Dossier d;
    const auto r = executer(d, entree, {}, RESOLUTION_EXE_CRT_FP8);
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie, dialogue + brancheNumerique + confirmeNumerique);
    const auto table = lireFichier(d / "numerique.dat");
    const auto l = lignes(table);
    ASSERT_EQ(l.size(), 2u * 10 * 2);
    EXPECT_EQ(l[l.size() - 2], "0.9\t0.01\t0 ");
    EXPECT_EQ(table, lancer(entree).tableNumerique);
}
#endif

// ---- Answers refused, unreadable or out of the domain: a message on
// standard error, status 1, no confirmation, and every existing table as it
// was.

struct CasEchec {
    const char* entree;
    const char* message; // a piece of what standard error must say
};

void verifierCasEchec(const CasEchec& c)
{
    SCOPED_TRACE(c.entree);
    const auto r = lancer(c.entree);
    verifierEchec(r.e, c.message);
    verifierAnciennesTables(*r.dossier);
}

TEST(Echecs, LecturesImpossibles)
{
    const CasEchec cas[] = {
        {"", "fin de l'entr\xE9" "e avant le choix de la m\xE9thode"},
        {"   \n\t\n", "fin de l'entr\xE9" "e avant le choix de la m\xE9thode"},
        {"deux\n", "valeur illisible pour le choix de la m\xE9thode : un nombre entier est attendu, l'entr\xE9" "e donne \"deux\""},
        {"2\n", "fin de l'entr\xE9" "e avant le pas de temps"},
        {"2\n0,01\n0.25\n1\n", "s\xE9parateur d\xE9" "cimal est le point"},
        {"2\n,01\n", "valeur illisible pour le pas de temps"},
        {"2\n0.01\n0.25\n1,5\n", "s\xE9parateur d\xE9" "cimal est le point"},
        {"2\n0.01\nx\n", "valeur illisible pour le pas d'espace"},
        {"2\n0.01\n0.25\n", "fin de l'entr\xE9" "e avant T"},
        {"1\n0.1\n0.5\n", "fin de l'entr\xE9" "e avant la dimension"},
        {"1\n0.1\n0.5\ncinquante\n", "valeur illisible pour la dimension"},
        {"99999999999\n0.1\n0.5\n", "valeur hors limites pour le choix de la m\xE9thode"},
        {"2\n1e400\n0.25\n1\n", "valeur hors limites pour le pas de temps"},
        {"1\n0.1\n0.5\n-3000000000\n", "valeur hors limites pour la dimension"},
        {"2\n0.01\n0.25\nnan\n", "valeur illisible pour T"},
        {"2\n1e-400\n0.25\n1\n", "valeur hors limites pour le pas de temps (un nombre) : l'entr\xE9" "e donne \"1e-400\""},
    };
    for (const auto& c : cas)
        verifierCasEchec(c);
}

TEST(Echecs, HorsDuDomaine)
{
    const CasEchec cas[] = {
        {"1\n0.1\n0.5\n0\n", "la dimension doit \xEAtre un nombre entier au moins \xE9gal \xE0 1"},
        {"1\n0.1\n0.5\n-5\n", "la dimension doit \xEAtre un nombre entier au moins \xE9gal \xE0 1"},
        {"2\n0.01\n0\n1\n", "le pas d'espace doit \xEAtre un nombre strictement positif"},
        {"2\n0.01\n-0.1\n1\n", "le pas d'espace doit \xEAtre un nombre strictement positif"},
        {"2\n0.01\n0.6\n1\n", "au moins 2 intervalles"},
        {"2\n0.01\n1e300\n1\n", "au moins 2 intervalles"},
        {"2\n0\n0.25\n1\n", "le pas de temps doit \xEAtre un nombre strictement positif"},
        {"2\n-0.01\n0.25\n1\n", "le pas de temps doit \xEAtre un nombre strictement positif"},
        {"2\n0.01\n0.25\n-1\n", "T doit \xEAtre un nombre positif ou nul"},
        {"2\n0.01\n1e-12\n1\n", "le nombre d'intervalles d\xE9passe 2147483647"},
        {"2\n1e-300\n0.25\n1\n", "le nombre de pas d\xE9passe 2147483647"},
        {"2\n1e-9\n1e-9\n1\n", "m\xE9moire insuffisante pour la table de 1000000000 x 1000000000 valeurs"},
        {"1\n0.1\n0.5\n1000000\n", "m\xE9moire insuffisante pour la s\xE9rie de dimension 1000000"},
        {"1\n0.1\n0.5\n2147483647\n", "m\xE9moire insuffisante pour la s\xE9rie de dimension 2147483647"},
    };
    for (const auto& c : cas)
        verifierCasEchec(c);
}

// A refusal quotes the answers it is about as they were read, and on a pipe
// the values are checked once all are read, in the order of the programs:
// the same fault is reported as ever, after the same dialogue.
TEST(Echecs, ReponsesCitees)
{
    const std::string lue = " R\xE9ponse lue : ";
    const struct {
        const char* entree;
        std::string erreurs;
        std::string sortie;
    } cas[] = {
        {"2\n0.01\n0.6\n1\n",
         "le pas d'espace doit donner au moins 2 intervalles : il doit \xEAtre au plus 0.5." + lue + "\"0.6\".",
         dialogue + brancheNumerique},
        {"2\n0.01\n1e-12\n1\n",
         "le pas d'espace est trop petit : le nombre d'intervalles d\xE9passe 2147483647." + lue + "\"1e-12\".",
         dialogue + brancheNumerique},
        {"2 1e-300 0.25 1\n",
         "le pas de temps est trop petit pour ce T : le nombre de pas d\xE9passe 2147483647. R\xE9ponses lues : "
         "\"1e-300\" pour le pas de temps, \"1\" pour T.",
         dialogue + brancheNumerique},
        {"2\n0.01\n0.25\n-1\n", "T doit \xEAtre un nombre positif ou nul." + lue + "\"-1\".", dialogue + brancheNumerique},
        // Several faults: the space step's sign first, then the time step's,
        // then T's, then the counts.
        {"2\n0\n0\n-1\n", "le pas d'espace doit \xEAtre un nombre strictement positif." + lue + "\"0\".",
         dialogue + brancheNumerique},
        {"2\n-1\n0.6\n-1\n", "le pas de temps doit \xEAtre un nombre strictement positif." + lue + "\"-1\".",
         dialogue + brancheNumerique},
        {"2\n0.01\n0.6\n-1\n", "T doit \xEAtre un nombre positif ou nul." + lue + "\"-1\".", dialogue + brancheNumerique},
        // The time step read after the choice 2 of "2.0"; dimensions whose
        // decimals or exponent are left unread.
        {"2.0\n0.25\n1\n",
         "le pas de temps doit \xEAtre un nombre strictement positif." + lue +
             "\".0\" (ce qui reste de \"2.0\" apr\xE8s le choix de la m\xE9thode).",
         dialogue + brancheNumerique},
        {"1 0.1 0.5 0.5\n",
         "la dimension doit \xEAtre un nombre entier au moins \xE9gal \xE0 1." + lue + "\"0\".",
         dialogue + brancheAnalytique},
        {"1 0.1 0.5 -7e1\n",
         "la dimension doit \xEAtre un nombre entier au moins \xE9gal \xE0 1." + lue + "\"-7\".",
         dialogue + brancheAnalytique},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.entree);
        const auto r = lancer(c.entree);
        verifierEchec(r.e, "");
        EXPECT_EQ(r.e.erreurs, enModeTexte("resolution : " + c.erreurs + "\n"));
        EXPECT_EQ(r.e.sortie, c.sortie);
        verifierAnciennesTables(*r.dossier);
    }
}

// ---- Hostile answers: each is a read that fails, a value outside the
// method's domain, or a valid value whose run is the same as that of the
// plain answer given as equivalent. The empty input, 1e400 as the time step
// and nan as T are in Echecs.LecturesImpossibles.

struct CasHostile {
    const char* nom;
    std::string entree;
    int statut;
    // The whole of standard error, each line without its line end.
    std::string erreurs;
    // For a valid run: the plain answers whose run must be the same, byte
    // for byte (standard output, both tables).
    std::string equivalent;
};

TEST(Entrees, Hostiles)
{
    const std::string e = "resolution : ";
    const std::string finChoix = e + "fin de l'entr\xE9" "e avant le choix de la m\xE9thode.";
    const std::string virgule = " Le s\xE9parateur d\xE9" "cimal est le point : tapez 0.01 et non 0,01.";
    const std::string donne = ", l'entr\xE9" "e donne ";
    const std::string illisibleChoix = e + "valeur illisible pour le choix de la m\xE9thode : un nombre entier est attendu" + donne;
    const std::string illisiblePasT = e + "valeur illisible pour le pas de temps : un nombre est attendu" + donne;
    const std::string illisiblePasX = e + "valeur illisible pour le pas d'espace : un nombre est attendu" + donne;
    const std::string illisibleT = e + "valeur illisible pour T : un nombre est attendu" + donne;
    const std::string horsChoix = e + "valeur hors limites pour le choix de la m\xE9thode (un nombre entier) : l'entr\xE9" "e donne ";
    const std::string horsPasT = e + "valeur hors limites pour le pas de temps (un nombre) : l'entr\xE9" "e donne ";
    const std::string horsPasX = e + "valeur hors limites pour le pas d'espace (un nombre) : l'entr\xE9" "e donne ";
    const std::string horsT = e + "valeur hors limites pour T (un nombre) : l'entr\xE9" "e donne ";
    const std::string horsDimension = e + "valeur hors limites pour la dimension (un nombre entier) : l'entr\xE9" "e donne ";
    const std::string lue = ". R\xE9ponse lue : ";
    const std::string pasTPositif = e + "le pas de temps doit \xEAtre un nombre strictement positif" + lue;
    const std::string pasXPositif = e + "le pas d'espace doit \xEAtre un nombre strictement positif" + lue;
    const auto apresT = [](const char* texte, const char* reponse) {
        return std::string("resolution : attention : le texte \"") + texte + "\" qui suit la r\xE9ponse \"" + reponse +
               "\" (T) sur sa ligne n'a pas \xE9t\xE9 lu.";
    };
    const std::string cent = std::string(100'000, '1');
    const std::string vingtQuatreUns = std::string("\"").append(24, '1').append("...\".");
    const std::vector<CasHostile> cas = {
        {"blancs seuls", " \t\n \r\n\v\f  \n", 1, finChoix, ""},
        // The quotation is the answer as typed, the number and its comma.
        {"choix suivi d'une virgule", "2,\n0.01\n0.25\n1\n", 1, illisibleChoix + "\"2,\"." + virgule, ""},
        {"pas suivi d'une virgule", "2\n0.01,\n0.25\n1\n", 1, illisiblePasT + "\"0.01,\"." + virgule, ""},
        {"T suivi d'une virgule", "2\n0.01\n0.25\n1,\n", 1, illisibleT + "\"1,\"." + virgule, ""},
        {"-1e400 en T", "2\n0.01\n0.25\n-1e400\n", 1, horsT + "\"-1e400\".", ""},
        {"1e400 en pas de la serie", "1\n1e400\n0.5\n3\n", 1, horsPasT + "\"1e400\".", ""},
        // Below the smallest double, a non-zero number reads as zero: out of
        // range like a number too large, even where any step is taken.
        {"1e-400 en pas de temps", "2\n1e-400\n0.25\n1\n", 1, horsPasT + "\"1e-400\".", ""},
        {"-1e-400 en pas de la serie", "1\n0.1\n-1e-400\n3\n", 1, horsPasX + "\"-1e-400\".", ""},
        {"1e-400 en T", "2\n0.01\n0.25\n1e-400\n", 1, horsT + "\"1e-400\".", ""},
        {"0e-400 en T", "2\n0.01\n0.25\n0e-400\n", 0, "", "2\n0.01\n0.25\n0\n"},
        {"-0 en pas de temps", "2\n-0\n0.25\n1\n", 1, pasTPositif + "\"-0\".", ""},
        {"-0 en pas d'espace", "2\n0.01\n-0\n1\n", 1, pasXPositif + "\"-0\".", ""},
        {"-0 en T", "2\n0.01\n0.25\n-0\n", 0, "", "2\n0.01\n0.25\n0\n"},
        {"-0 en dimension", "1\n0.1\n0.5\n-0\n", 1,
         e + "la dimension doit \xEAtre un nombre entier au moins \xE9gal \xE0 1" + lue + "\"-0\".", ""},
        {"-0 en choix", "-0\n0.1\n0.5\n", 0, "", "0\n0.1\n0.5\n"},
        // The choice 2 of "2.0" leaves ".0" as the time step.
        {"2.0 en choix", "2.0\n0.25\n1\n", 1,
         pasTPositif + "\".0\" (ce qui reste de \"2.0\" apr\xE8s le choix de la m\xE9thode).", ""},
        {"nan en pas de la serie", "1\nnan\n0.5\n3\n", 1, illisiblePasT + "\"nan\".", ""},
        {"NAN en choix", "NAN\n", 1, illisibleChoix + "\"NAN\".", ""},
        {"inf en pas d'espace", "2\n0.01\ninf\n1\n", 1, illisiblePasX + "\"inf\".", ""},
        // The sign is taken, the read stops at the i: the quotation has both.
        {"-inf en pas de la serie", "1\n-inf\n0.5\n3\n", 1, illisiblePasT + "\"-inf\".", ""},
        {"infinity en T", "2\n0.01\n0.25\ninfinity\n", 1, illisibleT + "\"infinity\".", ""},
        // operator>> reads the 0 of 0x10 and leaves x10.
        {"0x10 en pas de temps", "2\n0x10\n0.25\n1\n", 1,
         illisiblePasX + "\"x10\" (ce qui reste de \"0x10\" apr\xE8s le pas de temps).", ""},
        {"0x10 en choix", "0x10\n0.1\n0.5\n", 1,
         illisiblePasT + "\"x10\" (ce qui reste de \"0x10\" apr\xE8s le choix de la m\xE9thode).", ""},
        {"0x10 en T", "2\n0.01\n0.25\n0x10\n", 0, apresT("x10", "0"), "2\n0.01\n0.25\n0\n"},
        {"100000 chiffres en choix", cent + "\n0.1\n0.5\n", 1, horsChoix + vingtQuatreUns, ""},
        {"100000 chiffres en pas de temps", "2\n" + cent + "\n0.25\n1\n", 1, horsPasT + vingtQuatreUns, ""},
        {"100000 chiffres en dimension", "1\n0.1\n0.5\n" + cent + "\n", 1, horsDimension + vingtQuatreUns, ""},
        {"100000 chiffres, zeros en tete du choix", std::string(99'999, '0') + "2\n0.01\n0.25\n1\n", 0, "", "2\n0.01\n0.25\n1\n"},
        {"100000 chiffres, zeros en fin du pas", "2\n0.01\n0.25" + std::string(99'996, '0') + "\n1\n", 0, "", "2\n0.01\n0.25\n1\n"},
        // Below the smallest double: read as 0, yet not a zero.
        {"100000 chiffres, pas trop petit", "2\n0." + std::string(99'998, '0') + "1\n0.25\n1\n", 1,
         horsPasT + "\"0." + std::string(22, '0') + "...\".", ""},
        {"octet nul seul", std::string(1, '\0'), 1, illisibleChoix + "\"?\".", ""},
        {"octet nul avant le pas", std::string("2\n0.01\n\0" "0.25\n1\n", 13), 1, illisiblePasX + "\"?0.25\".", ""},
        {"octet nul apres la derniere reponse", std::string("2\n0.01\n0.25\n1\0\n", 14), 0, apresT("?", "1"),
         "2\n0.01\n0.25\n1\n"},
        {"UTF-8 invalide", "2\n0.01\n\xC3\x28\xFF\n1\n", 1, illisiblePasX + "\"\xC3(\xFF\".", ""},
        {"UTF-8 invalide en choix", "\xFE\xFF\n", 1, illisibleChoix + "\"\xFE\xFF\".", ""},
        // In a Latin-1 message the C1 controls are no text either.
        {"controles C1", "2\n\x85\x9F" "1\n", 1, illisiblePasT + "\"??1\".", ""},
        {"choix 2147483648", "2147483648\n0.1\n0.5\n", 1, horsChoix + "\"2147483648\".", ""},
        {"choix -2147483649", "-2147483649\n0.1\n0.5\n", 1, horsChoix + "\"-2147483649\".", ""},
        {"choix 4294967298", "4294967298\n0.1\n0.5\n", 1, horsChoix + "\"4294967298\".", ""},
        {"choix 2147483647", "2147483647\n0.1\n0.5\n", 0, "", "3\n0.1\n0.5\n"},
        {"choix -2147483648", "-2147483648\n0.1\n0.5\n", 0, "", "3\n0.1\n0.5\n"},
        {"dimension 2147483648", "1\n0.1\n0.5\n2147483648\n", 1, horsDimension + "\"2147483648\".", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto r = lancer(c.entree);
        EXPECT_EQ(r.e.statut, c.statut);
        const std::string message = c.erreurs.empty() ? "" : enModeTexte(c.erreurs + "\n");
        if (c.statut == 0) {
            // The run of the equivalent answers, its warnings included.
            const auto attendu = lancer(c.equivalent);
            EXPECT_EQ(r.e.erreurs, message + attendu.e.erreurs);
            EXPECT_EQ(r.e.sortie, attendu.e.sortie);
            EXPECT_EQ(r.tableAnalytique, attendu.tableAnalytique);
            EXPECT_EQ(r.tableNumerique, attendu.tableNumerique);
        } else {
            EXPECT_EQ(r.e.erreurs, message);
            verifierEchec(r.e, "");
            verifierAnciennesTables(*r.dossier);
        }
    }
}

// Text after the last answer on its line is never read: the run is that of
// the answers without it, and a warning names the text and the answer read,
// before the warnings of that run (those of a grid that stops short).
TEST(Entrees, TexteApresLaDerniereReponse)
{
    const auto attention = [](const char* texte, const char* reponse, const char* quoi) {
        return enModeTexte(std::string("resolution : attention : le texte \"") + texte + "\" qui suit la r\xE9ponse \"" + reponse +
                           "\" (" + quoi + ") sur sa ligne n'a pas \xE9t\xE9 lu.\n");
    };
    const struct {
        std::string entree;
        std::string equivalent;
        std::string erreurs;
    } cas[] = {
        {"1 0.01 0.02 5e1\n", "1 0.01 0.02 5\n", attention("e1", "5", "la dimension")},
        {"2 0.01 0.25 1O\n", "2 0.01 0.25 1\n", attention("O", "1", "T")},
        {"2 0.01 0.25 1_000\n", "2 0.01 0.25 1\n", attention("_000", "1", "T")},
        {"2 0.01 0.25 2.5.5\n", "2 0.01 0.25 2.5\n", attention(".5", "2.5", "T")},
        {"2 0.01 0.25 1O", "2 0.01 0.25 1\n", attention("O", "1", "T")},
        // More answers than questions: the last answer is the space step.
        {"3 0.1 0.5 10 20\n", "3 0.1 0.5\n", attention("10 20", "0.5", "le pas d'espace")},
        {"1 0.1 0.5 3 \t x  y \t\r\n", "1 0.1 0.5 3\n", attention("x  y", "3", "la dimension")},
        {"1 0.1 0.5 3 " + std::string(40, 'z') + "\n", "1 0.1 0.5 3\n",
         attention((std::string(24, 'z') + "...").c_str(), "3", "la dimension")},
        // Blanks alone, or text on the next line, are no text left.
        {"1 0.1 0.5 3 \t\r\n", "1 0.1 0.5 3\n", ""},
        {"1 0.1 0.5 3\nencore\n", "1 0.1 0.5 3\n", ""},
        {"1 0.1 0.5\n3", "1 0.1 0.5 3\n", ""},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.entree);
        const auto r = lancer(c.entree);
        const auto attendu = lancer(c.equivalent);
        EXPECT_EQ(r.e.statut, 0);
        EXPECT_EQ(r.e.erreurs, c.erreurs + attendu.e.erreurs);
        EXPECT_EQ(r.e.sortie, attendu.e.sortie);
        EXPECT_EQ(r.tableAnalytique, attendu.tableAnalytique);
        EXPECT_EQ(r.tableNumerique, attendu.tableNumerique);
    }
}

} // namespace

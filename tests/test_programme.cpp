// Whole-program runs: answers piped in, standard output, standard error,
// exit status and the files left behind, compared byte for byte.

#include "programme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The dialogue up to the dispatch, each message followed by a line feed,
// which standard output, a text stream, stores as the platform's line end.
const std::string dialogue = enModeTexte(
    "  ******************************************************************\n"
    "* Resolution d'un probleme aux limites pour une equation parabolique *\n"
    "  ******************************************************************\n\n"
    "\t \t \t Auteurs :\n\n"
    "\t VERNOUX Pauline\n \t \t - \n"
    "\t BOUTEILLER GRAND Odile\n \t \t - \n"
    "\t TRICHET Helene\n \t \t - \n"
    "\t DELPECH Yannick\n"
    "____________________________________________________________________\n\n\n"
    "\t Sujet 2 : \n\n"
    "\t\t Ut = Uxx + Ux \n \t \t U(x,0)=exp(-0.5x)*x*(x-1) \n \t \t U(0,t)=0 ; U(1,t)=1 \n\n\n"
    "____________________________________________________________________\n\n\n"
    "Quelle m\xE9thode de r\xE9solution d\xE9sirez-vous utiliser ?\n"
    "1 - Resolution analytique\n"
    "2 - Resolution num\xE9rique\n"
    "Veuillez donner une valeur de pas pour l'espace temps \n"
    "Veuillez donner une valeur de pas pour la dimension spaciale \n");

const std::string brancheAnalytique = enModeTexte(
    "\t Resolution analytique \n\n"
    "Quelle dimension desirez-vous ? (50 conseill\xE9) \n\n");
const std::string brancheNumerique = enModeTexte("Donnez une valeur pour T \n\t Resolution num\xE9rique\n");
const std::string confirmeAnalytique = enModeTexte("Resultat cree dans le fichier analytique.dat\n");
const std::string confirmeNumerique = enModeTexte("Resultat cree dans le fichier numerique.dat\n");

// DIMENSION 3, pasX 0.5, pasT 0.1.
const std::string tableDimensionTrois = enModeTexte(
    "0\t0\t0 \n\n0\t0.1\t0 \n\n0\t0.2\t0 \n\n"
    "0.5\t0\t-0.201246 \n\n0.5\t0.1\t-0.0732244 \n\n0.5\t0.2\t-0.026643 \n\n");

// Tables left in place before a run, to see what the run does to them.
const std::string ancienneAnalytique = "ancienne table analytique, bien plus longue que la nouvelle\n";
const std::string ancienneNumerique = "ancienne table numerique\n";

struct Resultat {
    Execution e;
    bool analytique = false, numerique = false;
    std::string tableAnalytique, tableNumerique;
};

Resultat lancer(std::string_view entree, bool preRemplir = true)
{
    Dossier d;
    if (preRemplir) {
        ecrireFichier(d / "analytique.dat", ancienneAnalytique);
        ecrireFichier(d / "numerique.dat", ancienneNumerique);
    }
    Resultat r;
    r.e = executer(d, entree);
    if ((r.analytique = fs::exists(d / "analytique.dat")))
        r.tableAnalytique = lireFichier(d / "analytique.dat");
    if ((r.numerique = fs::exists(d / "numerique.dat")))
        r.tableNumerique = lireFichier(d / "numerique.dat");
    return r;
}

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
        EXPECT_EQ(r.e.erreurs, "") << entree;
        EXPECT_EQ(r.tableAnalytique, tableDimensionTrois) << entree;
        EXPECT_EQ(r.tableNumerique, ancienneNumerique) << entree;
    }
}

TEST(Programme, ChoixNumerique)
{
    const auto r = lancer("2\n0.01\n0.25\n1\n");
    EXPECT_EQ(r.e.statut, 0);
    EXPECT_EQ(r.e.sortie, dialogue + brancheNumerique + confirmeNumerique);
    EXPECT_EQ(r.e.erreurs, "");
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
    for (const char* entree : {"3\n0.1\n0.5\n", "0\n0.1\n0.5\n", "-1\n0.1\n0.5\n", "3 0.1 0.5 10 20\n"}) {
        const auto r = lancer(entree);
        EXPECT_EQ(r.e.statut, 0) << entree;
        EXPECT_EQ(r.e.sortie, dialogue + enModeTexte("\t Choix incorrect\n")) << entree;
        EXPECT_EQ(r.e.erreurs, "") << entree;
        EXPECT_EQ(r.tableAnalytique, ancienneAnalytique) << entree;
        EXPECT_EQ(r.tableNumerique, ancienneNumerique) << entree;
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

// ---- Failures: a message on standard error, status 1, no confirmation, and
// every existing table as it was.

struct CasEchec {
    const char* entree;
    const char* message; // a piece of what standard error must say
};

void verifierEchec(const CasEchec& c)
{
    const auto r = lancer(c.entree);
    EXPECT_EQ(r.e.statut, 1) << c.entree;
    EXPECT_NE(r.e.erreurs.find(c.message), std::string::npos) << c.entree << "\n" << r.e.erreurs;
    EXPECT_EQ(r.e.erreurs.rfind("Erreur : ", 0), 0u) << c.entree;
    EXPECT_EQ(r.e.sortie.find("Resultat cree"), std::string::npos) << c.entree;
    EXPECT_EQ(r.tableAnalytique, ancienneAnalytique) << c.entree;
    EXPECT_EQ(r.tableNumerique, ancienneNumerique) << c.entree;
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
    };
    for (const auto& c : cas)
        verifierEchec(c);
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
        verifierEchec(c);
}

// The system's reason for a file name that is a directory: EISDIR on POSIX;
// the Windows C library reports a directory opened for writing as EACCES.
#ifdef _WIN32
const std::string raisonDossier = "Permission denied";
#else
const std::string raisonDossier = "Is a directory";
#endif

TEST(Echecs, FichierEnDossier)
{
    for (const auto& [entree, nom] : {std::pair{"2\n0.01\n0.25\n1\n", "numerique.dat"}, {"1\n0.1\n0.5\n3\n", "analytique.dat"}}) {
        Dossier d;
        fs::create_directory(d / nom);
        const auto r = executer(d, entree);
        EXPECT_EQ(r.statut, 1);
        EXPECT_NE(r.erreurs.find(std::string("impossible de cr\xE9" "er le fichier ") + nom + " : " + raisonDossier),
                  std::string::npos)
            << r.erreurs;
        EXPECT_EQ(r.sortie.find("Resultat cree"), std::string::npos);
        EXPECT_TRUE(fs::is_directory(d / nom));
    }
}

// A write that fails on a file that opened: POSIX only, since it needs a
// device that is always full (/dev/full), reached through a symbolic link;
// Windows has no such device. The Windows build runs the same writer code
// (fwrite, fflush, fclose), which the other tests exercise up to the close.
#ifndef _WIN32
TEST(Echecs, DisquePlein)
{
    for (const auto& [entree, nom] : {std::pair{"2\n0.01\n0.25\n1\n", "numerique.dat"}, {"1\n0.1\n0.5\n3\n", "analytique.dat"}}) {
        Dossier d;
        fs::create_symlink("/dev/full", d / nom);
        ecrireFichier(d / (std::string(nom) == "numerique.dat" ? "analytique.dat" : "numerique.dat"), "autre");
        const auto r = executer(d, entree);
        EXPECT_EQ(r.statut, 1);
        EXPECT_NE(r.erreurs.find(std::string("\xE9" "criture impossible dans le fichier ") + nom +
                                 " : No space left on device"),
                  std::string::npos)
            << r.erreurs;
        EXPECT_EQ(r.sortie.find("Resultat cree"), std::string::npos);
        EXPECT_EQ(lireFichier(d / (std::string(nom) == "numerique.dat" ? "analytique.dat" : "numerique.dat")), "autre");
    }
}
#endif

} // namespace

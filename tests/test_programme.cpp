// Whole-program runs: answers piped in, standard output, standard error,
// exit status and the files left behind, compared byte for byte.

#include "support/echecs.h"
#include "support/textes_dialogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// The dialogue up to the dispatch, then each method's.
const std::string dialogue = attendu::banniere + attendu::menu + attendu::questionPasT + attendu::questionPasX;
const std::string brancheAnalytique = attendu::enteteAnalytique + attendu::questionDimension;
const std::string brancheNumerique = attendu::questionT + attendu::enteteNumerique;
const std::string confirmeAnalytique = attendu::confirmation("analytique.dat");
const std::string confirmeNumerique = attendu::confirmation("numerique.dat");

// DIMENSION 3, pasX 0.5, pasT 0.1.
const std::string tableDimensionTrois = enModeTexte(
    "0\t0\t0 \n\n0\t0.1\t0 \n\n0\t0.2\t0 \n\n"
    "0.5\t0\t-0.201246 \n\n0.5\t0.1\t-0.0732244 \n\n0.5\t0.2\t-0.026643 \n\n");

struct Resultat {
    // Where the run took place, kept for the checks of its tables.
    std::unique_ptr<Dossier> dossier = std::make_unique<Dossier>();
    Execution e;
    bool analytique = false, numerique = false;
    std::string tableAnalytique, tableNumerique;
};

Resultat lancer(std::string_view entree, bool preRemplir = true)
{
    Resultat r;
    const Dossier& d = *r.dossier;
    if (preRemplir)
        placerAnciennesTables(d);
    r.e = executer(d, entree);
    // Whatever the run did, it leaves no file of its own behind.
    EXPECT_EQ(fichiersCaches(d.chemin()), std::vector<std::string>{}) << entree;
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
    // Answers beyond the space step are never read: a warning says so
    // (Entrees.TexteApresLaDerniereReponse).
    const std::string enTrop = enModeTexte("Attention : le texte \"10 20\" qui suit la r\xE9ponse \"0.5\" (le pas "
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

// ---- Failures: a message on standard error, status 1, no confirmation, and
// every existing table as it was.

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
        EXPECT_EQ(r.e.erreurs, enModeTexte("Erreur : " + c.erreurs + "\n"));
        EXPECT_EQ(r.e.sortie, c.sortie);
        verifierAnciennesTables(*r.dossier);
    }
}

// A table with a second name (a hard link): the table is replaced under
// its own name only; the other name keeps the previous content.
TEST(Remplacement, LienDur)
{
    Dossier d;
    placerAnciennesTables(d);
    fs::create_hard_link(d / "numerique.dat", d / "copie.dat");
    const auto r = lancer("2\n0.01\n0.25\n1\n");
    const auto s = executer(d, "2\n0.01\n0.25\n1\n");
    EXPECT_EQ(s.statut, 0) << s.erreurs;
    EXPECT_EQ(lireFichier(d / "numerique.dat"), r.tableNumerique);
    EXPECT_EQ(lireFichier(d / "copie.dat"), ancienneNumerique);
    verifierAnciennesTables(d, "numerique.dat");
}

#ifdef _WIN32
// A run ended from outside while it writes its table (TerminateProcess:
// wine delivers no console Ctrl-C to a program without a console): the
// previous table stays, and the hidden file the table was written into
// goes with the process, which the system removes by itself.
TEST(Remplacement, ProcessusTermineEnEcrivant)
{
    Dossier d;
    placerAnciennesTables(d);
    // 334 x 10000 records, some 85 MB.
    const auto enCours = [&] {
        std::error_code erreur;
        for (const auto& f : fs::directory_iterator(d.chemin(), erreur)) {
            const std::string nom = f.path().filename().string();
            if (nom.rfind(".numerique.dat.", 0) == 0 && fs::file_size(f.path(), erreur) > 0 && !erreur)
                return true;
        }
        return false;
    };
    Execution r;
    ASSERT_TRUE(executerEtTerminer(d, "2\n0.0001\n0.003\n1\n", enCours, r));
    EXPECT_EQ(r.statut, static_cast<int>(statutTermine));
    EXPECT_EQ(r.sortie.find("Resultat cree"), std::string::npos);
    verifierAnciennesTables(d);
}
#endif

// The system's reason for a file name that is a directory: EISDIR on POSIX;
// the Windows C library reports a directory opened for writing as EACCES.
#ifdef _WIN32
const std::string raisonDossier = "permission refus\xE9" "e";
#else
const std::string raisonDossier = "c'est un dossier";
#endif

TEST(Echecs, FichierEnDossier)
{
    for (const auto& [entree, nom] : {std::pair{"2\n0.01\n0.25\n1\n", "numerique.dat"}, {"1\n0.1\n0.5\n3\n", "analytique.dat"}}) {
        Dossier d;
        fs::create_directory(d / nom);
        const auto r = executer(d, entree);
        verifierEchec(r, std::string("impossible de cr\xE9" "er le fichier ") + nom + " : " + raisonDossier);
        EXPECT_TRUE(fs::is_directory(d / nom));
    }
}

// A write that fails on a file that opened: POSIX only, since it needs a
// device that is always full (/dev/full), reached through a symbolic link;
// Windows has no such device. A device is written into directly, as the
// records come, and the link stays; the other table is untouched.
#ifndef _WIN32
TEST(Echecs, DisquePlein)
{
    for (const auto& [entree, nom] : {std::pair{"2\n0.01\n0.25\n1\n", "numerique.dat"}, {"1\n0.1\n0.5\n3\n", "analytique.dat"}}) {
        Dossier d;
        fs::create_symlink("/dev/full", d / nom);
        ecrireFichier(d / (std::string(nom) == "numerique.dat" ? "analytique.dat" : "numerique.dat"), "autre");
        const auto r = executer(d, entree);
        verifierEchec(r, std::string("\xE9" "criture impossible dans le fichier ") + nom + " : plus de place sur le disque");
        EXPECT_EQ(lireFichier(d / (std::string(nom) == "numerique.dat" ? "analytique.dat" : "numerique.dat")), "autre");
        EXPECT_EQ(fs::read_symlink(d / nom), "/dev/full");
        EXPECT_EQ(fichiersCaches(d.chemin()), std::vector<std::string>{});
    }
}
#endif

#ifndef _WIN32
// ---- Faults of the file system, of memory and of standard output, injected
// through the POSIX shell (links to /dev/full, mount namespaces, prlimit,
// removed directories). Each run starts with both tables in place; a run
// that fails leaves them as they were, byte for byte, and nothing else
// (but the device a table's name leads to, written into directly).

struct CasPanne {
    const char* nom;
    const char* entree;
    Conditions conditions;
    const char* message;
    // The table whose name leads to a device the run writes into; nullptr
    // when both tables must be left as they were.
    const char* tableEcrite = nullptr;
};

std::string numeriqueDe(const char* entree)
{
    return lancer(entree, false).tableNumerique;
}

void verifierPanne(const CasPanne& c)
{
    SCOPED_TRACE(c.nom);
    Dossier d;
    placerAnciennesTables(d);
    const auto r = executerSous(d, c.entree, c.conditions);
    verifierEchec(r, c.message);
    verifierAnciennesTables(d, c.tableEcrite != nullptr ? c.tableEcrite : "");
}

// The working directory, or one table, mounted read-only in a mount
// namespace of the run alone: even root cannot write there.
Conditions lectureSeule(const char* cible)
{
    return {"", std::string("unshare -rm sh -c 'mount --bind -o ro ") + cible + " " + cible +
                    " && cd \"$PWD\" && exec \"$0\" \"$@\"'",
            ""};
}

TEST(Echecs, Pannes)
{
    // A table of some 2.5 MB, larger than the writer's buffer: the write
    // fails before the close (Echecs.DisquePlein has the failure at the
    // close).
    const char* grandeTable = "2\n0.001\n0.01\n1\n";
    // 2 GB of floats for 1000 x 500001 values; 256 MiB of address space.
    const char* tableEnorme = "2\n1e-6\n0.001\n0.5\n";
    const Conditions memoireLimitee =
        sousVerificateur ? Conditions{"ASAN_OPTIONS=\"$ASAN_OPTIONS:max_allocation_size_mb=256\"", "", ""}
                         : Conditions{"", "prlimit --as=268435456", ""};
    std::vector<CasPanne> cas = {
        {"lien vers /dev/full, echec a l'ecriture", grandeTable,
         {"rm numerique.dat && ln -s /dev/full numerique.dat &&", "", ""},
         "\xE9" "criture impossible dans le fichier numerique.dat : plus de place sur le disque", "numerique.dat"},
        {"dossier en lecture seule, numerique", "2\n0.01\n0.25\n1\n", lectureSeule("\"$PWD\""),
         "impossible de cr\xE9" "er le fichier numerique.dat : syst\xE8me de fichiers en lecture seule"},
        {"dossier en lecture seule, analytique", "1\n0.1\n0.5\n3\n", lectureSeule("\"$PWD\""),
         "impossible de cr\xE9" "er le fichier analytique.dat : syst\xE8me de fichiers en lecture seule"},
        {"table en lecture seule", "2\n0.01\n0.25\n1\n", lectureSeule("numerique.dat"),
         "impossible de cr\xE9" "er le fichier numerique.dat : syst\xE8me de fichiers en lecture seule"},
        {"sortie standard fermee", "2\n0.01\n0.25\n1\n", {"", "", ">&-"},
         "impossible d'\xE9" "crire sur la sortie standard"},
        {"sortie standard pleine", "2\n0.01\n0.25\n1\n", {"", "", ">/dev/full"},
         "impossible d'\xE9" "crire sur la sortie standard"},
        {"sortie standard pleine, analytique", "1\n0.1\n0.5\n3\n", {"", "", ">/dev/full"},
         "impossible d'\xE9" "crire sur la sortie standard"},
    };
    // Under an emulator nothing limits the program's own memory (see
    // Echecs.MemoireRareEnTousPoints).
    if (!sousEmulateur) {
        cas.push_back({"espace d'adresses limite", tableEnorme, memoireLimitee,
                       "m\xE9moire insuffisante pour la table de 1000 x 500001 valeurs"});
        // No step, but 8 GB for the initial column alone.
        cas.push_back({"espace d'adresses limite, colonne initiale", "2\n1\n1e-9\n0\n", memoireLimitee,
                       "m\xE9moire insuffisante pour la table de 1000000000 x 1 valeurs"});
    }
    for (const auto& c : cas)
        verifierPanne(c);
}

// A file size limit, its signal left as the shell gives it (the program
// ignores it itself): below the least size of the table the run is refused
// before any work, with both sizes; above it the write fails with EFBIG.
// Either way the previous table stays, byte for byte.
TEST(Echecs, LimiteDeTailleDesFichiers)
{
    // 100 x 1000 records (1 / 0.01 truncates to 99 intervals, 1 / 0.001 to
    // 999 steps): at least 800000 bytes, 2.5 MB in fact.
    const char* entree = "2\n0.001\n0.01\n1\n";
    ASSERT_GT(numeriqueDe(entree).size(), 2'000'000u);
    const auto refus = [](const char* limite) {
        return std::string("Erreur : place insuffisante pour numerique.dat : au moins 800000 octets n\xE9" "cessaires, "
                           "la taille d'un fichier est limit\xE9" "e \xE0 ") + limite + " octets.\n";
    };
    const std::string tropGrand = "Erreur : \xE9" "criture impossible dans le fichier numerique.dat : fichier trop grand.\n";
    const struct {
        const char* limite;
        std::string erreurs;
    } cas[] = {
        {"100000", refus("100000")}, {"799999", refus("799999")}, {"800000", tropGrand},
        {"1048576", tropGrand},      {"2000000", tropGrand},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.limite);
        Dossier d;
        placerAnciennesTables(d);
        const auto r = executerSous(d, entree, Conditions{"", std::string("prlimit --fsize=") + c.limite, ""});
        EXPECT_EQ(r.statut, 1);
        EXPECT_EQ(r.erreurs, c.erreurs);
        EXPECT_EQ(r.sortie, dialogue + brancheNumerique);
        verifierAnciennesTables(d);
    }
}

// A file system that fills, a tmpfs of a mount namespace of the run alone
// mounted on disque/: the old tables are copied in, the run made there, and
// what the file system holds afterwards copied back out before the
// namespace goes. Too small for the least size of the table, the run is
// refused before any work; large enough for that, not for the table, the
// write fails; large enough, the table is written. The previous tables
// stay, byte for byte, unless the new one is complete.
TEST(Echecs, DisqueQuiSeRemplit)
{
    const struct {
        const char* entree;
        const char* table;
        const char* taille;
        std::string message; // empty: the run succeeds
        unsigned long long minimum;
    } cas[] = {
        // 800000 bytes at least, 2.5 MB in fact.
        {"2\n0.001\n0.01\n1\n", "numerique.dat", "256k", "place insuffisante pour numerique.dat : au moins 800000 octets n\xE9" "cessaires, ", 800000},
        {"2\n0.001\n0.01\n1\n", "numerique.dat", "1m", "\xE9" "criture impossible dans le fichier numerique.dat : plus de place sur le disque.", 800000},
        {"2\n0.001\n0.01\n1\n", "numerique.dat", "4m", "", 800000},
        // 498000 bytes at least, 1.4 MB in fact.
        {"1\n0.01\n0.004\n250\n", "analytique.dat", "256k", "place insuffisante pour analytique.dat : au moins 498000 octets n\xE9" "cessaires, ", 498000},
        {"1\n0.01\n0.004\n250\n", "analytique.dat", "768k", "\xE9" "criture impossible dans le fichier analytique.dat : plus de place sur le disque.", 498000},
        {"1\n0.01\n0.004\n250\n", "analytique.dat", "4m", "", 498000},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.entree) + c.taille);
        Dossier d;
        placerAnciennesTables(d);
        const Conditions surTmpfs{
            "mkdir disque &&",
            std::string("unshare -rm sh -c 'mount -t tmpfs -o size=") + c.taille +
                " tmpfs disque && cp analytique.dat numerique.dat disque/ && cd disque && \"$0\" \"$@\"; s=$?; "
                "cd .. && rm analytique.dat numerique.dat && cp -a disque/. . && exit $s'",
            ""};
        const auto r = executerSous(d, c.entree, surTmpfs);
        if (c.message.empty()) {
            EXPECT_EQ(r.statut, 0) << r.erreurs;
            Dossier reference;
            executer(reference, c.entree);
            EXPECT_EQ(lireFichier(d / c.table), lireFichier(reference / c.table));
            verifierAnciennesTables(d, c.table);
            continue;
        }
        verifierEchec(r, c.message);
        if (c.message.rfind("place insuffisante", 0) == 0) {
            // The space left, as the file system counts it, below the least
            // size.
            const std::string reste = r.erreurs.substr(std::string("Erreur : ").size() + c.message.size());
            EXPECT_LT(std::stoull(reste), c.minimum) << reste;
            EXPECT_EQ(reste.substr(reste.find(' ')), " disponibles.\n") << reste;
        }
        verifierAnciennesTables(d);
    }
}

// The address space limited from too little for the program to be loaded up
// to 64 MB: at every limit the run either completes or ends with its
// message, never with a signal; either way no table is damaged: the
// previous one stays byte for byte, or the complete new one is in place.
// At some limit the program is loaded but cannot get its memory.
TEST(Echecs, MemoireRareEnTousPoints)
{
    if (sousVerificateur)
        GTEST_SKIP() << "the memory checker reserves terabytes of address space and cannot start under a limit";
    if (sousEmulateur)
        GTEST_SKIP() << "under an emulator the limit bounds the emulator, not the program";
    bool messageVu = false;
    // The small tables every quarter of a megabyte, one of 2.5 MB (threads,
    // buffers, a table larger than the writer's buffer) every megabyte.
    const struct {
        const char* entree;
        long pas;
    } cas[] = {{"1\n0.1\n0.5\n3\n", 1 << 18}, {"2\n0.01\n0.25\n1\n", 1 << 18}, {"2\n0.001\n0.01\n1\n", 1 << 20}};
    for (const auto& [entree, pas] : cas) {
        const auto reference = lancer(entree, false);
        const char* const tableDeLaMethode = entree[0] == '2' ? "numerique.dat" : "analytique.dat";
        const std::string& nouvelle = entree[0] == '2' ? reference.tableNumerique : reference.tableAnalytique;
        for (long limite = 1 << 20; limite <= 64 << 20; limite += pas) {
            SCOPED_TRACE(std::string(entree) + " " + std::to_string(limite));
            Dossier d;
            placerAnciennesTables(d);
            const auto r = executerSous(d, entree, Conditions{"", "prlimit --as=" + std::to_string(limite), ""});
            // The dynamic loader itself gave up ("error while loading shared
            // libraries", "cannot allocate TLS data structures"): the program
            // never ran. Its own statuses are 0, 1 and 2.
            if (r.statut == 127 && r.sortie.empty())
                continue;
            // Just above, the C++ run-time could not even set up the reserve
            // it raises exceptions from: the first failed allocation ends the
            // process. Nothing the program does can report that.
            if (r.statut == 128 + 6 && r.erreurs.rfind("terminate called without an active exception\n", 0) == 0) {
                EXPECT_EQ(r.sortie.find("Resultat cree"), std::string::npos);
                verifierAnciennesTables(d);
                continue;
            }
            if (r.statut == 0) {
                EXPECT_EQ(r.sortie, reference.e.sortie);
                EXPECT_EQ(r.erreurs, "");
                EXPECT_EQ(lireFichier(d / tableDeLaMethode), nouvelle);
                verifierAnciennesTables(d, tableDeLaMethode);
                continue;
            }
            EXPECT_EQ(r.statut, 1) << r.erreurs;
            EXPECT_EQ(r.erreurs.rfind("Erreur : ", 0), 0u) << r.erreurs;
            EXPECT_EQ(r.sortie.find("Resultat cree"), std::string::npos);
            verifierAnciennesTables(d);
            messageVu = messageVu || r.erreurs.find("m\xE9moire insuffisante") != std::string::npos;
        }
    }
    EXPECT_TRUE(messageVu);
}

// Standard output fills just before the confirmation line (a file size
// limit, whose signal the program ignores), once the table (DIMENSION 1: no
// record) is complete and in place: the run still fails.
TEST(Echecs, ConfirmationImpossible)
{
    const std::string affiche = dialogue + brancheAnalytique;
    Dossier d;
    placerAnciennesTables(d);
    const auto r = executerSous(d, "1\n0.1\n0.5\n1\n",
                            Conditions{"", "prlimit --fsize=" + std::to_string(affiche.size()), ""});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, affiche);
    EXPECT_EQ(r.erreurs, "Erreur : impossible d'\xE9" "crire sur la sortie standard.\n");
    EXPECT_EQ(lireFichier(d / "analytique.dat"), "");
    verifierAnciennesTables(d, "analytique.dat");
}

// The working directory is removed before the run: nothing can be created.
TEST(Echecs, DossierSupprime)
{
    for (const char* entree : {"2\n0.01\n0.25\n1\n", "1\n0.1\n0.5\n3\n"}) {
        Dossier d;
        fs::create_directory(d / "parti");
        const auto r = executerSous(d, entree, Conditions{"cd parti && rmdir ../parti &&", "", ""});
        EXPECT_EQ(r.statut, 1) << entree;
        const std::string nom = entree[0] == '2' ? "numerique.dat" : "analytique.dat";
        EXPECT_EQ(r.erreurs, "Erreur : impossible de cr\xE9" "er le fichier " + nom + " : aucun fichier ou dossier de ce nom.\n");
        EXPECT_EQ(r.sortie.find("Resultat cree"), std::string::npos);
        EXPECT_TRUE(fs::is_empty(d.chemin()));
    }
}

// Standard output closed under the program, as `| head -c 10` closes it:
// SIGPIPE is ignored, so the write that meets the closed pipe fails, and the
// run with it, with its message, instead of ending by the signal. With no
// reader from the start (a pipe whose reading end is closed) the banner
// fails and no table is touched. Behind head the run fails at the first
// line it prints once head has gone (its 10 bytes read, head ends long
// before the 25 MB of records are written): the table is then the previous
// one, or the complete new one if that line was the confirmation.
TEST(Echecs, SortieFermee)
{
    const char* entree = "2\n0.0001\n0.01\n1\n";
    const std::string message = "Erreur : impossible d'\xE9" "crire sur la sortie standard.\n";
    {
        Dossier d;
        placerAnciennesTables(d);
        const auto r = executerSous(d, entree, Conditions{"mkfifo tube && exec 3<>tube 4>tube 3<&- && rm tube &&", "", ">&4"});
        EXPECT_EQ(r.statut, 1);
        EXPECT_EQ(r.erreurs, message);
        verifierAnciennesTables(d);
    }
    const std::string complete = numeriqueDe(entree);
    Dossier d;
    placerAnciennesTables(d);
    const auto r = executerSous(
        d, entree,
        Conditions{"", "sh -c '{ \"$0\" \"$@\"; echo $? > .statut; } | head -c 10 > /dev/null; s=$(cat .statut); rm .statut; exit $s'",
                   ""});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreurs, message);
    const std::string table = lireFichier(d / "numerique.dat");
    EXPECT_TRUE(table == ancienneNumerique || table == complete) << table.size() << " bytes";
    verifierAnciennesTables(d, "numerique.dat");
}

// Interrupted while the dialogue waits for an answer (its input a pipe that
// stays open and empty; SIGTERM once the menu, the last line before the first
// read, is out): no table is named yet, and none is changed. Each line is
// flushed on its own, so the signal waits for the menu's line, not for the
// first bytes.
TEST(Echecs, InterrompuPendantLeDialogue)
{
    Dossier d;
    placerAnciennesTables(d);
    const auto r = executerSous(
        d, "",
        Conditions{"mkfifo tube && exec 5<>tube &&",
                   "sh -c '(until grep -q \"^2 - Resolution num\" sortie.txt 2>/dev/null; do sleep 0.01; done; kill -TERM $$) & exec \"$0\" \"$@\" < tube'",
                   "> sortie.txt"});
    EXPECT_EQ(r.statut, 128 + 15);
    // The shell that waits for the program reports its end by the signal
    // after it, on the same output.
    const std::string ligne = "Erreur : interrompu par le signal SIGTERM ; aucune table n'a \xE9t\xE9 modifi\xE9" "e.\n";
    EXPECT_TRUE(r.erreurs == ligne || r.erreurs == ligne + "Terminated\n") << r.erreurs;
    EXPECT_EQ(lireFichier(d / "sortie.txt"), dialogue.substr(0, dialogue.find("Veuillez")));
    verifierAnciennesTables(d);
}

// ---- How a table takes its name.

// `resolution > numerique.dat`: the dialogue goes into the file the shell
// opened, which the table then replaces: the name holds the complete table
// and nothing else.
TEST(Remplacement, SortieSurLaTable)
{
    for (const auto& [entree, nom] : {std::pair{"2\n0.001\n0.01\n1\n", "numerique.dat"}, {"1\n0.01\n0.004\n250\n", "analytique.dat"}}) {
        SCOPED_TRACE(nom);
        Dossier reference;
        ASSERT_EQ(executer(reference, entree).statut, 0);
        Dossier d;
        placerAnciennesTables(d);
        const auto r = executerSous(d, entree, Conditions{"", "", std::string("> ") + nom});
        EXPECT_EQ(r.statut, 0) << r.erreurs;
        EXPECT_EQ(r.erreurs, "");
        EXPECT_EQ(lireFichier(d / nom), lireFichier(reference / nom));
        verifierAnciennesTables(d, nom);
    }
}

// A table's name that is a symbolic link stays one, with the same text: its
// target is replaced (created, for a link that leads nowhere yet), in the
// target's directory, which is left with nothing else.
TEST(Remplacement, LiensSymboliques)
{
    const char* entree = "2\n0.01\n0.25\n1\n";
    const std::string nouvelle = numeriqueDe(entree);
    const struct {
        const char* nom;
        std::vector<std::pair<std::string, std::string>> liens; // name, text, made in this order
        const char* cible;  // the file the table goes to, from the directory
        bool cibleExiste;
    } cas[] = {
        {"relatif, dans un sous-dossier", {{"numerique.dat", "sous/cible.dat"}}, "sous/cible.dat", true},
        {"relatif, remontant", {{"sous/lien", "../autre/cible.dat"}, {"numerique.dat", "sous/lien"}}, "autre/cible.dat", true},
        {"absolu", {{"numerique.dat", "@/autre/cible.dat"}}, "autre/cible.dat", true},
        {"vers rien encore", {{"numerique.dat", "sous/nouvelle.dat"}}, "sous/nouvelle.dat", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        Dossier d;
        placerAnciennesTables(d);
        fs::remove(d / "numerique.dat");
        fs::create_directory(d / "sous");
        fs::create_directory(d / "autre");
        if (c.cibleExiste)
            ecrireFichier(d / c.cible, ancienneNumerique);
        std::vector<std::pair<fs::path, std::string>> liens;
        for (const auto& [nom, texte] : c.liens) {
            // "@" stands for the scratch directory, for an absolute link.
            const std::string t = texte.front() == '@' ? d.chemin().string() + texte.substr(1) : texte;
            fs::create_symlink(t, d / nom);
            liens.emplace_back(d / nom, t);
        }
        const auto r = executer(d, entree);
        EXPECT_EQ(r.statut, 0) << r.erreurs;
        for (const auto& [lien, texte] : liens) {
            EXPECT_TRUE(fs::is_symlink(lien)) << lien;
            EXPECT_EQ(fs::read_symlink(lien).string(), texte) << lien;
        }
        EXPECT_EQ(lireFichier(d / c.cible), nouvelle);
        verifierAnciennesTables(d, "numerique.dat");
        for (const char* sous : {"sous", "autre"})
            EXPECT_EQ(fichiersCaches(d / sous), std::vector<std::string>{}) << sous;
    }
}

// A replaced table keeps the permissions it had; a new one gets those of a
// new file, 0666 less the umask.
TEST(Remplacement, Permissions)
{
    const char* entree = "2\n0.01\n0.25\n1\n";
    Dossier d;
    ecrireFichier(d / "numerique.dat", ancienneNumerique);
    fs::permissions(d / "numerique.dat", fs::perms(0604));
    ASSERT_EQ(executerSous(d, entree, Conditions{"umask 077 &&", "", ""}).statut, 0);
    EXPECT_EQ(fs::status(d / "numerique.dat").permissions(), fs::perms(0604));
    EXPECT_EQ(lireFichier(d / "numerique.dat"), numeriqueDe(entree));
    fs::remove(d / "numerique.dat");
    ASSERT_EQ(executerSous(d, entree, Conditions{"umask 027 &&", "", ""}).statut, 0);
    EXPECT_EQ(fs::status(d / "numerique.dat").permissions(), fs::perms(0640));
}

// Files a killed run left under the table's hidden names are removed by the
// next run of that table, except one a run under way holds (its lock, which
// the test takes here); nothing else is touched.
TEST(Remplacement, FichiersLaissesRetires)
{
    Dossier d;
    placerAnciennesTables(d);
    // Not the table's hidden names: another table's, other suffixes.
    std::vector<std::string> gardes = {".analytique.dat.QwE456", ".numerique.dat.AbC12", ".numerique.dat.AbC1234",
                                       ".numerique.dat.note", ".numerique.dat.Ab-123"};
    for (const auto& nom : gardes)
        ecrireFichier(d / nom, "autre");
    ecrireFichier(d / ".numerique.dat.AbC123", "laisse");
    ecrireFichier(d / ".numerique.dat.XyZ789", "en cours");
    const int enCours = open((d / ".numerique.dat.XyZ789").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(enCours, 0);
    ASSERT_EQ(flock(enCours, LOCK_EX), 0);
    const auto r = executer(d, "2\n0.01\n0.25\n1\n");
    close(enCours);
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_FALSE(fs::exists(d / ".numerique.dat.AbC123"));
    EXPECT_EQ(lireFichier(d / ".numerique.dat.XyZ789"), "en cours");
    for (const auto& nom : gardes)
        EXPECT_EQ(lireFichier(d / nom), "autre") << nom;
    gardes.push_back(".numerique.dat.XyZ789");
    auto caches = fichiersCaches(d.chemin());
    std::sort(caches.begin(), caches.end());
    std::sort(gardes.begin(), gardes.end());
    EXPECT_EQ(caches, gardes);
}

// Without /proc/self/fd (hidden in a mount namespace of the run alone), an
// unnamed file could not be given a name at the end: the table is written
// under a hidden name from the start, renamed when complete, removed when
// the run fails.
TEST(Remplacement, SansProcSelfFd)
{
    const std::string cacher = "unshare -rm sh -c 'mount -t tmpfs none /proc/$$/fd && exec \"$0\" \"$@\"'";
    const char* entree = "2\n0.001\n0.01\n1\n";
    Dossier d;
    placerAnciennesTables(d);
    const auto r = executerSous(d, entree, Conditions{"", cacher, ""});
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(lireFichier(d / "numerique.dat"), numeriqueDe(entree));
    verifierAnciennesTables(d, "numerique.dat");

    Dossier e;
    placerAnciennesTables(e);
    const auto echec = executerSous(e, entree, Conditions{"", "prlimit --fsize=1000000 " + cacher, ""});
    verifierEchec(echec, "\xE9" "criture impossible dans le fichier numerique.dat : fichier trop grand.");
    verifierAnciennesTables(e);
}

#endif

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
    const std::string e = "Erreur : ";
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
        return std::string("Attention : le texte \"") + texte + "\" qui suit la r\xE9ponse \"" + reponse +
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
        EXPECT_EQ(r.e.erreurs, c.erreurs.empty() ? "" : enModeTexte(c.erreurs + "\n"));
        if (c.statut == 0) {
            const auto attendu = lancer(c.equivalent);
            EXPECT_EQ(r.e.sortie, attendu.e.sortie);
            EXPECT_EQ(r.tableAnalytique, attendu.tableAnalytique);
            EXPECT_EQ(r.tableNumerique, attendu.tableNumerique);
        } else {
            verifierEchec(r.e, "");
            verifierAnciennesTables(*r.dossier);
        }
    }
}

// Text after the last answer on its line is never read: the run is that of
// the answers without it, and a warning names the text and the answer read.
TEST(Entrees, TexteApresLaDerniereReponse)
{
    const auto attention = [](const char* texte, const char* reponse, const char* quoi) {
        return enModeTexte(std::string("Attention : le texte \"") + texte + "\" qui suit la r\xE9ponse \"" + reponse +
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
        EXPECT_EQ(r.e.erreurs, c.erreurs);
        EXPECT_EQ(r.e.sortie, attendu.e.sortie);
        EXPECT_EQ(r.tableAnalytique, attendu.tableAnalytique);
        EXPECT_EQ(r.tableNumerique, attendu.tableNumerique);
    }
}

} // namespace

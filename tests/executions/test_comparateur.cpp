// resolution-compare, the real executable: two tables written by hand with
// known gaps, the tables of the program against a straightforward
// evaluation of the same gaps, files that are not tables, and wrong
// command lines. Outputs compared byte for byte.

#include "conventions_attendues.h"
#include "support/programme.h"

#include "plateforme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

Execution comparer(const Dossier& d, const std::vector<std::string>& arguments)
{
    return executer(d, "", arguments, RESOLUTION_COMPARE_EXE);
}

// Compares a.dat and b.dat, written in d first.
Execution comparerTextes(const Dossier& d, const std::string& a, const std::string& b)
{
    ecrireFichier(d / "a.dat", a);
    ecrireFichier(d / "b.dat", b);
    return comparer(d, {"a.dat", "b.dat"});
}

// A 2 x 3 grid, x outer, as the program writes it.
const std::string grille = "0\t0\t0 \n\n0\t0.1\t0 \n\n0\t0.2\t0 \n\n"
                           "0.5\t0\t-0.201246 \n\n0.5\t0.1\t-0.0732244 \n\n0.5\t0.2\t-0.026643 \n\n";

// Gaps worked out by hand: the largest, where it is, the root-mean-square
// one over the common points (their squares summed, divided by their count).
TEST(Comparateur, EcartsConnus)
{
    struct Cas {
        const char* quoi;
        std::string autre;
        std::string sortie;
    };
    const Cas cas[] = {
        {"the same table", grille,
         "points communs : 6 sur 6 et 6\n"
         "\xE9" "cart maximal : 0.00e+00 en x = 0, t = 0 (U = 0 et 0)\n"
         "\xE9" "cart quadratique moyen : 0.00e+00\n"},
        // Gaps 3e-4 and 1e-4: sqrt((9e-8 + 1e-8) / 6) = 1.29e-4.
        {"two gaps",
         "0\t0\t0 \n\n0\t0.1\t0 \n\n0\t0.2\t0 \n\n"
         "0.5\t0\t-0.201546 \n\n0.5\t0.1\t-0.0733244 \n\n0.5\t0.2\t-0.026643 \n\n",
         "points communs : 6 sur 6 et 6\n"
         "\xE9" "cart maximal : 3.00e-04 en x = 0.5, t = 0 (U = -0.201246 et -0.201546)\n"
         "\xE9" "cart quadratique moyen : 1.29e-04\n"},
        // t outer, another layout, a point of its own, one missing, CR LF
        // line ends, blanks for tabs: the same 5 points are matched. Gaps
        // 2e-3 at (0.5, 0.2) and 1e-3 at (0, 0.1): sqrt(5e-6 / 5) = 1e-3.
        {"another order and layout",
         "0 0 0\r\n\r\n0.5   0  -0.201246\r\n\r\n0\t0.1\t0.001\r\n\r\n"
         "0.5\t0.2\t-0.024643\r\n\r\n0\t0.2\t0\r\n\r\n0.25\t0.2\t7\r\n\r\n",
         "points communs : 5 sur 6 et 6\n"
         "\xE9" "cart maximal : 2.00e-03 en x = 0.5, t = 0.2 (U = -0.026643 et -0.024643)\n"
         "\xE9" "cart quadratique moyen : 1.00e-03\n"},
        // Two equal largest gaps (the same double): the first one in the
        // first table is shown, not the first one in the second.
        {"equal gaps",
         "0\t0.2\t0.0001 \n\n0\t0\t0 \n\n0\t0.1\t-0.0001 \n\n"
         "0.5\t0\t-0.201246 \n\n0.5\t0.1\t-0.0732244 \n\n0.5\t0.2\t-0.026643 \n\n",
         "points communs : 6 sur 6 et 6\n"
         "\xE9" "cart maximal : 1.00e-04 en x = 0, t = 0.1 (U = 0 et -0.0001)\n"
         "\xE9" "cart quadratique moyen : 5.77e-05\n"},
        // Points are texts: 0.50 is not 0.5, 1e-1 is not 0.1. U is a number
        // as strtod reads it, a leading + included.
        {"other spellings", "0.50\t0\t-0.201246 \n\n0\t1e-1\t0 \n\n0\t0.2\t+0.5 \n\n",
         "points communs : 1 sur 6 et 3\n"
         "\xE9" "cart maximal : 5.00e-01 en x = 0, t = 0.2 (U = 0 et +0.5)\n"
         "\xE9" "cart quadratique moyen : 5.00e-01\n"},
        // No x in common with the grid.
        {"disjoint grids", "0.25\t0\t0 \n\n0.25\t0.1\t0 \n\n0.75\t0\t0 \n\n0.75\t0.1\t0 \n\n",
         "points communs : 0 sur 6 et 4\n"
         "aucun point commun : aucun couple (x, t) n'est \xE9" "crit de la m\xEAme fa\xE7on dans les deux tables.\n"},
        // A series run with a negative time step writes nan and inf: those
        // points enter no gap.
        {"values that are not finite",
         "0\t0\t0 \n\n0\t0.1\t-nan \n\n0\t0.2\tinf \n\n"
         "0.5\t0\t-0.201246 \n\n0.5\t0.1\t-0.0732244 \n\n0.5\t0.2\t-0.027643 \n\n",
         "points communs : 6 sur 6 et 6\n"
         "points o\xF9 U n'est pas fini (inf, nan) : 2, hors des \xE9" "carts\n"
         "\xE9" "cart maximal : 1.00e-03 en x = 0.5, t = 0.2 (U = -0.026643 et -0.027643)\n"
         "\xE9" "cart quadratique moyen : 5.00e-04\n"},
        // 1e400 is beyond the doubles: infinite, as strtod reads it.
        {"none finite", "0\t0\tnan \n\n0.5\t0.2\t-1e400 \n\n",
         "points communs : 2 sur 6 et 2\n"
         "points o\xF9 U n'est pas fini (inf, nan) : 2, hors des \xE9" "carts\n"
         "aucun point commun o\xF9 U est fini : pas d'\xE9" "cart \xE0 calculer.\n"},
        // The program writes no record for DIMENSION 1: a table all the same.
        {"an empty table", "",
         "points communs : 0 sur 6 et 0\n"
         "aucun point commun : aucun couple (x, t) n'est \xE9" "crit de la m\xEAme fa\xE7on dans les deux tables.\n"},
        // Gaps whose squares are beyond the doubles (1e600), and gaps whose
        // squares are below them (1e-620): the mean as the gaps make it.
        {"gaps near 1e300",
         "0\t0\t1e300 \n\n0\t0.1\t-1e300 \n\n0\t0.2\t1e300 \n\n"
         "0.5\t0\t1e300 \n\n0.5\t0.1\t1e300 \n\n0.5\t0.2\t1e300 \n\n",
         "points communs : 6 sur 6 et 6\n"
         "\xE9" "cart maximal : 1.00e+300 en x = 0, t = 0 (U = 0 et 1e300)\n"
         "\xE9" "cart quadratique moyen : 1.00e+300\n"},
        // Gaps 1e-310 and 3e-310: sqrt(10e-620 / 6) = 1.29e-310.
        {"gaps near 1e-310",
         "0\t0\t1e-310 \n\n0\t0.1\t-3e-310 \n\n0\t0.2\t0 \n\n"
         "0.5\t0\t-0.201246 \n\n0.5\t0.1\t-0.0732244 \n\n0.5\t0.2\t-0.026643 \n\n",
         "points communs : 6 sur 6 et 6\n"
         "\xE9" "cart maximal : 3.00e-310 en x = 0, t = 0.1 (U = 0 et -3e-310)\n"
         "\xE9" "cart quadratique moyen : 1.29e-310\n"},
        // A point written twice in one table only: its first record is
        // matched.
        {"a point written twice", "0\t0\t0.25 \n\n0\t0\t0.5 \n\n",
         "points communs : 1 sur 6 et 2\n"
         "\xE9" "cart maximal : 2.50e-01 en x = 0, t = 0 (U = 0 et 0.25)\n"
         "\xE9" "cart quadratique moyen : 2.50e-01\n"},
    };
    for (const auto& c : cas) {
        Dossier d;
        const auto r = comparerTextes(d, grille, c.autre);
        EXPECT_EQ(r.statut, 0) << c.quoi << "\n" << r.erreurs;
        EXPECT_EQ(r.sortie, enModeTexte(c.sortie)) << c.quoi;
        EXPECT_EQ(r.erreurs, "") << c.quoi;
    }
    // A point written twice in each table: first with first, second with
    // second.
    Dossier d;
    const auto r = comparerTextes(d, "0\t0\t1 \n\n0\t0\t2 \n\n", "0\t0\t1.5 \n\n0\t0\t2 \n\n");
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(r.sortie, enModeTexte("points communs : 2 sur 2 et 2\n"
                                    "\xE9" "cart maximal : 5.00e-01 en x = 0, t = 0 (U = 1 et 1.5)\n"
                                    "\xE9" "cart quadratique moyen : 3.54e-01\n"));
}

// Grids that share few of their points: below a tenth of the smaller
// table's records, a warning on standard error says on how few the gaps
// are; the report is the same either way.
TEST(Comparateur, PeuDePointsCommuns)
{
    // nx abscissas x = k pas + decalage (x = 0 always one of them), 5
    // instants, U = 0.
    const auto table = [](int nx, double pas, double decalage) {
        std::string t;
        for (int k = 0; k < nx; ++k)
            for (int j = 0; j < 5; ++j) {
                char ligne[64];
                std::snprintf(ligne, sizeof ligne, "%g\t%g\t0 \n\n", k == 0 ? 0 : k * pas + decalage, 0.1 * j);
                t += ligne;
            }
        return t;
    };
    struct Cas {
        const char* quoi;
        std::string a, b, communs, avertissement;
    };
    const Cas cas[] = {
        {"x = 0 alone in common", table(21, 0.05, 0), table(21, 0.05, 0.01), "5 sur 105 et 105",
         "resolution-compare : attention : seuls 5 points sont communs aux deux tables, moins du dixi\xE8me des 105 "
         "enregistrements de la plus petite : les \xE9" "carts ne portent que sur eux.\n"},
        {"the smaller table's count", table(41, 0.025, 0), table(21, 0.05, 0.01), "5 sur 205 et 105",
         "resolution-compare : attention : seuls 5 points sont communs aux deux tables, moins du dixi\xE8me des 105 "
         "enregistrements de la plus petite : les \xE9" "carts ne portent que sur eux.\n"},
        {"a tenth exactly", table(10, 0.1, 0), table(10, 0.1, 0.01), "5 sur 50 et 50", ""},
        {"a grid and the one of twice its steps", table(21, 0.05, 0), table(11, 0.1, 0), "55 sur 105 et 55", ""},
    };
    for (const auto& c : cas) {
        Dossier d;
        const auto r = comparerTextes(d, c.a, c.b);
        EXPECT_EQ(r.statut, 0) << c.quoi;
        EXPECT_EQ(r.sortie.rfind(enModeTexte("points communs : " + c.communs + "\n\xE9" "cart maximal : 0.00e+00"), 0),
                  0u)
            << c.quoi << "\n" << r.sortie;
        EXPECT_EQ(r.erreurs, enModeTexte(c.avertissement)) << c.quoi;
    }
}

// What resolution-compare must write for tables without repeated points,
// evaluated straightforwardly: each record of a looked up in b, the gaps
// summed in a's order, formatted by printf.
std::string sortieAttendue(const std::string& a, const std::string& b)
{
    struct Lu {
        std::vector<std::pair<std::string, std::string>> points;
        std::vector<std::string> u;
    };
    auto lire = [](const std::string& texte) {
        Lu l;
        std::istringstream flux(texte);
        std::string x, t, u;
        while (flux >> x >> t >> u) {
            l.points.emplace_back(x, t);
            l.u.push_back(u);
        }
        return l;
    };
    const Lu la = lire(a), lb = lire(b);
    std::map<std::pair<std::string, std::string>, std::string> dansB;
    for (std::size_t j = 0; j < lb.points.size(); ++j)
        dansB.emplace(lb.points[j], lb.u[j]);
    std::size_t communs = 0;
    double maximal = -1, somme = 0;
    std::string ou;
    for (std::size_t i = 0; i < la.points.size(); ++i) {
        const auto trouve = dansB.find(la.points[i]);
        if (trouve == dansB.end())
            continue;
        ++communs;
        const double e = std::fabs(std::strtod(trouve->second.c_str(), nullptr) - std::strtod(la.u[i].c_str(), nullptr));
        somme += e * e;
        if (e > maximal) {
            maximal = e;
            ou = "x = " + la.points[i].first + ", t = " + la.points[i].second + " (U = " + la.u[i] + " et " +
                 trouve->second + ")";
        }
    }
    char texte[256];
    std::snprintf(texte, sizeof texte, "points communs : %zu sur %zu et %zu\n\xE9" "cart maximal : %.2e en %s\n"
                  "\xE9" "cart quadratique moyen : %.2e\n",
                  communs, la.points.size(), lb.points.size(), maximal, ou.c_str(), std::sqrt(somme / communs));
    return texte;
}

// The series against the scheme on the same steps, as the guide (doc/guide.md) shows it:
// every point of the series has its counterpart. With other steps, only the
// points whose texts coincide. The tables as the program wrote them, line
// ends of the platform included.
TEST(Comparateur, TablesDuProgramme)
{
    const std::string serie = tableEcrite("1 0.01 0.02 50\n", "analytique.dat");
    const std::string schema = tableEcrite("2 0.01 0.02 0.5\n", "numerique.dat");
    const std::string autresPas = tableEcrite("2 0.013 0.07 0.3\n", "numerique.dat");
    Dossier d;
    ecrireFichier(d / "analytique.dat", serie);
    ecrireFichier(d / "numerique.dat", schema);
    ecrireFichier(d / "autres.dat", autresPas);

    const auto r = comparer(d, {"analytique.dat", "numerique.dat"});
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.sortie.rfind(enModeTexte("points communs : 2450 sur 2450 et 2500\n"), 0), 0u) << r.sortie;
    EXPECT_EQ(r.sortie, enModeTexte(sortieAttendue(serie, schema)));
    EXPECT_EQ(r.erreurs, "");

    const auto s = comparer(d, {"numerique.dat", "autres.dat"});
    EXPECT_EQ(s.statut, 0) << s.erreurs;
    EXPECT_EQ(s.sortie, enModeTexte(sortieAttendue(schema, autresPas)));
    // Some points, (0, 0) at least, but not all of the smaller table's 360:
    // the case where matching on texts matters.
    const std::string prefixe = "points communs : ";
    ASSERT_EQ(s.sortie.rfind(prefixe, 0), 0u) << s.sortie;
    const unsigned long communs = std::stoul(s.sortie.substr(prefixe.size()));
    EXPECT_GT(communs, 0u);
    EXPECT_LT(communs, 360u);

    // The tables are read, never changed.
    EXPECT_EQ(lireFichier(d / "analytique.dat"), serie);
    EXPECT_EQ(lireFichier(d / "numerique.dat"), schema);
}

// A file that cannot be read or is not a table: named, with the reason,
// status 1, nothing on standard output. The faulty file is the second one,
// so that the message is seen to name it.
TEST(Comparateur, PasUneTable)
{
    const struct {
        const char* contenu; // nullptr: no file at all
        const char* message; // what follows "resolution-compare : "
    } cas[] = {
        {nullptr, "impossible de lire t.dat : aucun fichier ou dossier de ce nom."},
        {"Quelle dimension desirez-vous ? (50 conseill\xE9) \n",
         "t.dat n'est pas une table de r\xE9sultats : ligne 1 : trois nombres x, t, U attendus, 6 champs lus."},
        {"0\t0\t0 \n\n0\t0.1 \n\n",
         "t.dat n'est pas une table de r\xE9sultats : ligne 3 : trois nombres x, t, U attendus, 2 champs lus."},
        {"0\t0\t0 \n\n0\t0.1\t0\t0 \n\n",
         "t.dat n'est pas une table de r\xE9sultats : ligne 3 : trois nombres x, t, U attendus, 4 champs lus."},
        {"\n\n   z\n",
         "t.dat n'est pas une table de r\xE9sultats : ligne 3 : trois nombres x, t, U attendus, 1 champ lu."},
        {"0\t0\t0,5 \n\n", "t.dat n'est pas une table de r\xE9sultats : ligne 1 : \"0,5\" n'est pas un nombre."},
        {"0\t0\t0 \n\nx\t0\t0 \n\n", "t.dat n'est pas une table de r\xE9sultats : ligne 3 : \"x\" n'est pas un nombre."},
        {"0\t0.1x\t0 \n\n", "t.dat n'est pas une table de r\xE9sultats : ligne 1 : \"0.1x\" n'est pas un nombre."},
        {"\x89PNG\r\n\x1a\n\x01\x02\t\xE9t\xE9\t0",
         "t.dat n'est pas une table de r\xE9sultats : ligne 1 : trois nombres x, t, U attendus, 1 champ lu."},
        {"0\t0\t\x01\x02\xE9 \n\n", "t.dat n'est pas une table de r\xE9sultats : ligne 1 : \"???\" n'est pas un nombre."},
        {"0\t0\t0.123456789012345678901234567x \n\n",
         "t.dat n'est pas une table de r\xE9sultats : ligne 1 : \"0.1234567890123456789012...\" n'est pas un nombre."},
    };
    for (const auto& c : cas) {
        Dossier d;
        ecrireFichier(d / "bonne.dat", grille);
        if (c.contenu != nullptr)
            ecrireFichier(d / "t.dat", c.contenu);
        const auto r = comparer(d, {"bonne.dat", "t.dat"});
        EXPECT_EQ(r.statut, 1) << c.message;
        EXPECT_EQ(r.sortie, "") << c.message;
        EXPECT_EQ(r.erreurs, enModeTexte(std::string("resolution-compare : ") + c.message + "\n"));
        // The first one faulty: named first.
        const auto premier = comparer(d, {"t.dat", "bonne.dat"});
        EXPECT_EQ(premier.statut, 1) << c.message;
        EXPECT_EQ(premier.erreurs, r.erreurs);
    }
    Dossier d;
    ecrireFichier(d / "bonne.dat", grille);
    fs::create_directory(d / "dossier.dat");
    const auto r = comparer(d, {"dossier.dat", "bonne.dat"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, "");
    EXPECT_EQ(r.erreurs, enModeTexte("resolution-compare : impossible de lire dossier.dat : c'est un dossier.\n"));
}

// Every mode reads its tables through the one reader, and so does the CI's
// comparer: the same verdict for the same input, a device and a file of the
// system that stats as empty included, never read to the end of the memory.
TEST(Comparateur, MemeVerdictDansChaqueMode)
{
    const struct {
        std::string table;
        std::string contenu; // written first, unless the table is the system's
        std::string raison;
    } cas[] = {
        {"t.dat", "0\t0\t0 \n\n0\t0.1 \n\n", "ligne 3 : trois nombres x, t, U attendus, 2 champs lus"},
        {"t.dat", "0\t0\tz\xE9ro \r\n\r\n", "ligne 1 : \"z?ro\" n'est pas un nombre"},
        {"t.dat", std::string("0\t0\t0 \n\n0\0\t0\t0 \n", 15), "ligne 3 : \"0?\" n'est pas un nombre"},
        {"t.dat", "0\t0\t0 \n\n" + std::string(3 << 20, '7'), "ligne 3 : plus de 1048576 octets sans fin de ligne"},
#if RESOLUTION_LINUX
        {"/dev/zero", "", "ligne 1 : plus de 1048576 octets sans fin de ligne"},
        {"/proc/self/status", "", "ligne 1 : trois nombres x, t, U attendus, 2 champs lus"},
#endif
    };
    for (const auto& c : cas) {
        Dossier d;
        ecrireFichier(d / "bonne.dat", grille);
        if (c.table == "t.dat")
            ecrireFichier(d / "t.dat", c.contenu);
        const std::string message = c.table + " n'est pas une table de r\xE9sultats : " + c.raison + ".\n";
        for (const std::vector<std::string>& arguments :
             {std::vector<std::string>{"bonne.dat", c.table}, {c.table, "bonne.dat"}, {"--exacte", c.table},
              {"--exacte", "--ecarts", c.table}, {"--verifier", "bonne.dat", c.table}}) {
            const auto r = comparer(d, arguments);
            EXPECT_EQ(r.statut, 1) << arguments[0] << " " << c.raison;
            EXPECT_EQ(r.sortie, "") << arguments[0] << " " << c.raison;
            EXPECT_EQ(r.erreurs, enModeTexte("resolution-compare : " + message)) << arguments[0];
        }
        const auto ci = executer(d, "", {"bonne.dat", c.table}, COMPARER_TABLES_EXE);
        EXPECT_EQ(ci.statut, 2) << c.raison;
        EXPECT_EQ(ci.sortie, "") << c.raison;
        EXPECT_EQ(ci.erreurs, enModeTexte("comparer_tables: " + message));
    }
}

#if RESOLUTION_LINUX
// A stream of records with no end: its buffer grows until the memory check
// refuses it, under an address space of 600 MB, and the failure is told,
// naming the table that could not be read, in every mode, first or second.
TEST(Comparateur, FluxSansFin)
{
    if (sousVerificateur || sousEmulateur)
        GTEST_SKIP() << "an address-space limit would bound the memory checker or the emulator";
    Dossier d;
    ecrireFichier(d / "bonne.dat", "0\t0\t0 \n\n");
    for (const char* arguments : {"--verifier /dev/stdin", "--verifier bonne.dat /dev/stdin", "bonne.dat /dev/stdin",
                                  "/dev/stdin bonne.dat", "--exacte /dev/stdin"}) {
        const auto r = executerCommande(d, "",
                                        std::string("(yes '0 0 0' | prlimit --as=600000000 '" RESOLUTION_COMPARE_EXE
                                                    "' ") +
                                            arguments + ")");
        EXPECT_EQ(r.statut, 1) << arguments;
        EXPECT_EQ(r.sortie, "") << arguments;
        EXPECT_EQ(r.erreurs, "resolution-compare : m\xE9moire insuffisante pour lire /dev/stdin.\n") << arguments;
    }
}
#endif

// --verifier: silent on grids, the first table that is not one named.
TEST(Comparateur, Verification)
{
    Dossier d;
    ecrireFichier(d / "a.dat", grille);
    ecrireFichier(d / "vide.dat", "\n\n");
    ecrireFichier(d / "b.dat", "0\t0\t0 \n\n0\t0.1\t0 \n\n0.5\t0\t0 \n\n");
    ecrireFichier(d / "c.dat", "0\t0\t0 \n\n0\t0.1\t0 \n\n0.5\t0.1\t0 \n\n0.5\t0\t0 \n\n");
    const auto bonnes = comparer(d, {"--verifier", "a.dat", "vide.dat"});
    EXPECT_EQ(bonnes.statut, 0);
    EXPECT_EQ(bonnes.sortie, "");
    EXPECT_EQ(bonnes.erreurs, "");
    const auto b = comparer(d, {"a.dat", "--verifier", "b.dat", "c.dat"});
    EXPECT_EQ(b.statut, 1);
    EXPECT_EQ(b.erreurs, enModeTexte("resolution-compare : b.dat n'est pas une table de r\xE9sultats : ligne 5 : la "
                                     "derni\xE8re abscisse s'arr\xEAte apr\xE8s 1 des 2 instants de la grille.\n"));
    const auto c = comparer(d, {"--verifier", "c.dat"});
    EXPECT_EQ(c.statut, 1);
    EXPECT_EQ(c.erreurs, enModeTexte("resolution-compare : c.dat n'est pas une table de r\xE9sultats : ligne 5 : t = "
                                     "0.1 o\xF9 la grille attend t = 0 (les instants de la premi\xE8re abscisse, dans le "
                                     "m\xEAme ordre).\n"));
    // Its command line.
    for (const auto& [arguments, faute] :
         {std::pair<std::vector<std::string>, std::string>{{"--verifier"}, "une table au moins attendue avec --verifier."},
          {{"--verifier", "--exacte", "a.dat"}, "l'option --verifier ne va ni avec --exacte ni avec --ecarts."},
          {{"--ecarts", "--verifier", "a.dat"}, "l'option --verifier ne va ni avec --exacte ni avec --ecarts."}}) {
        const auto r = comparer(d, arguments);
        EXPECT_EQ(r.statut, 2) << faute;
        EXPECT_EQ(r.erreurs.rfind(enModeTexte("resolution-compare : " + faute + "\n"), 0), 0u) << r.erreurs;
    }
}

TEST(Comparateur, LigneDeCommande)
{
    Dossier d;
    ecrireFichier(d / "a.dat", grille);
    // -h is --help.
    EXPECT_EQ(comparer(d, {"-h"}).sortie, comparer(d, {"--help"}).sortie);
    const auto aide = comparer(d, {"--help"});
    EXPECT_EQ(aide.statut, 0);
    EXPECT_EQ(aide.erreurs, "");
    EXPECT_EQ(aide.sortie.rfind(enModeTexte("Usage : resolution-compare TABLE1 TABLE2\n"), 0), 0u) << aide.sortie;
    for (const char* morceau : {"analytique.dat", "numerique.dat", "--version", "Statut : 0", "\xE9" "cart"})
        EXPECT_NE(aide.sortie.find(morceau), std::string::npos) << morceau;

    const auto version = comparer(d, {"--version"});
    EXPECT_EQ(version.statut, 0);
    EXPECT_EQ(version.sortie, attendu::version("resolution-compare"));
    EXPECT_EQ(version.erreurs, "");

    // A line saying what is wrong, then the line that points to --help, on
    // standard error; nothing is read.
    const std::pair<std::vector<std::string>, std::string> cas[] = {
        {{}, "deux tables attendues."},
        {{"a.dat"}, "deux tables attendues."},
        {{"a.dat", "a.dat", "a.dat"}, "deux tables attendues."},
        {{"-x", "a.dat"}, "option inconnue : -x"},
        {{"a.dat", "-"}, "option inconnue : -"},
        {{"--help", "a.dat"}, "argument en trop : a.dat"},
        {{"-h", "a.dat"}, "argument en trop : a.dat"},
        {{"a.dat", "a.dat", "-h"}, "argument en trop : -h"},
        {{"a.dat", "--version"}, "argument en trop : --version"},
        {{"a.dat", "--vers"}, "argument en trop : --vers"},
        {{"--help=1"}, "l'option --help ne prend pas de valeur."},
        {{"--", "a.dat"}, "deux tables attendues."},
        {{"a.dat", "--", "a.dat", "a.dat"}, "deux tables attendues."},
    };
    for (const auto& [arguments, message] : cas) {
        const auto r = comparer(d, arguments);
        EXPECT_EQ(r.statut, 2) << message;
        EXPECT_EQ(r.sortie, "") << message;
        EXPECT_EQ(r.erreurs, attendu::ligneCommandeRefusee("resolution-compare", message)) << message;
    }

    // "--" ends the options: what follows is a table, whatever it begins
    // with; "--" at the end is nothing more.
    ecrireFichier(d / "-b.dat", grille);
    ecrireFichier(d / "--help", grille);
    const auto attendu = comparer(d, {"a.dat", "a.dat"});
    ASSERT_EQ(attendu.statut, 0);
    const std::vector<std::string> valables[] = {
        {"--", "a.dat", "a.dat"}, {"a.dat", "--", "a.dat"}, {"a.dat", "a.dat", "--"},
        {"--", "-b.dat", "a.dat"}, {"--", "a.dat", "--help"}, {"a.dat", "--", "--help"},
    };
    for (const auto& arguments : valables) {
        const auto r = comparer(d, arguments);
        EXPECT_EQ(r.statut, 0) << arguments[0] << " " << arguments[1] << " " << arguments[2];
        EXPECT_EQ(r.sortie, attendu.sortie) << arguments[0] << " " << arguments[1] << " " << arguments[2];
        EXPECT_EQ(r.erreurs, "");
    }
    // An abbreviated option stands for its name.
    EXPECT_EQ(comparer(d, {"--vers"}).sortie, version.sortie);
    // A file named "--" after the end of the options.
    const auto absent = comparer(d, {"--", "--", "a.dat"});
    EXPECT_EQ(absent.statut, 1);
    EXPECT_EQ(absent.erreurs, enModeTexte("resolution-compare : impossible de lire -- : aucun fichier ou dossier de ce nom.\n"));
}

#if RESOLUTION_POSIX
// Its report and its messages are read by people, as the program's
// messages are: in the locale's encoding wherever they go, a pipe as well
// as a terminal (UTF-8 under a UTF-8 locale, Latin-1 otherwise).
TEST(Comparateur, CodageSelonLaLocale)
{
    Dossier d;
    ecrireFichier(d / "a.dat", grille);
    const std::string rapport = "points communs : 6 sur 6 et 6\n"
                                "\xE9" "cart maximal : 0.00e+00 en x = 0, t = 0 (U = 0 et 0)\n"
                                "\xE9" "cart quadratique moyen : 0.00e+00\n";
    const std::string message = "resolution-compare : impossible de lire b.dat : aucun fichier ou dossier de ce nom.\n";
    for (const bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8);
        const std::string locale = utf8 ? "LC_ALL=C.UTF-8 " : "LC_ALL=C ";
        const auto r =
            executerCommande(d, "", "{ " + locale + commandeProgramme(RESOLUTION_COMPARE_EXE) + " a.dat a.dat | cat; }");
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.sortie, utf8 ? enUtf8(rapport) : rapport);
        const auto e = executerCommande(d, "", locale + commandeProgramme(RESOLUTION_COMPARE_EXE) + " a.dat b.dat");
        EXPECT_EQ(e.statut, 1);
        EXPECT_EQ(e.erreurs, utf8 ? enUtf8(message) : message);
    }
}
#endif

#if RESOLUTION_LINUX
// The result that cannot be written is a failure (/dev/full: Linux only).
TEST(Comparateur, SortieImpossible)
{
    Dossier d;
    ecrireFichier(d / "a.dat", grille);
    for (const char* arguments : {" a.dat a.dat", " --help", " --version"}) {
        const auto r = executerCommande(d, "", commandeProgramme(RESOLUTION_COMPARE_EXE) + arguments, ">/dev/full");
        EXPECT_EQ(r.statut, 1) << arguments;
        EXPECT_EQ(r.erreurs, "resolution-compare : impossible d'\xE9" "crire sur la sortie standard.\n") << arguments;
    }
}
#endif

} // namespace

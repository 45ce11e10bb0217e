// resolution-compare --exacte, the real executable: tables written by hand
// where the true solution is known in closed form (the initial profile at
// t = 0, the first term of the series at t >= 2, zero at x = 0), the
// program's tables against a straightforward evaluation of the same report,
// and its command line; --exacte --ecarts, the true value beside each
// record.

#include "solution_exacte.h"

#include "conventions_attendues.h"
#include "support/programme.h"

#include "plateforme.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

Execution comparer(const Dossier& d, const std::vector<std::string>& arguments)
{
    return executer(d, "", arguments, RESOLUTION_COMPARE_EXE);
}

// The true values these tables use, worked out apart: at t = 0 the profile,
// e^(-1/4) 0.5 (0.5 - 1) = -0.19470019576785122 at x = 0.5 and
// e^(-1/8) 0.25 (0.25 - 1) = -0.16546816923461166 at x = 0.25, 0 at both ends;
// at t = 2 the first term alone (the next is e^(-16 pi^2) times smaller),
// e^(-0.25 - 0.5) (-8 / pi^3) e^(-2 pi^2) = -3.260543867199872e-10 at x = 0.5.
TEST(ComparateurExacte, EcartsConnus)
{
    const struct {
        const char* quoi;
        const char* table;
        const char* sortie;
    } cas[] = {
        // Gaps 0, 1.96e-7, 1e-3, 0, 2.26e-10, ~0: the largest at t = 0, the
        // last time t = 2; sqrt(sum of squares / 6) = 4.08e-4.
        {"gaps known",
         "0\t0\t0 \n\n0.5\t0\t-0.1947 \n\n1\t0\t0.001 \n\n0\t2\t0 \n\n0.5\t2\t-1e-10 \n\n1\t2\t0 \n\n",
         "enregistrements : 6\n"
         "\xE9" "cart maximal : 1.00e-03 en x = 1, t = 0 (U = 0.001, solution exacte 0)\n"
         "\xE9" "cart quadratique moyen : 4.08e-04\n"
         "\xE9" "cart maximal au dernier instant, t = 2 : 2.26e-10 en x = 0.5 (U = -1e-10, solution exacte -3.26054e-10)\n"},
        // The true value with U's own digits, 17 here; t outer, blanks and
        // CR LF as another program may write them.
        {"more digits, another layout",
         "0.5 0 -0.19470019576785122\r\n\r\n0.25   0\t-0.165468\r\n",
         "enregistrements : 2\n"
         "\xE9" "cart maximal : 1.69e-07 en x = 0.25, t = 0 (U = -0.165468, solution exacte -0.165468)\n"
         "\xE9" "cart quadratique moyen : 1.20e-07\n"
         "\xE9" "cart maximal au dernier instant, t = 0 : 1.69e-07 en x = 0.25 (U = -0.165468, solution exacte -0.165468)\n"},
        // Points outside 0 <= x <= 1, t >= 0, and values that are not
        // finite, enter no gap, nor their time the last time.
        {"outside the domain, not finite",
         "-0.5\t0\t1 \n\n0.5\t-1\t2 \n\n1.5\t0.1\t3 \n\n0.5\t0.1\tnan \n\n0.5\t0.2\t-inf \n\n0.5\t0\t-0.1947 \n\n",
         "enregistrements : 6\n"
         "points hors du domaine (x entre 0 et 1, t positif ou nul) : 3, hors des \xE9" "carts\n"
         "points o\xF9 U n'est pas fini (inf, nan) : 2, hors des \xE9" "carts\n"
         "\xE9" "cart maximal : 1.96e-07 en x = 0.5, t = 0 (U = -0.1947, solution exacte -0.1947)\n"
         "\xE9" "cart quadratique moyen : 1.96e-07\n"
         "\xE9" "cart maximal au dernier instant, t = 0 : 1.96e-07 en x = 0.5 (U = -0.1947, solution exacte -0.1947)\n"},
        // Equal gaps: the first record is shown, overall and at the last
        // time.
        {"equal gaps", "0\t3\t0.001 \n\n1\t3\t0.001 \n\n",
         "enregistrements : 2\n"
         "\xE9" "cart maximal : 1.00e-03 en x = 0, t = 3 (U = 0.001, solution exacte 0)\n"
         "\xE9" "cart quadratique moyen : 1.00e-03\n"
         "\xE9" "cart maximal au dernier instant, t = 3 : 1.00e-03 en x = 0 (U = 0.001, solution exacte 0)\n"},
        // Gaps whose squares are beyond the doubles, or below them: the
        // mean as the gaps make it (3e-310 and 1e-310, sqrt(10e-620 / 2)).
        {"gaps near 1e300", "1\t0\t1e300 \n\n0.5\t0\t-1e300 \n\n",
         "enregistrements : 2\n"
         "\xE9" "cart maximal : 1.00e+300 en x = 1, t = 0 (U = 1e300, solution exacte 0)\n"
         "\xE9" "cart quadratique moyen : 1.00e+300\n"
         "\xE9" "cart maximal au dernier instant, t = 0 : 1.00e+300 en x = 1 (U = 1e300, solution exacte 0)\n"},
        {"gaps near 1e-310", "1\t0\t-3e-310 \n\n1\t0\t1e-310 \n\n",
         "enregistrements : 2\n"
         "\xE9" "cart maximal : 3.00e-310 en x = 1, t = 0 (U = -3e-310, solution exacte 0)\n"
         "\xE9" "cart quadratique moyen : 2.24e-310\n"
         "\xE9" "cart maximal au dernier instant, t = 0 : 3.00e-310 en x = 1 (U = -3e-310, solution exacte 0)\n"},
        {"an empty table", "",
         "enregistrements : 0\n"
         "aucun enregistrement o\xF9 U est fini dans le domaine : pas d'\xE9" "cart \xE0 calculer.\n"},
        {"nothing inside", "2\t0\t1 \n\n",
         "enregistrements : 1\n"
         "points hors du domaine (x entre 0 et 1, t positif ou nul) : 1, hors des \xE9" "carts\n"
         "aucun enregistrement o\xF9 U est fini dans le domaine : pas d'\xE9" "cart \xE0 calculer.\n"},
    };
    for (const auto& c : cas) {
        Dossier d;
        ecrireFichier(d / "t.dat", c.table);
        const auto r = comparer(d, {"--exacte", "t.dat"});
        EXPECT_EQ(r.statut, 0) << c.quoi << "\n" << r.erreurs;
        EXPECT_EQ(r.sortie, enModeTexte(c.sortie)) << c.quoi;
        EXPECT_EQ(r.erreurs, "") << c.quoi;
    }
}

// The report, evaluated straightforwardly for a table whose points all lie
// in the domain with finite values: each record's coordinates read by
// strtod and the true value there point by point.
std::string sortieAttendue(const std::string& table)
{
    std::istringstream flux(table);
    std::string x, t, u;
    std::size_t n = 0;
    double maximal = -1, somme = 0, dernier = -1, maximalFinal = -1;
    std::string ou, ouFinal, tFinal;
    const auto aLaPrecision = [](double v, const std::string& texteU) {
        int chiffres = 0;
        for (char c : texteU.substr(0, texteU.find('e')))
            if (c >= '1' && c <= '9')
                ++chiffres;
            else if (c == '0' && chiffres > 0)
                ++chiffres;
        char texte[64];
        std::snprintf(texte, sizeof texte, "%.*g", std::clamp(chiffres, 6, 17), v);
        return std::string(texte);
    };
    while (flux >> x >> t >> u) {
        ++n;
        const double tv = std::strtod(t.c_str(), nullptr);
        const double exacte = solutionExacte(std::strtod(x.c_str(), nullptr), tv);
        const double e = std::fabs(std::strtod(u.c_str(), nullptr) - exacte);
        somme += e * e;
        const std::string texte = " (U = " + u + ", solution exacte " + aLaPrecision(exacte, u) + ")";
        if (e > maximal) {
            maximal = e;
            ou = "x = " + x + ", t = " + t + texte;
        }
        if (tv > dernier || (tv == dernier && e > maximalFinal)) {
            dernier = tv;
            maximalFinal = e;
            ouFinal = "x = " + x + texte;
            tFinal = t;
        }
    }
    char texte[512];
    std::snprintf(texte, sizeof texte,
                  "enregistrements : %zu\n\xE9" "cart maximal : %.2e en %s\n\xE9" "cart quadratique moyen : %.2e\n"
                  "\xE9" "cart maximal au dernier instant, t = %s : %.2e en %s\n",
                  n, maximal, ou.c_str(), std::sqrt(somme / static_cast<double>(n)), tFinal.c_str(), maximalFinal,
                  ouFinal.c_str());
    return texte;
}

// The scheme's tables and the series' (whose grid here stays in [0, 1]), as
// the program writes them, line ends of the platform included. The scheme's
// largest gap is at its first step; at its last time its gap is that of its
// second order.
TEST(ComparateurExacte, TablesDuProgramme)
{
    for (const char* reponses : {"2 0.01 0.03125 0.34\n", "2 0.001 0.05 0.5\n", "1 0.01 0.03125 34\n"}) {
        const bool serie = reponses[0] == '1';
        const std::string table = tableEcrite(reponses, serie ? "analytique.dat" : "numerique.dat");
        Dossier d;
        ecrireFichier(d / "t.dat", table);
        const auto r = comparer(d, {"t.dat", "--exacte"});
        EXPECT_EQ(r.statut, 0) << reponses << r.erreurs;
        EXPECT_EQ(r.sortie, enModeTexte(sortieAttendue(table))) << reponses;
        EXPECT_EQ(r.erreurs, "");
    }
}

TEST(ComparateurExacte, LigneDeCommande)
{
    Dossier d;
    ecrireFichier(d / "a.dat", "0\t0\t0 \n\n");
    const auto aide = comparer(d, {"--help"});
    EXPECT_NE(aide.sortie.find("resolution-compare --exacte TABLE"), std::string::npos) << aide.sortie;
    const std::pair<std::vector<std::string>, std::string> cas[] = {
        {{"--exacte"}, "une table attendue avec --exacte."},
        {{"--exacte", "a.dat", "a.dat"}, "une table attendue avec --exacte."},
        {{"--exacte=a.dat"}, "l'option --exacte ne prend pas de valeur."},
        {{"--exa=a.dat"}, "l'option --exacte ne prend pas de valeur."},
        {{"--exactes", "a.dat"}, "option inconnue : --exactes"},
        {{"--exacte", "--help"}, "argument en trop : --help"},
        {{"--exacte", "-"}, "option inconnue : -"},
        {{"--exacte", "--", "a.dat", "a.dat"}, "une table attendue avec --exacte."},
        {{"-e", "a.dat"}, "option inconnue : -e"},
        {{"--ecarts", "a.dat"}, "l'option --ecarts va avec --exacte."},
        {{"a.dat", "a.dat", "--ecarts"}, "l'option --ecarts va avec --exacte."},
        {{"--exacte", "--ecarts"}, "une table attendue avec --exacte."},
        {{"--ecarts", "--exacte", "a.dat", "a.dat"}, "une table attendue avec --exacte."},
        {{"--exacte", "--ecarts=1", "a.dat"}, "l'option --ecarts ne prend pas de valeur."},
        {{"--e", "a.dat"}, "option ambigu\xEB : --e (--exacte ou --ecarts)"},
    };
    for (const auto& [arguments, message] : cas) {
        const auto r = comparer(d, arguments);
        EXPECT_EQ(r.statut, 2) << message;
        EXPECT_EQ(r.sortie, "") << message;
        EXPECT_EQ(r.erreurs, attendu::ligneCommandeRefusee("resolution-compare", message)) << message;
    }
    // Before or after the table, once or twice, abbreviated, before "--":
    // the same comparison.
    const auto attendu = comparer(d, {"--exacte", "a.dat"});
    EXPECT_EQ(attendu.statut, 0);
    for (const auto& arguments : {std::vector<std::string>{"a.dat", "--exacte"}, {"--exacte", "--exacte", "a.dat"},
                                  {"--exacte", "--", "a.dat"}, {"--exa", "a.dat"}, {"--exac", "--", "a.dat"}}) {
        const auto r = comparer(d, arguments);
        EXPECT_EQ(r.statut, 0);
        EXPECT_EQ(r.sortie, attendu.sortie);
    }
    // A file that cannot be read: named, status 1.
    const auto absent = comparer(d, {"--exacte", "t.dat"});
    EXPECT_EQ(absent.statut, 1);
    EXPECT_EQ(absent.sortie, "");
    EXPECT_EQ(absent.erreurs,
              enModeTexte("resolution-compare : impossible de lire t.dat : aucun fichier ou dossier de ce nom.\n"));
}

// --exacte --ecarts: a header, then each record's x, t and U texts and the
// true value there by %.17g, "-" outside the domain, in the table's order.
std::string ecartsAttendus(const std::string& table)
{
    std::istringstream flux(table);
    std::string x, t, u, texte = "# x t U exacte\n";
    while (flux >> x >> t >> u) {
        const double v = solutionExacte(std::strtod(x.c_str(), nullptr), std::strtod(t.c_str(), nullptr));
        char valeur[32] = "-";
        if (!std::isnan(v))
            std::snprintf(valeur, sizeof valeur, "%.17g", v);
        texte += x + " " + t + " " + u + " " + valeur + "\n";
    }
    return texte;
}

TEST(ComparateurExacte, SolutionAChaqueEnregistrement)
{
    // Values known apart (see EcartsConnus): the profile at t = 0, the
    // first term at t = 2; 0 at x = 0; outside the domain, "-"; U not
    // finite, its text and the true value.
    {
        Dossier d;
        ecrireFichier(d / "t.dat", "0.5\t0\t-0.1947 \n\n0.25 0 0.5\r\n\r\n0.5\t2\t-1e-10 \n\n1.5\t0.1\t3 \n\n"
                                   "0\t0.3\tnan \n\n0.5\t-1\t2 \n\n");
        const auto r = comparer(d, {"--exacte", "--ecarts", "t.dat"});
        EXPECT_EQ(r.statut, 0) << r.erreurs;
        EXPECT_EQ(r.erreurs, "");
        std::istringstream lignes(r.sortie);
        std::string ligne;
        std::vector<std::string> lues;
        while (std::getline(lignes, ligne))
            lues.push_back(ligne.substr(0, ligne.find('\r')));
        ASSERT_EQ(lues.size(), 7u) << r.sortie;
        EXPECT_EQ(lues[0], "# x t U exacte");
        const struct {
            const char* debut;
            double exacte; // NaN: "-"
        } attendu[] = {{"0.5 0 -0.1947 ", -0.19470019576785122},     {"0.25 0 0.5 ", -0.16546816923461166},
                       {"0.5 2 -1e-10 ", -3.260543867199872e-10}, {"1.5 0.1 3 ", NAN},
                       {"0 0.3 nan ", 0},                           {"0.5 -1 2 ", NAN}};
        for (std::size_t k = 0; k < std::size(attendu); ++k) {
            const std::string& l = lues[k + 1];
            const std::string debut = attendu[k].debut;
            ASSERT_EQ(l.substr(0, debut.size()), debut) << l;
            const std::string valeur = l.substr(debut.size());
            if (std::isnan(attendu[k].exacte)) {
                EXPECT_EQ(valeur, "-") << l;
            } else {
                EXPECT_NEAR(std::strtod(valeur.c_str(), nullptr), attendu[k].exacte, 2e-16) << l;
                EXPECT_EQ(valeur.find_first_not_of("-+.0123456789e"), std::string::npos) << l;
            }
        }
    }
    // The program's tables, record for record: the scheme's, and the
    // series' whose grid goes past x = 1.
    for (const char* reponses : {"2 0.01 0.03125 0.34\n", "1 0.01 0.05 25\n"}) {
        const std::string table = tableEcrite(reponses, reponses[0] == '1' ? "analytique.dat" : "numerique.dat");
        Dossier d;
        ecrireFichier(d / "t.dat", table);
        const auto r = comparer(d, {"t.dat", "--ecarts", "--exacte"});
        EXPECT_EQ(r.statut, 0) << reponses << r.erreurs;
        EXPECT_EQ(r.sortie, enModeTexte(ecartsAttendus(table))) << reponses;
        EXPECT_EQ(r.erreurs, "");
    }
}

#if RESOLUTION_LINUX
// What cannot be written is a failure (/dev/full: Linux only), whether it
// is the last piece of a small table or the first of a large one.
TEST(ComparateurExacte, EcartsImpossiblesAEcrire)
{
    Dossier d;
    ecrireFichier(d / "petite.dat", "0.5\t0\t-0.1947 \n\n");
    ecrireFichier(d / "grande.dat", tableEcrite("2 0.001 0.01 1\n", "numerique.dat"));
    for (const char* table : {" petite.dat", " grande.dat"}) {
        const auto r = executerCommande(d, "", commandeProgramme(RESOLUTION_COMPARE_EXE) + " --exacte --ecarts" + table,
                                        ">/dev/full");
        EXPECT_EQ(r.statut, 1) << table;
        EXPECT_EQ(r.erreurs, "resolution-compare : impossible d'\xE9" "crire sur la sortie standard.\n") << table;
    }
}
#endif

} // namespace

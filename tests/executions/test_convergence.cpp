// resolution-convergence, the real executable: the header and the columns
// of its study, the second order of the double precision scheme at the last
// time, the steps of each way of refining, its warnings, its picture, and
// the command lines it refuses.

#include "conventions_attendues.h"
#include "support/programme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

Execution convergence(const Dossier& d, const std::vector<std::string>& arguments)
{
    return executer(d, "", arguments, RESOLUTION_CONVERGENCE_EXE);
}

const std::string enTete = "# pasT pasX enregistrements erreur_max erreur_rms erreur_max_finale ordre_max ordre_rms "
                           "ordre_max_finale\n";

// One line of the study, its nine columns read as numbers ("-" as NaN, on
// the first line only).
struct Ligne {
    double pasT, pasX, enregistrements, erreurs[3], ordres[3];
};

std::vector<Ligne> lire(const std::string& sortie)
{
    std::vector<Ligne> lignes;
    std::istringstream flux(sortie);
    std::string ligne;
    std::getline(flux, ligne);
    while (std::getline(flux, ligne)) {
        std::istringstream champs(ligne);
        std::vector<double> v;
        std::string champ;
        while (champs >> champ) {
            char* fin = nullptr;
            const double x = std::strtod(champ.c_str(), &fin);
            if (champ == "-") {
                EXPECT_EQ(v.size() >= 6 && lignes.empty(), true) << ligne;
                v.push_back(std::nan(""));
            } else {
                EXPECT_EQ(*fin, '\0') << "not a number: " << champ << " in " << ligne;
                v.push_back(x);
            }
        }
        EXPECT_EQ(v.size(), 9u) << ligne;
        v.resize(9);
        lignes.push_back({v[0], v[1], v[2], {v[3], v[4], v[5]}, {v[6], v[7], v[8]}});
    }
    return lignes;
}

// The default study's first levels: steps halved from 1/16, grids of
// (n + 1)(m + 1) points ending at x = 1 and T = 0.5, the orders those of
// the errors printed.
TEST(Convergence, EnTeteEtColonnes)
{
    Dossier d;
    const auto r = convergence(d, {"--niveaux", "4"});
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.erreurs, "");
    ASSERT_EQ(r.sortie.substr(0, enModeTexte(enTete).size()), enModeTexte(enTete));
    const auto lignes = lire(r.sortie);
    ASSERT_EQ(lignes.size(), 4u);
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        const Ligne& l = lignes[k];
        const double n = 16 << k, m = 8 << k;
        EXPECT_EQ(l.pasX, 1 / n);
        EXPECT_EQ(l.pasT, 1 / n);
        EXPECT_EQ(l.enregistrements, (n + 1) * (m + 1));
        // The largest error bounds the RMS one and the one at the last time.
        EXPECT_GT(l.erreurs[0], 0);
        EXPECT_LE(l.erreurs[1], l.erreurs[0]);
        EXPECT_LE(l.erreurs[2], l.erreurs[0]);
        for (int e = 0; e < 3; ++e) {
            if (k == 0)
                EXPECT_TRUE(std::isnan(l.ordres[e]));
            else
                EXPECT_NEAR(l.ordres[e], std::log2(lignes[k - 1].erreurs[e] / l.erreurs[e]), 1e-3) << k << " " << e;
        }
    }
    // The scheme as the program runs it, at the coarsest grid: its error at
    // the last time is some 5.8e-4.
    EXPECT_NEAR(lignes[0].erreurs[2], 5.76e-4, 1e-6);
}

// In double precision the error at the last time falls by 4 a level down
// to 1/1024: the second order in both steps. In single precision the float
// roundings stop it from 1/512 on.
TEST(Convergence, OrdreDeuxEnDoublePrecision)
{
    Dossier d;
    const auto r = convergence(d, {"--precision", "double", "--niveaux", "7"});
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    const auto lignes = lire(r.sortie);
    ASSERT_EQ(lignes.size(), 7u);
    for (std::size_t k = 1; k < lignes.size(); ++k) {
        EXPECT_GT(lignes[k].ordres[2], 1.8) << lignes[k].pasX;
        EXPECT_LT(lignes[k].ordres[2], 2.2) << lignes[k].pasX;
    }
    const auto simple = lire(convergence(d, {"--precision=simple", "--niveaux=7"}).sortie);
    ASSERT_EQ(simple.size(), 7u);
    EXPECT_LT(simple[6].ordres[2], 1);
    EXPECT_GT(simple[6].erreurs[2], 10 * lignes[6].erreurs[2]);
}

// The study's columns by their names in its header: one vector a column,
// "-" as NaN.
std::map<std::string, std::vector<double>> colonnes(const std::string& sortie)
{
    std::istringstream flux(sortie);
    std::string ligne, nom;
    std::getline(flux, ligne);
    std::istringstream tete(ligne);
    std::vector<std::string> noms;
    tete >> nom; // "#"
    while (tete >> nom)
        noms.push_back(nom);
    std::map<std::string, std::vector<double>> c;
    while (std::getline(flux, ligne)) {
        std::istringstream champs(ligne);
        std::string champ;
        for (const std::string& n : noms) {
            champs >> champ;
            c[n].push_back(champ == "-" ? std::nan("") : std::strtod(champ.c_str(), nullptr));
        }
        EXPECT_FALSE(champs >> champ) << "a column too many: " << ligne;
    }
    return c;
}

// The schemes against the true solution, both steps halved from 1/16 (the
// first columns' orders), the extrapolation's (its last level "-": no next
// level), and the time error apart at h = 1/256: each order within its
// bounds from the level given on.
TEST(Convergence, OrdresDesSchemas)
{
    const struct {
        std::vector<std::string> arguments;
        std::string colonne;
        std::size_t depuis, jusque; // the levels (0 the first) whose orders are checked
        double bas, haut;
    } cas[] = {
        {{"--theta", "1", "--niveaux", "7"}, "ordre_max_finale", 4, 6, 0.95, 1.05},
        {{"--gradation", "2", "--niveaux", "7"}, "ordre_max", 2, 6, 1.9, 2.1},
        {{"--demarrage", "2", "--richardson", "--niveaux", "6"}, "ordre_max_finale_richardson", 1, 4, 3.8, 4.2},
        {{"--richardson", "--niveaux", "5"}, "ordre_max_finale_richardson", 1, 3, 1.8, 2.2},
        {{"--theta", "1", "--raffiner", "temps-seul", "--pas-espace", "0.00390625", "--pas-temps", "0.015625",
          "--niveaux", "5"},
         "ordre_max_finale_temps", 1, 4, 0.9, 1.1},
        {{"--demarrage", "2", "--raffiner", "temps-seul", "--pas-espace", "0.00390625", "--pas-temps", "0.015625",
          "--niveaux", "5"},
         "ordre_max_finale_temps", 1, 4, 1.9, 2.1},
        {{"--demarrage", "2", "--richardson", "--raffiner", "temps-seul", "--pas-espace", "0.00390625", "--pas-temps",
          "0.03125", "--niveaux", "5"},
         "ordre_max_finale_richardson_temps", 1, 3, 3.9, 4.1},
    };
    for (const auto& c : cas) {
        std::vector<std::string> arguments = {"--precision", "double"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        std::string trace;
        for (const auto& a : arguments)
            trace += a + ' ';
        SCOPED_TRACE(trace);
        Dossier d;
        const auto r = convergence(d, arguments);
        ASSERT_EQ(r.statut, 0) << r.erreurs;
        auto table = colonnes(r.sortie);
        ASSERT_EQ(table.count(c.colonne), 1u);
        const std::vector<double>& ordres = table[c.colonne];
        ASSERT_GT(ordres.size(), c.jusque);
        for (std::size_t k = c.depuis; k <= c.jusque; ++k) {
            EXPECT_GE(ordres[k], c.bas) << "level " << k + 1;
            EXPECT_LE(ordres[k], c.haut) << "level " << k + 1;
        }
    }
    // The extrapolation's errors and orders after the study's own, "-" on
    // the last level; the study's own columns what they are without it.
    Dossier d;
    const auto sans = convergence(d, {"--precision", "double", "--niveaux", "3", "--demarrage", "2"});
    const auto avec = convergence(d, {"--precision", "double", "--niveaux", "3", "--demarrage", "2", "--richardson"});
    auto a = colonnes(avec.sortie), b = colonnes(sans.sortie);
    for (const auto& [nom, valeurs] : b) {
        EXPECT_EQ(a[nom].size(), valeurs.size()) << nom;
        for (std::size_t k = 0; k < valeurs.size(); ++k) {
            EXPECT_TRUE(a[nom][k] == valeurs[k] || (std::isnan(a[nom][k]) && std::isnan(valeurs[k]))) << nom;
        }
    }
    EXPECT_TRUE(std::isnan(a["erreur_max_richardson"][2]));
    // After the start, the extrapolation of 1/16 and 1/32 errs less at the
    // last time than 1/32 itself, fivefold at least.
    EXPECT_LT(a["erreur_max_finale_richardson"][0] * 5, b["erreur_max_finale"][1]);
    EXPECT_EQ(a.size(), b.size() + 6);
    // Explicit Euler past its bound: the warning, level by level.
    const auto instable = convergence(d, {"--theta", "0", "--niveaux", "2", "--pas-temps", "0.001"});
    EXPECT_EQ(instable.statut, 0);
    EXPECT_NE(instable.erreurs.find("au niveau 2, le sch\xE9ma de poids theta = 0 est instable pour r = pasT / "
                                    "pasX\xB2 = 0.512, au-del\xE0 de 0.5"),
              std::string::npos)
        << instable.erreurs;
    EXPECT_EQ(instable.erreurs.find("au niveau 1,"), std::string::npos);
#if RESOLUTION_POSIX
    // In the locale's encoding, as every message: UTF-8 under a UTF-8 locale.
    const auto utf8 = executerCommande(d, "", "LC_ALL=C.UTF-8 " + commandeProgramme(RESOLUTION_CONVERGENCE_EXE) +
                                                  " --theta 0 --niveaux 2 --pas-temps 0.001");
    EXPECT_EQ(utf8.statut, 0);
    EXPECT_NE(utf8.erreurs.find(enUtf8("au niveau 2, le sch\xE9ma de poids theta = 0 est instable pour r = pasT / "
                                       "pasX\xB2 = 0.512, au-del\xE0 de 0.5")),
              std::string::npos)
        << utf8.erreurs;
#endif
}

// Several schemes: one block each after the line that names it, the
// blocks apart by two blank lines, each what the study of that scheme alone
// prints; the picture one curve a scheme (and its extrapolation), with the
// guides of slopes 1, 2 and 4. A word none of them is refused.
TEST(Convergence, PlusieursSchemas)
{
    Dossier d;
    const std::vector<std::string> communs = {"--precision", "double", "--niveaux", "3", "--richardson"};
    const auto seul = [&](std::vector<std::string> options) {
        options.insert(options.begin(), communs.begin(), communs.end());
        return convergence(d, options).sortie;
    };
    // The blocks' lines in the text mode of the platform, as the studies'.
    const std::string attendu = enModeTexte("# schema crank-nicolson\n") + seul({}) +
                                enModeTexte("\n\n# schema euler-implicite\n") + seul({"--theta", "1"}) +
                                enModeTexte("\n\n# schema demarrage\n") + seul({"--demarrage", "2"}) +
                                enModeTexte("\n\n# schema graduee\n") + seul({"--gradation", "2"});
    std::vector<std::string> arguments = communs;
    arguments.insert(arguments.end(), {"--schemas", "crank-nicolson,euler-implicite,demarrage,graduee"});
    const auto r = convergence(d, arguments);
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, attendu);

#if RESOLUTION_POSIX
    // The script gnuplot is given, kept by a gnuplot of the test's own.
    fs::create_directory(d / "bin");
    // Its picture the least PNG that is complete: the signature, then an
    // IEND chunk of no data.
    ecrireFichier(d / "bin/gnuplot", "#!/bin/sh\n/bin/cat > script.gp\nprintf '\\211PNG\\r\\n\\032\\n"
                                     "\\0\\0\\0\\0IENDCRC!'\n");
    fs::permissions(d / "bin/gnuplot", fs::perms::owner_all);
    std::string commande = "PATH=" + (d / "bin").string() + " " + commandeProgramme(RESOLUTION_CONVERGENCE_EXE);
    for (const auto& a : arguments)
        commande += " " + a;
    const auto image = executerCommande(d, "", commande + " --image s.png");
    EXPECT_EQ(image.statut, 0) << image.erreurs;
    EXPECT_EQ(lireFichier(d / "s.png"), std::string("\x89PNG\r\n\x1A\n\0\0\0\0IENDCRC!", 20));
    const std::string script = lireFichier(d / "script.gp");
    for (const std::string motif : {"$schema0 << EOD", "$schema3 << EOD", "title \"graduee\"",
                                    "title \"demarrage, extrapol\xC3\xA9\"", "x**1 ", "x**2 ", "x**4 ",
                                    "title \"pente 4\""})
        EXPECT_NE(script.find(motif), std::string::npos) << motif << "\n" << script;
    EXPECT_EQ(script.find("$schema4"), std::string::npos);
#endif

    const auto refus = convergence(d, {"--schemas", "demarrage,cn"});
    EXPECT_EQ(refus.statut, 2);
    EXPECT_NE(refus.erreurs.find("l'option --schemas : une liste de crank-nicolson"), std::string::npos)
        << refus.erreurs;
}

// Each way of refining halves its own steps; the others stay.
TEST(Convergence, Raffinements)
{
    Dossier d;
    const struct {
        const char* raffiner;
        bool temps, espace;
    } cas[] = {{"les-deux", true, true}, {"espace", false, true}, {"temps", true, false}};
    for (const auto& c : cas) {
        const auto r = convergence(d, {"--raffiner", c.raffiner, "--niveaux", "3", "--pas-temps", "0.125",
                                       "--pas-espace", "0.25", "--temps-final", "1"});
        EXPECT_EQ(r.statut, 0) << c.raffiner << r.erreurs;
        const auto lignes = lire(r.sortie);
        ASSERT_EQ(lignes.size(), 3u) << c.raffiner;
        for (std::size_t k = 0; k < 3; ++k) {
            EXPECT_EQ(lignes[k].pasT, c.temps ? 0.125 / (1 << k) : 0.125) << c.raffiner;
            EXPECT_EQ(lignes[k].pasX, c.espace ? 0.25 / (1 << k) : 0.25) << c.raffiner;
        }
        // Any unique prefix of the options' names stands for them.
        const auto abregee = convergence(d, {"--raf", c.raffiner, "--niv=3", "--pas-t", "0.125", "--pas-e", "0.25",
                                             "--t", "1"});
        EXPECT_EQ(abregee.statut, 0) << c.raffiner << abregee.erreurs;
        EXPECT_EQ(abregee.sortie, r.sortie) << c.raffiner;
    }
}

// Grids that miss x = 1 or t = T: told for every level that does, level by
// level, the study made all the same; a level whose grid reaches both ends
// is not told of.
TEST(Convergence, Avertissements)
{
    Dossier d;
    // The program's truncated grid: every level that stops short.
    const auto r = convergence(d, {"--pas-espace", "0.1", "--temps-final", "0.3", "--niveaux", "2", "--grille",
                                   "tronquee"});
    EXPECT_EQ(r.statut, 0);
    EXPECT_EQ(lire(r.sortie).size(), 2u);
    EXPECT_EQ(r.erreurs,
              enModeTexte("resolution-convergence : attention : au niveau 1, le pas d'espace 0.1 donne le dernier "
                          "noeud x = 0.9 et non 1 : le sch\xE9ma y tient U \xE0 0, l'erreur n'y d\xE9" "cro\xEEt pas.\n"
                          "resolution-convergence : attention : au niveau 1, le pas de temps 0.0625 donne le dernier "
                          "instant t = 0.25 et non T = 0.3.\n"
                          "resolution-convergence : attention : au niveau 2, le pas d'espace 0.05 donne le dernier "
                          "noeud x = 0.9500000000000001 et non 1 : le sch\xE9ma y tient U \xE0 0, l'erreur n'y d\xE9"
                          "cro\xEEt pas.\n"
                          "resolution-convergence : attention : au niveau 2, le pas de temps 0.03125 donne le dernier "
                          "instant t = 0.28125 et non T = 0.3.\n"));
    // 0.5625 / 0.375 truncates to one step at the first level; the halved
    // step gives three, the last at T.
    const auto seul = convergence(d, {"--pas-temps", "0.375", "--temps-final", "0.5625", "--niveaux", "3",
                                      "--raffiner", "temps", "--grille=tronquee"});
    EXPECT_EQ(seul.statut, 0);
    EXPECT_EQ(seul.erreurs, enModeTexte("resolution-convergence : attention : au niveau 1, le pas de temps 0.375 "
                                        "donne le dernier instant t = 0.375 et non T = 0.5625.\n"));
}

// By default the study's grids end at x = 1 and t = T, whatever decimal
// steps it starts from: no warning, each level's nodes and instants one
// more than the truncated grid's, and the largest error at the last time
// falling as the square of the step from the second level on (the
// truncated grid's, held at 0 at x = 1 - pasX, only as the step).
TEST(Convergence, GrilleQuiFinitEnUnEtT)
{
    Dossier d;
    const std::vector<std::string> etude = {"--pas-espace", "0.1", "--pas-temps", "0.1", "--niveaux", "4",
                                            "--precision", "double"};
    const auto exacte = convergence(d, etude);
    EXPECT_EQ(exacte.statut, 0);
    EXPECT_EQ(exacte.erreurs, "");
    std::vector<std::string> tronquee = etude;
    tronquee.insert(tronquee.end(), {"--grille", "tronquee"});
    const auto programme = convergence(d, tronquee);
    EXPECT_EQ(programme.statut, 0);
    const auto niveauxExacts = lire(exacte.sortie), niveauxTronques = lire(programme.sortie);
    ASSERT_EQ(niveauxExacts.size(), 4u);
    ASSERT_EQ(niveauxTronques.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const double n = 10 << k, m = 5 << k; // T = 0.5
        EXPECT_EQ(niveauxExacts[k].enregistrements, (n + 1) * (m + 1));
        EXPECT_EQ(niveauxTronques[k].enregistrements, n * m);
        if (k > 0) {
            EXPECT_GE(std::log2(niveauxExacts[k - 1].erreurs[2] / niveauxExacts[k].erreurs[2]), 1.9);
            EXPECT_LT(std::log2(niveauxTronques[k - 1].erreurs[2] / niveauxTronques[k].erreurs[2]), 1.2);
        }
    }
}

// A level beyond the machine's memory is refused before anything is
// written or computed: the first such level, the mebibytes of its table and
// of the true solution's factors (10^4 + 1 nodes, 5 10^8 + 1 instants).
TEST(Convergence, MemoireRefuseeAvantToutCalcul)
{
    Dossier d;
    const auto r = convergence(d, {"--pas-temps", "1e-9", "--pas-espace", "1e-4", "--niveaux", "2"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.sortie, "");
    EXPECT_EQ(r.erreurs, enModeTexte("resolution-convergence : m\xE9moire insuffisante pour le niveau 1 : 19334798 Mio "
                                     "n\xE9" "cessaires.\n"));
}

TEST(Convergence, Refus)
{
    Dossier d;
    const std::pair<std::vector<std::string>, std::string> cas[] = {
        {{"--pas"}, "option ambigu\xEB : --pas (--pas-temps ou --pas-espace)"},
        {{"--p", "0.1"}, "option ambigu\xEB : --p (--pas-temps, --pas-espace ou --precision)"},
        {{"--pas-tempsx", "0.1"}, "option inconnue : --pas-tempsx"},
        {{"--niveaux=2=3"}, "valeur illisible pour l'option --niveaux : un entier de 1 \xE0 40 est attendu, elle "
                            "donne \"2=3\"."},
        {{"-n", "3"}, "option inconnue : -n"},
        {{"etude.txt"}, "argument en trop : etude.txt"},
        {{"--", "x"}, "argument en trop : x"},
        {{"--pas-temps"}, "l'option --pas-temps attend une valeur."},
        {{"--pas-temps", "0,1"},
         "valeur illisible pour l'option --pas-temps : un nombre est attendu, elle donne \"0,1\"."},
        {{"--temps-final= 1"},
         "valeur illisible pour l'option --temps-final : un nombre est attendu, elle donne \" 1\"."},
        // Whole numbers beyond the study's range: out of limits, the range
        // named, as a number beyond an int is.
        {{"--niveaux", "0"},
         "valeur hors limites pour le nombre de niveaux (un entier de 1 \xE0 40) : l'option --niveaux donne \"0\"."},
        {{"--niveaux", "41"},
         "valeur hors limites pour le nombre de niveaux (un entier de 1 \xE0 40) : l'option --niveaux donne \"41\"."},
        {{"--niveaux=-3"},
         "valeur hors limites pour le nombre de niveaux (un entier de 1 \xE0 40) : l'option --niveaux donne \"-3\"."},
        {{"-h", "--niveaux", "2"}, "argument en trop : --niveaux"},
        {{"--niveaux", "2", "-h"}, "argument en trop : -h"},
        {{"-hx"}, "option inconnue : -hx"},
        {{"--niveaux", "2.5"},
         "valeur illisible pour l'option --niveaux : un entier de 1 \xE0 40 est attendu, elle donne \"2.5\"."},
        {{"--raffiner", "x"},
         "valeur illisible pour l'option --raffiner : les-deux, espace, temps ou temps-seul est attendu, elle donne \"x\"."},
        {{"--precision", "longue"},
         "valeur illisible pour l'option --precision : simple ou double est attendu, elle donne \"longue\"."},
        {{"--image="}, "l'option --image attend un nom de fichier non vide."},
        {{"--help", "--niveaux", "2"}, "argument en trop : --niveaux"},
        {{"--niveaux", "2", "--version"}, "argument en trop : --version"},
        {{"--help=1"}, "l'option --help ne prend pas de valeur."},
        {{"--niv"}, "l'option --niveaux attend une valeur."},
        {{"--pas-t", "x"}, "valeur illisible pour l'option --pas-temps : un nombre est attendu, elle donne \"x\"."},
        {{"--pas-temps", "0"},
         "niveau 1 (pasT = 0, pasX = 0.0625, T = 0.5) : le pas de temps doit \xEAtre un nombre strictement positif."},
        {{"--pas-espace", "0.6", "--grille", "tronquee"},
         "niveau 1 (pasT = 0.0625, pasX = 0.6, T = 0.5) : le pas d'espace doit donner au moins 2 intervalles : il "
         "doit \xEAtre au plus 0.5."},
        // Rounded, 1 / 0.7 still gives 1 interval: the bound is 1 / 1.5.
        {{"--pas-espace", "0.7"}, "niveau 1 (pasT = 0.0625, pasX = 0.7, T = 0.5) : le pas d'espace doit donner au "
                                  "moins 2 intervalles : il doit \xEAtre au plus 0.6666666666666666."},
        // On the grid that ends at 1 and T, a step that does not divide its
        // end would not halve from level to level: the nearest that do.
        {{"--pas-espace", "0.6"}, "le pas d'espace 0.6 ne divise pas 1 : la grille qui finit en x = 1 demande un pas "
                                  "qui le divise, 0.5 ou 1 ; ou --grille tronquee."},
        {{"--pas-temps", "0.3"}, "le pas de temps 0.3 ne divise pas T = 0.5 : la grille qui finit en t = T demande un "
                                 "pas qui le divise, 0.25 ou 0.5 ; ou --grille tronquee."},
        {{"--pas-espace", "0.03"}, "le pas d'espace 0.03 ne divise pas 1 : la grille qui finit en x = 1 demande un pas "
                                   "qui le divise, 0.029411764705882353 ou 0.030303030303030304 ; ou --grille "
                                   "tronquee."},
        {{"--grille", "juste"}, "valeur illisible pour l'option --grille : tronquee ou exacte est attendu, elle donne "
                                "\"juste\"."},
        {{"--temps-final", "-1"}, "niveau 1 (pasT = 0.0625, pasX = 0.0625, T = -1) : T doit \xEAtre un nombre positif ou nul."},
        {{"--pas-espace", "1e-9", "--niveaux", "3"},
         "niveau 3 (pasT = 0.015625, pasX = 2.5e-10, T = 0.5) : le pas d'espace est trop petit : le nombre "
         "d'intervalles d\xE9passe 2147483647."},
    };
    for (const auto& [arguments, message] : cas) {
        const auto r = convergence(d, arguments);
        EXPECT_EQ(r.statut, 2) << message;
        EXPECT_EQ(r.sortie, "") << message;
        EXPECT_EQ(r.erreurs, attendu::ligneCommandeRefusee("resolution-convergence", message)) << message;
    }
}

// Its numbers read as the program reads its options' values: a text the
// program takes gives the same step, one that it refuses is refused, a wrong
// command line of the tool (status 2; the program's refusal of a value is
// 1). What is no number keeps the tool's words, what is beyond the range of
// a double gets the program's own message.
TEST(Convergence, NombresLusCommeParLeProgramme)
{
    Dossier d;
    const std::string illisible = "valeur illisible pour l'option --pas-temps : un nombre est attendu, elle donne ";
    const std::string horsLimites = "valeur hors limites pour le pas de temps (un nombre) : l'option --pas-temps donne ";
    const struct {
        const char* texte;
        std::string refus; // empty: read, as 0.125
    } cas[] = {
        {"0.125", ""},
        {"+.125", ""},
        {"1.25e-1", ""},
        {"125E-3", ""},
        {"inf", illisible + "\"inf\"."},
        {"-inf", illisible + "\"-inf\"."},
        {"nan", illisible + "\"nan\"."},
        {"0x1p-3", illisible + "\"0x1p-3\"."},
        {"0,5", illisible + "\"0,5\"."},
        {"0.125 ", illisible + "\"0.125 \"."},
        {"", illisible + "\"\"."},
        {"1e999", horsLimites + "\"1e999\"."},
        {"1e-400", horsLimites + "\"1e-400\"."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        const auto programme = executer(d, "", {"--methode", "2", "--pas-temps", c.texte, "--pas-espace", "0.25",
                                                "--temps-final", "0.5", "-o", "-"});
        const auto outil = convergence(d, {"--pas-temps", c.texte, "--niveaux", "1"});
        if (c.refus.empty()) {
            EXPECT_EQ(programme.statut, 0) << programme.erreurs;
            EXPECT_EQ(outil.statut, 0) << outil.erreurs;
            EXPECT_EQ(outil.sortie.substr(enModeTexte(enTete).size(), 6), "0.125 ") << outil.sortie;
            EXPECT_NE(programme.sortie.find("\t0.125\t"), std::string::npos) << programme.sortie;
        } else {
            EXPECT_EQ(programme.statut, 1);
            EXPECT_EQ(programme.erreurs.rfind(enModeTexte("resolution : valeur "), 0), 0u) << programme.erreurs;
            EXPECT_EQ(outil.statut, 2);
            EXPECT_EQ(outil.sortie, "");
            EXPECT_EQ(outil.erreurs, attendu::ligneCommandeRefusee("resolution-convergence", c.refus));
        }
    }
    // Beyond the range the two messages are the same but for the name.
    const auto programme = executer(d, "", {"--methode", "2", "--pas-temps", "1e999", "--pas-espace", "0.25",
                                            "--temps-final", "0.5"});
    EXPECT_EQ(programme.erreurs, enModeTexte("resolution : " + horsLimites + "\"1e999\".\n"));
}

TEST(Convergence, AideEtVersion)
{
    Dossier d;
    // -h is --help.
    EXPECT_EQ(convergence(d, {"-h"}).sortie, convergence(d, {"--help"}).sortie);
    const auto aide = convergence(d, {"--help"});
    EXPECT_EQ(aide.statut, 0);
    EXPECT_EQ(aide.erreurs, "");
    EXPECT_EQ(aide.sortie.rfind(enModeTexte("Usage : resolution-convergence [OPTION]...\n"), 0), 0u) << aide.sortie;
    for (const char* morceau : {"--pas-temps", "--pas-espace", "--temps-final", "--niveaux", "--raffiner",
                                "--precision", "--image", "--version", "erreur_max_finale", "Statut : 0"})
        EXPECT_NE(aide.sortie.find(morceau), std::string::npos) << morceau;
    const auto version = convergence(d, {"--version"});
    EXPECT_EQ(version.statut, 0);
    EXPECT_EQ(version.sortie, attendu::version("resolution-convergence"));
}

#if RESOLUTION_POSIX
// The picture: a PNG put in place over an earlier file, nothing left beside
// it; a picture that cannot be made (a directory of that name, no gnuplot,
// a gnuplot that fails or draws nothing) fails with status 1 once the study
// is written, the earlier file kept. gnuplot reads the study as written.
TEST(Convergence, Image)
{
    Dossier d;
    ecrireFichier(d / "conv.png", "ancienne image");
    const auto r = convergence(d, {"--niveaux", "3", "--image", "conv.png"});
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    // Its confirmation on standard error: standard output is the study's.
    EXPECT_EQ(r.erreurs, "Image cr\xE9\xE9" "e dans le fichier conv.png\n");
    EXPECT_EQ(lireFichier(d / "conv.png").substr(0, 4), "\x89PNG");
    EXPECT_EQ(fichiersCaches(d.chemin()), std::vector<std::string>{});
    ecrireFichier(d / "etude.txt", r.sortie);
    const auto stats = executerCommande(d, "", "gnuplot -e \"stats 'etude.txt' using 2:6 nooutput; "
                                               "print STATS_records, STATS_min_x\"");
    EXPECT_EQ(stats.statut, 0) << stats.erreurs;
    EXPECT_EQ(stats.erreurs, "3 0.015625\n"); // gnuplot prints on standard error

    fs::create_directory(d / "dossier.png");
    const auto dossier = convergence(d, {"--niveaux", "2", "--image", "dossier.png"});
    EXPECT_EQ(dossier.statut, 1);
    EXPECT_EQ(lire(dossier.sortie).size(), 2u);
    EXPECT_EQ(dossier.erreurs, "resolution-convergence : impossible d'\xE9" "crire l'image dossier.png : c'est un dossier.\n");

    ecrireFichier(d / "conv.png", "ancienne image");
    const auto sansGnuplot = executerCommande(
        d, "", "PATH=/nonexistent " + commandeProgramme(RESOLUTION_CONVERGENCE_EXE) + " --niveaux 2 --image conv.png");
    EXPECT_EQ(sansGnuplot.statut, 1);
    EXPECT_EQ(sansGnuplot.erreurs, "resolution-convergence : impossible d'\xE9" "crire l'image conv.png : gnuplot "
                                   "introuvable : installez-le (paquet Debian gnuplot-nox).\n");
    EXPECT_EQ(lireFichier(d / "conv.png"), "ancienne image");
    EXPECT_EQ(fichiersCaches(d.chemin()), std::vector<std::string>{});

    // A gnuplot that reads its script and fails, or that ends well without
    // reading it or drawing anything.
    fs::create_directory(d / "bin");
    for (const auto& [script, raison] :
         {std::pair{"#!/bin/sh\nwhile read -r ligne; do :; done\nexit 3\n", "gnuplot a \xE9" "chou\xE9."},
          {"#!/bin/sh\nexit 0\n", "gnuplot n'a pas produit d'image."}}) {
        SCOPED_TRACE(script);
        ecrireFichier(d / "bin/gnuplot", script);
        fs::permissions(d / "bin/gnuplot", fs::perms::owner_all);
        const auto faux = executerCommande(d, "",
                                           "PATH=" + (d / "bin").string() + " " +
                                               commandeProgramme(RESOLUTION_CONVERGENCE_EXE) +
                                               " --niveaux 5 --image conv.png");
        EXPECT_EQ(faux.statut, 1);
        EXPECT_EQ(lire(faux.sortie).size(), 5u);
        EXPECT_EQ(faux.erreurs,
                  "resolution-convergence : impossible d'\xE9" "crire l'image conv.png : " + std::string(raison) + "\n");
        EXPECT_EQ(lireFichier(d / "conv.png"), "ancienne image");
        EXPECT_EQ(fichiersCaches(d.chemin()), std::vector<std::string>{});
    }

    // Any name: gnuplot writes the picture on its standard output, and
    // never sees the name.
    const std::string nomDifficile = "deux\nlignes 'et' \"guillemets\".png";
    const auto difficile = convergence(d, {"--niveaux", "2", "--image", nomDifficile});
    EXPECT_EQ(difficile.statut, 0) << difficile.erreurs;
    EXPECT_EQ(lireFichier(d / nomDifficile).substr(0, 4), "\x89PNG");

    // gnuplot ends with status 0 when its writes fail: the picture is
    // checked complete before it goes anywhere, and a write that fails is
    // told, status 1, the earlier picture kept. A device that is full; a
    // file system that fills (a tmpfs of a mount namespace of the run
    // alone); a file size limit; a gnuplot whose picture is cut short.
    const std::string programme = commandeProgramme(RESOLUTION_CONVERGENCE_EXE);
    ecrireFichier(d / "bin/gnuplot", "#!/bin/sh\n/usr/bin/gnuplot | head -c 2000\n");
    fs::permissions(d / "bin/gnuplot", fs::perms::owner_all);
    const struct {
        std::string commande, nom, raison;
    } cas[] = {
        {programme + " --niveaux 2 --image /dev/full", "/dev/full", "plus de place sur le disque"},
        {"mkdir -p disque && unshare -rm sh -c 'mount -t tmpfs -o size=12k tmpfs disque && cp conv.png disque/ && "
         "\"$0\" \"$@\"; s=$?; cp disque/conv.png conv.png; exit $s' " + programme + " --niveaux 2 --image disque/conv.png",
         "disque/conv.png", "plus de place sur le disque"},
        {"ulimit -f 8; " + programme + " --niveaux 2 --image conv.png", "conv.png", "fichier trop grand"},
        {"PATH=" + (d / "bin").string() + ":$PATH " + programme + " --niveaux 2 --image conv.png", "conv.png",
         "gnuplot n'a pas produit d'image."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.commande);
        ecrireFichier(d / "conv.png", "ancienne image");
        const auto e = executerCommande(d, "", c.commande);
        EXPECT_EQ(e.statut, 1);
        EXPECT_EQ(lire(e.sortie).size(), 2u);
        EXPECT_EQ(e.erreurs, "resolution-convergence : impossible d'\xE9" "crire l'image " + c.nom + " : " + c.raison +
                                 (c.raison.back() == '.' ? "\n" : ".\n"));
        EXPECT_EQ(lireFichier(d / "conv.png"), "ancienne image");
        EXPECT_EQ(fichiersCaches(d.chemin()), std::vector<std::string>{});
    }

    // Every error 0 (one level of the truncated grid whose only time is
    // t = 0, where the scheme is exact): nothing for log-log axes, told in
    // the tool's words after the warning of that level, not in gnuplot's.
    ecrireFichier(d / "conv.png", "ancienne image");
    const auto nulles = convergence(d, {"--niveaux", "1", "--grille", "tronquee", "--pas-temps", "1", "--temps-final",
                                        "0.5", "--image", "conv.png"});
    EXPECT_EQ(nulles.statut, 1);
    const std::string fin = "resolution-convergence : impossible d'\xE9" "crire l'image conv.png : toutes les erreurs sont "
                            "nulles, rien \xE0 placer sur des axes logarithmiques.\n";
    ASSERT_GE(nulles.erreurs.size(), fin.size());
    EXPECT_EQ(nulles.erreurs.substr(nulles.erreurs.size() - fin.size()), fin);
    EXPECT_EQ(lireFichier(d / "conv.png"), "ancienne image");
}

TEST(Convergence, SortieImpossible)
{
    Dossier d;
    for (const char* arguments : {" --niveaux 1", " --help", " --version"}) {
        const auto r =
            executerCommande(d, "", commandeProgramme(RESOLUTION_CONVERGENCE_EXE) + arguments, ">/dev/full");
        EXPECT_EQ(r.statut, 1) << arguments;
        EXPECT_EQ(r.erreurs, "resolution-convergence : impossible d'\xE9" "crire sur la sortie standard.\n") << arguments;
    }
}
#endif

} // namespace

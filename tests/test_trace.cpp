// The plot script on tables made by the program: PNG images of the expected
// size, and a clear message (nothing from gnuplot) for what is not a table.

#include "support/programme.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the script in dossier with arguments and nothing on its input.
Execution tracer(const Dossier& dossier, const std::vector<std::string>& arguments)
{
    // Script and arguments are quoted one by one, so a blank or a $ in a name reaches the script
    // as part of a single word. Relative names count from dossier.
    std::string commande = "sh " + cite(PLOT_SCRIPT);
    for (const auto& a : arguments)
        commande += ' ' + cite(a);
    return executerCommande(dossier, "", commande);
}

// The defaults describe a file that is not a PNG: lireImage returns them, with only taille filled
// in, when the header does not fit.
struct Image {
    bool png = false;
    std::uint32_t largeur = 0, hauteur = 0;
    std::size_t taille = 0;
};

// The signature and the IHDR chunk, which comes first in every PNG.
Image lireImage(const fs::path& chemin)
{
    Image i;
    const std::string octets = lireFichier(chemin);
    i.taille = octets.size();
    // The length is tested first because the later reads depend on it: 8 bytes of signature, 4 of
    // chunk length, 4 of type at 12, then width at 16 and height at 20, which ends at byte 24.
    if (octets.size() < 24 || octets.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || octets.compare(12, 4, "IHDR") != 0)
        return i;
    auto mot = [&](std::size_t p) {
        std::uint32_t v = 0;
        // PNG numbers have their highest byte first: 00 00 04 B0 gives 4 * 256 + 176 = 1200.
        // Without the cast, B0 could be a negative char and its sign extension would set all the
        // upper bits.
        for (std::size_t k = 0; k < 4; ++k)
            v = v << 8 | static_cast<unsigned char>(octets[p + k]);
        return v;
    };
    i.png = true;
    i.largeur = mot(16);
    i.hauteur = mot(20);
    return i;
}

// The answers are the method, the time step, the space step, then the final time for method 2 or
// DIMENSION for method 1. Here 1 / 0.05 = 20 and 0.3 / 0.01 = 30.
const char* const reponsesNumeriques = "2 0.01 0.05 0.3\n"; // 20 x 30 intervals
const char* const reponsesAnalytiques = "1 0.01 0.05 21\n"; // 20 x 21 points

void verifierImage(const fs::path& chemin, std::uint32_t largeur, std::uint32_t hauteur)
{
    // A failed ASSERT leaves only this function; the calling test goes on with its remaining
    // checks.
    ASSERT_TRUE(fs::exists(chemin)) << chemin;
    const Image i = lireImage(chemin);
    EXPECT_TRUE(i.png) << chemin;
    EXPECT_EQ(i.largeur, largeur) << chemin;
    EXPECT_EQ(i.hauteur, hauteur) << chemin;
    // A picture with two drawn panels, not an empty canvas.
    EXPECT_GT(i.taille, 20000u) << chemin;
}

TEST(Trace, UneTable)
{
    // The first element names std::tuple to fix the type of the list; the second can then be a
    // plain braced list.
    for (const auto& [reponses, nom, image] : {std::tuple{reponsesNumeriques, "numerique.dat", "numerique.png"},
                                               {reponsesAnalytiques, "analytique.dat", "analytique.png"}}) {
        Dossier d;
        const std::string contenu = tableEcrite(reponses, nom);
        ecrireFichier(d / nom, contenu);
        const auto r = tracer(d, {nom});
        EXPECT_EQ(r.statut, 0) << r.erreurs;
        EXPECT_EQ(r.sortie, std::string("Image creee : ") + image + "\n");
        EXPECT_EQ(r.erreurs, "");
        verifierImage(d / image, 1200, 500);
        // The table is read, never changed.
        EXPECT_EQ(lireFichier(d / nom), contenu);
    }
}

TEST(Trace, Comparaison)
{
    Dossier d;
    fs::create_directory(d / "tables");
    ecrireFichier(d / "tables" / "analytique.dat", tableEcrite(reponsesAnalytiques, "analytique.dat"));
    ecrireFichier(d / "numerique.dat", tableEcrite(reponsesNumeriques, "numerique.dat"));
    // The tables lie in different folders to show where the default image goes: beside the first
    // one, under the fixed name comparaison.png.
    const auto r = tracer(d, {"tables/analytique.dat", "numerique.dat"});
    EXPECT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "Image creee : tables/comparaison.png\n");
    verifierImage(d / "tables" / "comparaison.png", 1500, 500);

    // No point in common (other steps): still the two maps.
    ecrireFichier(d / "autre.dat", tableEcrite("2 0.013 0.07 0.3\n", "numerique.dat"));
    // With -o the given name replaces comparaison.png.
    const auto autre = tracer(d, {"-o", "sans-commun.png", "numerique.dat", "autre.dat"});
    EXPECT_EQ(autre.statut, 0) << autre.erreurs;
    verifierImage(d / "sans-commun.png", 1500, 500);
}

// A name with blanks, quotes and shell syntax is only a name.
TEST(Trace, NomsHostiles)
{
    Dossier d;
    const std::string contenu = tableEcrite(reponsesNumeriques, "numerique.dat");
    // Each name would betray a missing quote in its own way: commands to run, an option, a pattern
    // matching files, a backslash sequence and a variable.
    for (const std::string nom : {"a b;$(touch pirate)'\"x`touch pirate`.dat", "-n.dat", "*.dat", "t\\n $HOME &.dat"}) {
        // The leading ./ keeps -n.dat from being taken for an option.
        const std::string chemin = "./" + nom;
        ecrireFichier(d / nom, contenu);
        const auto r = tracer(d, {chemin});
        EXPECT_EQ(r.statut, 0) << nom << "\n" << r.erreurs;
        // The last four characters, .dat, give way to .png: -n.dat becomes -n.png.
        const std::string image = nom.substr(0, nom.size() - 4) + ".png";
        EXPECT_EQ(r.sortie, "Image creee : ./" + image + "\n") << nom;
        verifierImage(d / image, 1200, 500);
        // Either touch in the first name would create this file if a shell ever ran it.
        EXPECT_FALSE(fs::exists(d / "pirate")) << nom;
        fs::remove(d / nom);
        fs::remove(d / image);
        // Once table and image are removed, anything left would be a working file the script
        // forgot. The next name also starts from an empty folder.
        EXPECT_TRUE(fs::is_empty(d.chemin())) << nom;
    }
}

TEST(Trace, TablesRefusees)
{
    // The smallest grid accepted, 2 x 2: x is 0 and 0.5, t is 0 and 0.1, with t varying fastest.
    const std::string grille = "0\t0\t0 \n\n0\t0.1\t0 \n\n0.5\t0\t-0.2 \n\n0.5\t0.1\t-0.07 \n\n";
    const struct {
        const char* contenu; // nullptr: no file at all
        const char* message; // what follows "plot.sh : "
    } cas[] = {
        {nullptr, "table introuvable : t.dat"},
        {"", "t.dat n'est pas une table de resultats : table vide."},
        {"\n\n  \n", "t.dat n'est pas une table de resultats : table vide."},
        {"Quelle dimension desirez-vous ?\n", "t.dat n'est pas une table de resultats : ligne 1 : trois nombres x, t, U attendus, 4 champs lus."},
        {"0\t0 \n\n", "t.dat n'est pas une table de resultats : ligne 1 : trois nombres x, t, U attendus, 2 champs lus."},
        {"0\t0\tzero \n\n", "t.dat n'est pas une table de resultats : ligne 1 : \"zero\" n'est pas un nombre."},
        {"0\t0\t0,5 \n\n", "t.dat n'est pas une table de resultats : ligne 1 : \"0,5\" n'est pas un nombre."},
        {"0\t0\t0 \n\n0\t1\t-nan \n\n", "t.dat n'est pas une table de resultats : ligne 3 : valeur non finie -nan, rien a tracer."},
        {"0\t0\t0 \n\n0\t1\t0 \n\n1\t0\tinf \n\n1\t1\t0 \n\n", "t.dat n'est pas une table de resultats : ligne 5 : valeur non finie inf, rien a tracer."},
        {"0\t0\t0 \n\n", "t.dat n'est pas une table de resultats : table trop petite pour une image : 1 x 1 points, 2 x 2 au moins."},
        {"0\t0\t0 \n\n0\t1\t0 \n\n", "t.dat n'est pas une table de resultats : table trop petite pour une image : 1 x 2 points, 2 x 2 au moins."},
        {"0\t0\t0 \n\n0\t1\t0 \n\n1\t0\t0 \n\n", "t.dat n'est pas une table de resultats : derniere ligne : pas une grille (1 temps pour x = 1, 2 pour le premier x)."},
        {"0\t0\t0 \n\n0\t1\t0 \n\n1\t0\t0 \n\n1\t2\t0 \n\n", "t.dat n'est pas une table de resultats : ligne 7 : pas une grille (t = 2 pour x = 1, attendu 1)."},
        {"0\t0\t0 \n\n0\t1\t0 \n\n1\t0\t0 \n\n1\t1\t0 \n\n1\t2\t0 \n\n", "t.dat n'est pas une table de resultats : ligne 9 : pas une grille (t = 2 pour x = 1, attendu la fin des temps)."},
        {"0\t0\t0 \n\n0\t1\t0 \n\n1\t0\t0 \n\n1\t1\t0 \n\n0\t0\t0 \n\n0\t1\t0 \n\n", "t.dat n'est pas une table de resultats : ligne 9 : x = 0 revient apres d'autres valeurs."},
    };
    for (const auto& c : cas) {
        Dossier d;
        if (c.contenu != nullptr)
            ecrireFichier(d / "t.dat", c.contenu);
        const auto r = tracer(d, {"t.dat"});
        EXPECT_EQ(r.statut, 1) << c.message;
        EXPECT_EQ(r.sortie, "");
        // The whole text is compared, so a single extra line from gnuplot would fail the test.
        EXPECT_EQ(r.erreurs, std::string("plot.sh : ") + c.message + "\n");
        EXPECT_FALSE(fs::exists(d / "t.png")) << c.message;
    }
    // The same grid, well formed, is drawn; a directory is refused.
    Dossier d;
    ecrireFichier(d / "t.dat", grille);
    EXPECT_EQ(tracer(d, {"t.dat"}).statut, 0);
    // The .dat ending makes the name look like a table, so the refusal must come from what the
    // entry is.
    fs::create_directory(d / "dossier.dat");
    const auto r = tracer(d, {"dossier.dat"});
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreurs, "plot.sh : table illisible (pas un fichier lisible) : dossier.dat\n");
    // In a comparison, the faulty table is named.
    ecrireFichier(d / "vide.dat", "");
    // The sound table comes first, so the message has to name the second one, and the first must
    // not have led to an image.
    const auto c = tracer(d, {"t.dat", "vide.dat"});
    EXPECT_EQ(c.statut, 1);
    EXPECT_EQ(c.erreurs, "plot.sh : vide.dat n'est pas une table de resultats : table vide.\n");
    EXPECT_FALSE(fs::exists(d / "comparaison.png"));
}

TEST(Trace, LigneDeCommande)
{
    Dossier d;
    // None of these tables exists, yet the status is 2 and not the 1 of a missing table: the
    // arguments are judged before any file is looked for.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{}, {"a.dat", "b.dat", "c.dat"}, {"-o"}, {"-x", "a.dat"}, {"-o", "i.png"}}) {
        const auto r = tracer(d, arguments);
        EXPECT_EQ(r.statut, 2) << arguments.size();
        EXPECT_EQ(r.sortie, "");
        // rfind from position 0 can match only at the start, so this checks the first line and
        // lets more help text follow.
        EXPECT_EQ(r.erreurs.rfind("Usage : plot.sh [-o IMAGE] TABLE [TABLE2]\n", 0), 0u) << r.erreurs;
    }
    // Help that was asked for goes to standard output with status 0, unlike the same text after a
    // mistake.
    const auto aide = tracer(d, {"--help"});
    EXPECT_EQ(aide.statut, 0);
    EXPECT_EQ(aide.sortie.rfind("Usage : plot.sh [-o IMAGE] TABLE [TABLE2]\n", 0), 0u);
    // Checked after all the runs, so that none of them, -o i.png included, may leave a file.
    EXPECT_TRUE(fs::is_empty(d.chemin()));
}

} // namespace

// The command line: --help, --version, and every other argument refused;
// what the programs of the project write alike there.

#include "conventions_attendues.h"
#include "support/programme.h"

#include "plateforme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool contient(const std::string& texte, std::string_view morceau)
{
    return texte.find(morceau) != std::string::npos;
}

// --help and --version write on standard output only, read nothing, and
// leave the directory as it was, whatever the input holds.
TEST(LigneDeCommande, AideEtVersion)
{
    for (const char* entree : {"", "2 0.01 0.25 1\n"}) {
        Dossier d;
        const auto aide = executer(d, entree, {"--help"});
        EXPECT_EQ(aide.statut, 0);
        EXPECT_EQ(aide.erreurs, "");
        EXPECT_EQ(aide.sortie.rfind(enModeTexte("Usage : resolution [OPTION]...\n"
                                                "        resolution --help | --version\n"),
                                    0),
                  0u)
            << aide.sortie;
        EXPECT_EQ(aide.sortie.back(), '\n');
        for (const char* morceau : {"interactif", "echo '2 0.01 0.25 1' | resolution", "resolution < reponses.txt",
                                    "analytique.dat", "numerique.dat", "--version", "m\xE9thode", "--methode N",
                                    "--pas-temps V", "--pas-espace V", "--dimension N", "--temps-final V",
                                    "-o, --sortie NOM", "--film"})
            EXPECT_TRUE(contient(aide.sortie, morceau)) << morceau;
        // Not the dialogue: no banner, no prompt.
        EXPECT_FALSE(contient(aide.sortie, "Auteurs"));

        ASSERT_GE(aide.sortie.size(), attendu::finAide.size());
        EXPECT_EQ(aide.sortie.substr(aide.sortie.size() - attendu::finAide.size()), attendu::finAide);

        const auto version = executer(d, entree, {"--version"});
        EXPECT_EQ(version.statut, 0);
        EXPECT_EQ(version.sortie, attendu::version("resolution"));
        EXPECT_EQ(version.erreurs, "");
        EXPECT_TRUE(fs::is_empty(d.chemin()));
    }
}

// Any other command line: a line naming the first argument that is wrong,
// then the line that points to --help, on standard error; nothing on
// standard output, status 2, no file. --help and --version take no
// argument: whatever follows them is one too many. (The options of the
// answers: test_options.cpp.)
TEST(LigneDeCommande, ArgumentsRefuses)
{
    Dossier d;
    const std::string inconnue = "option inconnue : ";
    const std::string enTrop = "argument en trop : ";
    const struct {
        std::vector<std::string> arguments;
        std::string ligne;
    } cas[] = {
        {{"-h"}, inconnue + "-h"},
        {{"--aide"}, inconnue + "--aide"},
        {{"--HELP"}, inconnue + "--HELP"},
        {{"---methode", "2"}, inconnue + "---methode"},
        {{"--=2"}, inconnue + "--=2"},
        {{"-ofoo", "-x"}, inconnue + "-x"},
        {{"--help", "--version"}, enTrop + "--version"},
        {{"--version", "x"}, enTrop + "x"},
        {{"--help", "extra"}, enTrop + "extra"},
        {{"--help", "extra", "autre"}, enTrop + "extra"},
        {{"--he", "extra"}, enTrop + "extra"},
        {{"extra", "--help"}, enTrop + "extra"},
        {{"--methode", "2", "--vers"}, enTrop + "--vers"},
        {{"--help="}, "l'option --help ne prend pas de valeur."},
        {{"--vers=1"}, "l'option --version ne prend pas de valeur."},
        {{"analytique.dat"}, enTrop + "analytique.dat"},
        {{""}, enTrop},
        {{"-"}, enTrop + "-"},
        {{"--", "--help"}, enTrop + "--help"},
        {{"-", "--"}, enTrop + "-"},
        {{"1"}, enTrop + "1"},
        {{"caf\xC3\xA9 ; rm -rf *"}, enTrop + "caf\xC3\xA9 ; rm -rf *"},
        {{"--version", "caf\xC3\xA9"}, enTrop + "caf\xC3\xA9"},
        // A prefix of several options' names, whose value is not read.
        {{"--p", "0.1"}, "option ambigu\xEB : --p (--pas-temps, --pas-espace ou --precision)"},
        {{"--pas=0.1"}, "option ambigu\xEB : --pas=0.1 (--pas-temps ou --pas-espace)"},
        {{"--methode", "2", "--pas-", "0.1"}, "option ambigu\xEB : --pas- (--pas-temps ou --pas-espace)"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.ligne);
        const auto r = executer(d, "1 0.1 0.5 3\n", c.arguments);
        EXPECT_EQ(r.statut, 2);
        EXPECT_EQ(r.sortie, "");
        EXPECT_EQ(r.erreurs, attendu::ligneCommandeRefusee("resolution", c.ligne));
        EXPECT_TRUE(fs::is_empty(d.chemin()));
    }
}

#if RESOLUTION_LINUX
// The usage that cannot be written is a failure like any other (/dev/full:
// Linux only).
TEST(LigneDeCommande, SortieImpossible)
{
    Dossier d;
    for (const char* option : {"--help", "--version"}) {
        const auto r = executerCommande(d, "", commandeProgramme() + " " + option, ">/dev/full");
        EXPECT_EQ(r.statut, 1) << option;
        EXPECT_EQ(r.erreurs, "resolution : impossible d'\xE9" "crire sur la sortie standard.\n") << option;
    }
}

#endif

#if RESOLUTION_POSIX
// The help, the usage and the messages are in the encoding of the locale
// whatever the stream, here a pipe; the dialogue on a pipe keeps its Latin-1
// bytes. The user's own bytes in a message are never converted.
TEST(LigneDeCommande, MessagesSelonLaLocale)
{
    Dossier d;
    const auto lancer = [&](const std::string& locale, const std::string& arguments, std::string_view entree) {
        return executerCommande(d, entree, locale + " " + commandeProgramme() + arguments);
    };
    const auto aideLatin1 = lancer("LC_ALL=C", " --help", "");
    ASSERT_EQ(aideLatin1.statut, 0);
    EXPECT_TRUE(contient(aideLatin1.sortie, "R\xE9sout Ut = Uxx + Ux sur [0, 1], de profil initial exp(-0.5x)\xB7x\xB7(x-1)"));
    const auto dialogueLatin1 = lancer("LC_ALL=C", "", "2 0.01 0 1\n");
    const std::string refus = "resolution : le pas d'espace doit \xEAtre un nombre strictement positif. R\xE9ponse lue : \"0\".\n";
    ASSERT_EQ(dialogueLatin1.erreurs, refus);

    const struct {
        const char* locale;
        bool utf8;
    } cas[] = {
        {"LC_ALL=C.UTF-8", true}, {"LC_ALL= LC_CTYPE=C.UTF-8", true}, {"LC_ALL= LANG=C.UTF-8", true},
        {"LC_ALL= LANG=C.UTF-8 LC_CTYPE=C", false}, {"LC_ALL=POSIX", false}, {"LC_ALL=C", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.locale);
        const auto selon = [&](const std::string& latin1) { return c.utf8 ? enUtf8(latin1) : latin1; };
        const auto aide = lancer(c.locale, " --help", "");
        EXPECT_EQ(aide.statut, 0);
        EXPECT_EQ(aide.sortie, selon(aideLatin1.sortie));
        if (c.utf8) {
            EXPECT_TRUE(contient(aide.sortie, "R\xC3\xA9sout Ut = Uxx + Ux sur [0, 1], de profil initial exp(-0.5x)\xC2\xB7x\xC2\xB7(x-1)"));
        }

        const auto mauvais = lancer(c.locale, " --help 'caf\xC3\xA9'", "");
        EXPECT_EQ(mauvais.statut, 2);
        EXPECT_EQ(mauvais.erreurs, "resolution : argument en trop : caf\xC3\xA9\n" +
                                       selon("Essayez \xAB resolution --help \xBB pour plus d'informations.\n"));

        const auto r = lancer(c.locale, "", "2 0.01 0 1\n");
        EXPECT_EQ(r.statut, 1);
        EXPECT_EQ(r.sortie, dialogueLatin1.sortie);
        EXPECT_EQ(r.erreurs, selon(refus));

        // A UTF-8 answer quoted: its bytes as typed, but for a Latin-1
        // message the C1 byte 0x82 of the euro sign, and a cut that a UTF-8
        // message never makes inside a sequence.
        const auto euro = lancer(c.locale, "", "2 0.01 0.25 \xE2\x82\xAC\n");
        EXPECT_EQ(euro.erreurs, selon("resolution : valeur illisible pour T : un nombre est attendu, l'entr\xE9" "e donne ") +
                                    (c.utf8 ? "\"\xE2\x82\xAC\"." : "\"\xE2?\xAC\".") + "\n");
        const auto coupe = lancer(c.locale, "", "2 0.01 0.25 x" + std::string(22, 'a') + "\xC3\xA9\n");
        EXPECT_EQ(coupe.erreurs, selon("resolution : valeur illisible pour T : un nombre est attendu, l'entr\xE9" "e donne ") +
                                     "\"x" + std::string(22, 'a') + (c.utf8 ? "" : "\xC3") + "...\".\n");
    }
}
#endif

// What every program of the project writes alike: --version the same lines
// of copyright, licence and warranty after its name; --help ending with
// where to report problems and the home page, as configured; a wrong
// command line told in one line that begins with the program's name, then
// the line that points to --help, status 2, nothing on standard output.
TEST(LigneDeCommande, ConventionsDesProgrammes)
{
    const struct {
        const char* nom;
        std::string commande; // shell text, or empty to run executable
        const char* executable;
        std::vector<std::string> mauvaise;
        std::string faute;
    } programmes[] = {
        {"resolution", "", RESOLUTION_EXE, {"--methode", "2", "--bogus"}, "option inconnue : --bogus"},
        {"resolution-compare", "", RESOLUTION_COMPARE_EXE, {"a.dat", "--bogus"}, "option inconnue : --bogus"},
        {"resolution-convergence", "", RESOLUTION_CONVERGENCE_EXE, {"--niveaux", "2", "--bogus"},
         "option inconnue : --bogus"},
        {"resolution-plot", "", RESOLUTION_PLOT_EXE, {"--bogus", "a.dat"}, "option inconnue : --bogus"},
    };
    for (const auto& p : programmes) {
        SCOPED_TRACE(p.nom);
        Dossier d;
        const auto lancer = [&](const std::vector<std::string>& arguments) {
#if RESOLUTION_POSIX
            if (!p.commande.empty()) {
                std::string commande = p.commande;
                for (const auto& a : arguments)
                    commande += ' ' + cite(a);
                return executerCommande(d, "", commande);
            }
#endif
            return executer(d, "", arguments, p.executable);
        };
        const auto version = lancer({"--version"});
        EXPECT_EQ(version.statut, 0);
        EXPECT_EQ(version.sortie, attendu::version(p.nom));
        EXPECT_EQ(version.erreurs, "");

        const auto aide = lancer({"--help"});
        EXPECT_EQ(aide.statut, 0);
        EXPECT_EQ(aide.erreurs, "");
        EXPECT_EQ(aide.sortie.rfind(enModeTexte("Usage : " + std::string(p.nom) + " "), 0), 0u) << aide.sortie;
        ASSERT_GE(aide.sortie.size(), attendu::finAide.size());
        EXPECT_EQ(aide.sortie.substr(aide.sortie.size() - attendu::finAide.size()), attendu::finAide);

        const auto mauvaise = lancer(p.mauvaise);
        EXPECT_EQ(mauvaise.statut, 2);
        EXPECT_EQ(mauvaise.sortie, "");
        EXPECT_EQ(mauvaise.erreurs, attendu::ligneCommandeRefusee(p.nom, p.faute));
        EXPECT_TRUE(fs::is_empty(d.chemin()));
    }
}

} // namespace

// The command line: --help, --version, and every other argument refused.

#include "support/programme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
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
        EXPECT_EQ(aide.sortie.rfind(enModeTexte("Usage : resolution [--help | --version]\n"), 0), 0u) << aide.sortie;
        EXPECT_EQ(aide.sortie.back(), '\n');
        for (const char* morceau : {"interactif", "echo '2 0.01 0.25 1' | resolution", "resolution < reponses.txt",
                                    "analytique.dat", "numerique.dat", "--version", "m\xE9thode"})
            EXPECT_TRUE(contient(aide.sortie, morceau)) << morceau;
        // Not the dialogue: no banner, no prompt.
        EXPECT_FALSE(contient(aide.sortie, "Auteurs"));

        const auto version = executer(d, entree, {"--version"});
        EXPECT_EQ(version.statut, 0);
        EXPECT_EQ(version.sortie, enModeTexte(std::string("resolution ") + RESOLUTION_VERSION_ATTENDUE + "\n"));
        EXPECT_EQ(version.erreurs, "");
        EXPECT_TRUE(fs::is_empty(d.chemin()));
    }
}

// Any other command line: the usage on standard error after a line naming
// the first argument, nothing on standard output, status 2, no file.
TEST(LigneDeCommande, ArgumentsRefuses)
{
    Dossier d;
    const std::string usage = executer(d, "", {"--help"}).sortie;
    const std::vector<std::vector<std::string>> cas = {
        {"-h"}, {"--aide"}, {"--HELP"}, {"--help", "--version"}, {"--version", "x"}, {"--help="},
        {"analytique.dat"}, {""}, {"-"}, {"--"}, {"1"}, {"caf\xC3\xA9 ; rm -rf *"},
    };
    for (const auto& arguments : cas) {
        const auto r = executer(d, "1 0.1 0.5 3\n", arguments);
        EXPECT_EQ(r.statut, 2) << arguments[0];
        EXPECT_EQ(r.sortie, "") << arguments[0];
        EXPECT_EQ(r.erreurs, enModeTexte("Erreur : argument inconnu : " + arguments[0] + "\n") + usage) << arguments[0];
        EXPECT_TRUE(fs::is_empty(d.chemin())) << arguments[0];
    }
}

#ifndef _WIN32
// The usage that cannot be written is a failure like any other (/dev/full:
// POSIX only).
TEST(LigneDeCommande, SortieImpossible)
{
    Dossier d;
    for (const char* option : {"--help", "--version"}) {
        const auto r = executerCommande(d, "", commandeProgramme() + " " + option, ">/dev/full");
        EXPECT_EQ(r.statut, 1) << option;
        EXPECT_EQ(r.erreurs, "Erreur : impossible d'\xE9" "crire sur la sortie standard.\n") << option;
    }
}
#endif

} // namespace

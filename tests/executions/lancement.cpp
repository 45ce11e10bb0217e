/*
 * Runs the program once in a fresh scratch directory, then reads back whichever tables exist
 * there, newly written or left over.
 */
#include "lancement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

Resultat lancer(std::string_view entree, bool preRemplir)
{
    Resultat r;
    const Dossier& d = *r.dossier;
    if (preRemplir)
        placerAnciennesTables(d);
    r.e = executer(d, entree);
    // Whatever the run did, it leaves no file of its own behind.
    EXPECT_EQ(fichiersCaches(d.chemin()), std::vector<std::string>{}) << entree;
    // The flag tells an absent table from an empty one, since both leave the text empty.
    if ((r.analytique = fs::exists(d / "analytique.dat")))
        r.tableAnalytique = lireFichier(d / "analytique.dat");
    if ((r.numerique = fs::exists(d / "numerique.dat")))
        r.tableNumerique = lireFichier(d / "numerique.dat");
    return r;
}

std::string numeriqueDe(const char* entree)
{
    // No old table is placed first, so a run that writes none gives an empty string.
    return lancer(entree, false).tableNumerique;
}

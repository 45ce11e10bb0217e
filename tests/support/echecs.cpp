#include "echecs.h"

#include <gtest/gtest.h>

namespace {

const char* const analytique = "analytique.dat";
const char* const numerique = "numerique.dat";

} // namespace

void placerAnciennesTables(const Dossier& dossier)
{
    ecrireFichier(dossier / analytique, ancienneAnalytique);
    ecrireFichier(dossier / numerique, ancienneNumerique);
}

void verifierAnciennesTables(const Dossier& dossier, std::string_view ecrite)
{
    for (const auto& [nom, ancienne] : {std::pair{analytique, &ancienneAnalytique}, {numerique, &ancienneNumerique}}) {
        if (ecrite == nom)
            continue;
        // A table removed fails here rather than throwing from the read.
        if (!std::filesystem::exists(dossier / nom)) {
            ADD_FAILURE() << nom << " removed";
            continue;
        }
        EXPECT_EQ(lireFichier(dossier / nom), *ancienne) << nom;
    }
    EXPECT_EQ(fichiersCaches(dossier.chemin()), std::vector<std::string>{});
}

void verifierEchec(const Execution& r, std::string_view message)
{
    EXPECT_EQ(r.statut, 1);
    EXPECT_EQ(r.erreurs.rfind("resolution : ", 0), 0u) << r.erreurs;
    EXPECT_NE(r.erreurs.find(message), std::string::npos) << r.erreurs;
    EXPECT_EQ(r.erreurs.find('\n'), r.erreurs.size() - 1) << r.erreurs;
    EXPECT_EQ(r.sortie.find("Resultat cree"), std::string::npos) << r.sortie;
}

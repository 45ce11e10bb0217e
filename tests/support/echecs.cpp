/*
 * Plants two tables of known content before a run and afterwards compares the directory and the
 * captured output with what a failure may leave. Mismatches are recorded as gtest failures here,
 * so the calling test carries on.
 */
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
        // The default empty name matches neither table, so both are then compared.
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

void verifierEchec(const Execution& r, std::string_view message, std::string_view avertissements)
{
    EXPECT_EQ(r.statut, 1);
    // Fatal, as the substr below throws when erreurs is shorter than avertissements.
    ASSERT_EQ(r.erreurs.substr(0, avertissements.size()), avertissements) << r.erreurs;
    const std::string ligne = r.erreurs.substr(avertissements.size());
    EXPECT_EQ(ligne.rfind("resolution : ", 0), 0u) << r.erreurs;
    EXPECT_EQ(ligne.rfind("resolution : attention : ", 0), std::string::npos) << r.erreurs;
    EXPECT_NE(ligne.find(message), std::string::npos) << r.erreurs;
    // The first line feed is also the last character, so exactly one line follows the warnings.
    EXPECT_EQ(ligne.find('\n'), ligne.size() - 1) << r.erreurs;
    EXPECT_EQ(r.sortie.find("Resultat cree"), std::string::npos) << r.sortie;
}

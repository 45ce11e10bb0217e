// The table file as the platform stores it: a record written in text mode,
// the platform's line end after the blank and again for the empty line.

#include "enregistrement.h"
#include "plateforme.h"
#include "table.h"

#include "support/fichiers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>

namespace {

TEST(TableTexte, OctetsDUnEnregistrement)
{
#if RESOLUTION_WINDOWS
    const unsigned char attendu[] = {0x30, 0x2E, 0x32, 0x35, 0x09, 0x30, 0x2E, 0x30, 0x31, 0x09,
                                     0x2D, 0x30, 0x2E, 0x35, 0x20, 0x0D, 0x0A, 0x0D, 0x0A};
#else
    const unsigned char attendu[] = {0x30, 0x2E, 0x32, 0x35, 0x09, 0x30, 0x2E, 0x30, 0x31,
                                     0x09, 0x2D, 0x30, 0x2E, 0x35, 0x20, 0x0A, 0x0A};
#endif
    Dossier d;
    const std::filesystem::path chemin = d / "table.dat";
    {
        TableResultat table(chemin.string());
        char texte[tailleMaxEnregistrement];
        table.ecrireTexte(std::string_view(texte, static_cast<std::size_t>(ecrireEnregistrement(texte, 0.25, 0.01, -0.5) - texte)));
        table.terminer();
    }
    const std::string octets = lireFichier(chemin);
    EXPECT_EQ(octets, std::string(std::begin(attendu), std::end(attendu)));
}

} // namespace

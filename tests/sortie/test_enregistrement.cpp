// The texts of the grid's coordinates: kept once for the whole table or
// formatted on demand, the same bytes as the number text of each point.

#include "enregistrement.h"
#include "format.h"
#include "precision.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TablesRapides, TextesDesCoordonnees)
{
    for (double pas : {0.1, 0.001, -0.25, 0.0, 1e308, 7.33}) {
        const TextesGrille gardes(50, pas);
        const TextesGrille aLaDemande(50, pas, 0);
        for (std::size_t i = 0; i < 50; ++i) {
            char a[tailleMaxReel], b[tailleMaxReel], c[tailleMaxReel];
            const std::string attendu(c, formaterReel(c, pointGrille(i, pas)));
            EXPECT_EQ(std::string(a, gardes.ecrire(a, i)), attendu) << pas << " x " << i;
            EXPECT_EQ(std::string(b, aLaDemande.ecrire(b, i)), attendu) << pas << " x " << i;
        }
    }
}

} // namespace

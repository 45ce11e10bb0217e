// The domains and the grids as every front end tells of them: each broken
// rule in the catalogue's words, byte for byte, and the warnings of a grid
// that stops short, its numbers as the table writes them.

#include "domaines.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

TEST(Domaines, MessageDeChaqueRegle)
{
    const struct {
        Faute faute;
        const char* message;
    } cas[] = {
        {{Regle::pasTNonPositif, {Donnee::pasT}}, "le pas de temps doit \xEAtre un nombre strictement positif."},
        {{Regle::pasXNonPositif, {Donnee::pasX}}, "le pas d'espace doit \xEAtre un nombre strictement positif."},
        {{Regle::pasXTropPetit, {Donnee::pasX}, INT_MAX},
         "le pas d'espace est trop petit : le nombre d'intervalles d\xE9passe 2147483647."},
        {{Regle::pasXTropGrand, {Donnee::pasX}, 2, 0.5},
         "le pas d'espace doit donner au moins 2 intervalles : il doit \xEAtre au plus 0.5."},
        // The bound as the shortest text that reads back.
        {{Regle::pasXTropGrand, {Donnee::pasX}, 2, 0.1 / 2},
         "le pas d'espace doit donner au moins 2 intervalles : il doit \xEAtre au plus 0.05."},
        {{Regle::TNegatif, {Donnee::T}}, "T doit \xEAtre un nombre positif ou nul."},
        {{Regle::pasTTropPetit, {Donnee::pasT, Donnee::T}, INT_MAX},
         "le pas de temps est trop petit pour ce T : le nombre de pas d\xE9passe 2147483647."},
        {{Regle::dimensionTropPetite, {Donnee::dimension}, 1},
         "la dimension doit \xEAtre un nombre entier au moins \xE9gal \xE0 1."},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(texteFaute(c.faute), c.message);
        const HorsDomaine h(c.faute);
        EXPECT_STREQ(h.what(), c.message);
        EXPECT_EQ(h.donnees, c.faute.donnees);
    }
}

// The checks throw the first rule broken, worded, with its answers.
TEST(Domaines, VerificationsEtGrilleVerifiee)
{
    try {
        verifierNumerique(0.25, 1e-9, 10, longueurDomaine);
        ADD_FAILURE() << "10 / 1e-9 steps accepted";
    } catch (const HorsDomaine& h) {
        EXPECT_STREQ(h.what(), "le pas de temps est trop petit pour ce T : le nombre de pas d\xE9passe 2147483647.");
        EXPECT_EQ(h.donnees, (std::vector<Donnee>{Donnee::pasT, Donnee::T}));
    }
    EXPECT_THROW(verifierAnalytique(0), HorsDomaine);
    EXPECT_NO_THROW(verifierAnalytique(1));
    EXPECT_THROW(maillageSchemaVerifie(0.75, 0.01, longueurDomaine, 1), HorsDomaine);
    const Maillage g = maillageSchemaVerifie(0.25, 0.01, longueurDomaine, 1);
    EXPECT_EQ(g.n(), 4);
    EXPECT_EQ(g.m(), 99);
}

using Lignes = std::vector<std::string>;

// A grid that stops short: one sentence an axis, the numbers as a table of
// that many digits writes them; nothing where the last node is written as
// the end (a quotient a little above a whole number), nor for counts given.
TEST(Domaines, AvertissementsDUneGrilleCourte)
{
    const std::string espace = "le pas d'espace 0.1 donne 9 intervalles : la derni\xE8re abscisse de la table est "
                               "x = 0.9, et non 1 ; U y est tenu \xE0 0.";
    const std::string temps =
        "le pas de temps 0.01 donne 99 pas : le dernier instant de la table est t = 0.99, et non T = 1.";
    EXPECT_EQ(avertissementsGrille(maillageSchema(0.1, 0.01, longueurDomaine, 1)), (Lignes{espace, temps}));
    EXPECT_EQ(avertissementsGrille(maillageSchema(0.25, 0.01, longueurDomaine, 1)), Lignes{temps});
    EXPECT_EQ(avertissementsGrille(maillageSchema(0.1, 0.25, longueurDomaine, 1)), Lignes{espace});
    EXPECT_EQ(avertissementsGrille(maillageSchema(0.25, 0.25, longueurDomaine, 1)), Lignes{});
    // Seventeen digits write the step as it is.
    EXPECT_EQ(avertissementsGrille(maillageSchema(0.25, 0.1, longueurDomaine, 0.3), 17),
              Lignes{"le pas de temps 0.10000000000000001 donne 2 pas : le dernier instant de la table est "
                     "t = 0.20000000000000001, et non T = 0.29999999999999999."});
    // A quotient a little above 3: the last nodes 0.99999999999 and
    // 2.99999999997 are not the ends, but six digits write them as the
    // ends; seventeen tell them apart.
    const Maillage dessus = maillageSchema(0.33333333333, 0.99999999999, longueurDomaine, 3);
    EXPECT_TRUE(dessus.x.courte());
    EXPECT_TRUE(dessus.t.courte());
    EXPECT_EQ(avertissementsGrille(dessus), Lignes{});
    EXPECT_EQ(avertissementsGrille(dessus, 17).size(), 2u);
    EXPECT_EQ(avertissementsGrille(maillageSchemaDonne(0.1, 0.01, 9, 99)), Lignes{});
    // The same steps on the grid that ends at 1 and T: nothing; a step that
    // does not divide its end, the one taken in its place.
    EXPECT_EQ(avertissementsGrille(maillageSchema(0.1, 0.01, longueurDomaine, 1, Comptage::plusProche)), Lignes{});
    EXPECT_EQ(avertissementsGrille(maillageSchema(0.4, 0.25, longueurDomaine, 0.6, Comptage::plusProche)),
              (Lignes{"le pas d'espace 0.4 ne divise pas 1 : le pas 0.5 (2 intervalles) est pris \xE0 sa place.",
                      "le pas de temps 0.25 ne divise pas T = 0.6 : le pas 0.3 (2 pas) est pris \xE0 sa place."}));
}

// The series' abscissas, DIMENSION - 1 of them from 0 by pasX: a sentence
// when the last one, as the table writes it, is beyond 1 or short of it.
TEST(Domaines, AvertissementsDesAbscissesDeLaSerie)
{
    const struct {
        double pasX;
        int dimension, chiffres;
        std::string attendu;
    } cas[] = {
        {0.1, 50, 6, "la s\xE9rie de dimension 50 au pas d'espace 0.1 a pour derni\xE8re abscisse x = 4.8 : la table "
                     "d\xE9passe x = 1."},
        {0.02, 10, 6, "la s\xE9rie de dimension 10 au pas d'espace 0.02 a pour derni\xE8re abscisse x = 0.16 : la "
                      "table s'arr\xEAte avant x = 1."},
        {0.02, 52, 6, ""},   // 50 x 0.02 = 1
        {0.1, 12, 17, ""},   // 10 x 0.1 rounds to 1 exactly
        {0.125, 13, 1, ""},  // 1.375 is written 1 with one digit
        {0.125, 13, 2, "la s\xE9rie de dimension 13 au pas d'espace 0.12 a pour derni\xE8re abscisse x = 1.4 : la "
                       "table d\xE9passe x = 1."},
        {0.5, 1, 6, ""},     // no abscissa at all
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.pasX << " " << c.dimension << " " << c.chiffres);
        const Lignes lignes =
            avertissementsAbscissesSerie(maillageSerie(c.pasX, 0.01, c.dimension), longueurDomaine, c.chiffres);
        EXPECT_EQ(lignes, c.attendu.empty() ? Lignes{} : Lignes{c.attendu});
    }
}

// A weight below 1/2 past its bound of r = pasT / pasX^2: one sentence,
// theta, r and the bound as the shortest texts that read back as them;
// nothing at the bound or under it, from 1/2 on, nor when the start's
// half-steps (implicit Euler) take every step.
TEST(Domaines, AvertissementDUnSchemaInstable)
{
    const auto ligne = [](std::string_view theta, std::string_view r, std::string_view borne) {
        return "le sch\xE9ma de poids theta = " + std::string(theta) + " est instable pour r = pasT / pasX\xB2 = " +
               std::string(r) + ", au-del\xE0 de " + std::string(borne) + " : ses valeurs peuvent cro\xEEtre sans borne.";
    };
    const struct {
        double theta;
        int demarrage;
        double pasX, pasT, T;
        std::string attendu;
    } cas[] = {
        {0, 0, 0.25, 0.03125, 1, ""},               // r = 1/2, the bound itself
        {0, 0, 0.25, 0.0325, 1, ligne("0", "0.52", "0.5")},
        {0.25, 0, 0.25, 0.0625, 1, ""},             // r = 1, the bound of 1/4
        {0.25, 0, 0.25, 0.125, 1, ligne("0.25", "2", "1")},
        {0.5, 0, 0.01, 1, 1, ""},                   // Crank-Nicolson: no bound
        {1, 0, 0.01, 1, 1, ""},
        {0, 4, 0.25, 0.125, 0.25, ""},              // two steps, both of the start
        {0, 2, 0.25, 0.125, 0.25, ligne("0", "2", "0.5")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.theta << " " << c.demarrage << " " << c.pasT);
        Schema s;
        s.theta = c.theta;
        s.demarrage = c.demarrage;
        EXPECT_EQ(avertissementsStabilite(s, maillageSchema(c.pasX, c.pasT, longueurDomaine, c.T)),
                  c.attendu.empty() ? Lignes{} : Lignes{c.attendu});
    }
}

} // namespace

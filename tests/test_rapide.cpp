// The fast paths against the straightforward evaluation, to the bit: the
// series point by point against valeurAnalytique, the scheme level by level
// against AlgoThomas, the tables byte for byte against TableResultat record
// by record, with one thread and several.

#include "enregistrement.h"
#include "precision.h"
#include "ecritures.h"
#include "resolution.h"
#include "table.h"

#include "support/fichiers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One thread shares out nothing, while 7 divides neither 50 nor 60, so equal shares are impossible
// on those grids.
const unsigned filsEssayes[] = {1, 2, 7};

// Comparing this text instead of the numbers lets a NaN match a NaN of the same bits, which ==
// never does, and tells -0 from +0, which == does not.
std::string bits(double v)
{
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%a [%016llx]", v,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
    return tampon;
}

struct CasSerie {
    double pasX, pasT;
    // Sets the number of terms as well as the grid: the sum has dimension - 2 terms, so 3 keeps k
    // = 1 alone and 2 leaves an empty sum.
    int dimension;
    const char* quoi;
};

// Each entry aims at one edge: the smallest sizes, counts that do not fill a group of times, and
// values leaving the finite range. With a space step of -1000, for instance, x = -2000 asks for
// exp(1000), beyond the largest double.
const CasSerie casSerie[] = {
    {0.5, 0.1, 1, "no abscissa"},
    {0.5, 0.1, 2, "no term"},
    {0.5, 0.1, 3, "one term"},
    {0.5, 0.1, 4, "one odd, one even term"},
    {0.25, 0.1, 5, "fewer times than a group"},
    {0.2, 0.05, 6, "a group and a rest"},
    {0.1, 0.02, 11, "odd count of terms"},
    {0.02, 0.01, 50, "the usual grid"},
    {0.0025, 0.001, 60, "small steps"},
    {0.03, 0.5, 40, "damping down to zero"},
    {0.001, 7.33, 12, "odd terms rounding to -0"},
    {0.5, -100, 3, "negative time: infinities and NaN"},
    {0.02, -0.1, 40, "negative time: overflow from some k on"},
    {0.05, -1, 30, "negative time: overflow early"},
    {0.1, -0.001, 20, "negative time, everything finite"},
    {-1000, 0.01, 12, "exp(-x/2) overflows"},
    {-0.5, 0, 9, "negative abscissas, zero time step"},
    {0, 0.1, 9, "zero space step"},
    {0, 0, 7, "both steps zero"},
    {1e308, 0.1, 8, "abscissas overflowing to infinity"},
    {-1e308, -1e308, 8, "everything infinite"},
    {3.0, 1e-300, 10, "large abscissas, tiny times"},
};

TEST(SerieRapide, EgaleAuCalculTermeATerme)
{
    for (const auto& c : casSerie)
        for (unsigned fils : filsEssayes) {
            const FacteursSerie f = preparerSerie(c.pasX, c.pasT, c.dimension, repartirSur(fils));
            // Both buffers outlive the loop on i, so a value left over from the previous line
            // would show up as a difference. U takes one abscissa at all times; sinus is working
            // space for ligneSerie.
            std::vector<double> U(f.points), sinus(f.termes);
            // The last point is left out of the abscissas but not of the times. Written as i + 1 <
            // points, the test cannot wrap around, and a single point gives no turn at all.
            for (std::size_t i = 0; i + 1 < f.points; ++i) {
                ligneSerie(f, i, U.data(), sinus.data());
                const double x = pointGrille(i, c.pasX);
                for (std::size_t j = 0; j < f.points; ++j) {
                    const double attendu = valeurAnalytique(x, pointGrille(j, c.pasT), c.dimension);
                    // ASSERT rather than EXPECT: one wrong factor could spoil thousands of points,
                    // and the first is enough to find it.
                    ASSERT_EQ(bits(U[j]), bits(attendu))
                        << c.quoi << ": DIMENSION " << c.dimension << ", i " << i << ", j " << j << ", " << fils
                        << " threads";
                }
            }
        }
}

// The fixtures hold the cases that an even term can change: a cell that an
// odd term leaves at -0 and the next even term turns into +0, and even terms
// that are NaN (0 times an infinite damping or exponential).
TEST(SerieRapide, LesCasDesTermesPairsSontPresents)
{
    int zerosNegatifs = 0;
    for (std::size_t i = 0; i < 11; ++i)
        for (std::size_t j = 0; j < 12; ++j) {
            // The same grid as the 7.33 entry of casSerie with its DIMENSION of 12: 11 abscissas
            // by 12 times.
            const double x = pointGrille(i, 0.001), t = pointGrille(j, 7.33);
            const double unTerme = valeurAnalytique(x, t, 3);
            const double tous = valeurAnalytique(x, t, 12);
            // Since -0 == 0 is true, only signbit separates the two zeros. Adding +0 to -0 gives
            // +0, so skipping a zero term would change the bits.
            if (unTerme == 0 && std::signbit(unTerme) && tous == 0 && !std::signbit(tous))
                ++zerosNegatifs;
        }
    EXPECT_GT(zerosNegatifs, 0);
    // k = 1 alone is infinite, k = 1 and 2 together NaN.
    EXPECT_TRUE(std::isinf(valeurAnalytique(0.5, -100, 3)));
    EXPECT_TRUE(std::isnan(valeurAnalytique(0.5, -100, 4)));
    // exp(-x/2) is exp(1000) here, which overflows whatever the damping.
    EXPECT_TRUE(std::isinf(valeurAnalytique(-2000, 0.01, 3)));
    EXPECT_TRUE(std::isnan(valeurAnalytique(-2000, 0.01, 4)));
}

// A larger grid, compared on a sample of points: every abscissa, a spread of
// times, so that groups of times and the rest are both exercised.
TEST(SerieRapide, GrandeGrilleParEchantillons)
{
    const int dimension = 401;
    const FacteursSerie f = preparerSerie(0.0025, 0.001, dimension, repartirSur(7));
    std::vector<double> U(f.points), sinus(f.termes);
    // Steps of 7 visit 58 abscissas, from 0 to 399, which keeps the slow point-by-point evaluation
    // with 399 terms affordable.
    for (std::size_t i = 0; i + 1 < f.points; i += 7) {
        ligneSerie(f, i, U.data(), sinus.data());
        const double x = pointGrille(i, 0.0025);
        // The first five and last three times catch mistakes where groups begin and end; 400 is
        // the last valid index for 401 points.
        for (std::size_t j : {0u, 1u, 2u, 3u, 4u, 57u, 199u, 398u, 399u, 400u})
            ASSERT_EQ(bits(U[j]), bits(valeurAnalytique(x, pointGrille(j, 0.001), dimension))) << i << ", " << j;
    }
}

TEST(SerieRapide, TailleDesFacteurs)
{
    // The plain formula d * (d - 2) * 8 + d would give -7 here; the expected 1 requires the count
    // of terms to stop at zero.
    EXPECT_EQ(tailleFacteursSerie(1), 1.0);
    EXPECT_EQ(tailleFacteursSerie(2), 2.0);
    EXPECT_EQ(tailleFacteursSerie(1000), 1000.0 * 998 * 8 + 1000);
    // 100000 * 99998 * 8 is about 8e10, so a product taken in 32 bits would fail this bound.
    EXPECT_GT(tailleFacteursSerie(100000), 7e10);
    const FacteursSerie f = preparerSerie(0.1, 0.1, 10);
    // Odd and even terms are stored apart, but together they hold exactly one factor per time and
    // term, 10 x 8, without padding.
    EXPECT_EQ(f.amortiImpairs.size() + f.amortiPairs.size(), 10u * 8);
}

// ---- Crank-Nicolson ----------------------------------------------------------

struct CasSchema {
    double pasX, pasT;
    // Nodes run from 0 to n and levels from 0 to m, both included: n = 2 has one interior node,
    // and m = 0 leaves just the initial level.
    int n, m;
    const char* quoi;
};

const CasSchema casSchema[] = {
    {0.5, 0.1, 2, 2, "one interior node"},
    {0.5, 0.1, 2, 0, "no step"},
    {1.0 / 3, 0.01, 3, 5, "two interior nodes"},
    {0.25, 0.01, 4, 1, "one step"},
    {0.1, 0.01, 9, 20, "the last node short of 1"},
    {0.01, 0.0001, 100, 50, "fine grid"},
    {0.01, 1, 100, 10, "large ratio"},
    {0.001, 0.0001, 999, 3, "many nodes"},
    {0, 0.01, 4, 3, "zero space step: infinities and NaN"},
    {0.25, 0, 4, 3, "zero time step"},
    {0.25, -0.01, 4, 5, "negative time step"},
    {-0.25, 0.01, 4, 3, "negative space step"},
    {0.25, 1e300, 4, 3, "overflowing coefficients"},
    {0.25, 1e-320, 4, 3, "denormal time step"},
    {0.001, 10, 1000, 4, "pivots near the limit"},
};

// A whole level goes into one string, so a failed comparison shows every node of it side by side.
std::string niveauxEnBits(const TableNumerique& U, std::size_t j)
{
    std::ostringstream s;
    for (std::size_t i = 0; i <= static_cast<std::size_t>(U.n); ++i)
        s << bits(U.valeur(i, j)) << ' ';
    return s.str();
}

TEST(SchemaRapide, EgalAuSchemaPasAPas)
{
    for (const auto& c : casSchema) {
        const TableNumerique reference = schemaNumeriqueReference(c.pasX, c.pasT, c.n, c.m);
        const TableNumerique rapide = schemaNumerique(c.pasX, c.pasT, c.n, c.m);
        ASSERT_EQ(rapide.n, c.n);
        ASSERT_EQ(rapide.m, c.m);
        // The sizes are settled before any value is read, because valeur is then called on both
        // tables with the same indices.
        ASSERT_EQ(rapide.initial.size(), reference.initial.size());
        ASSERT_EQ(rapide.niveaux.size(), reference.niveaux.size());
        for (std::size_t j = 0; j <= static_cast<std::size_t>(c.m); ++j)
            ASSERT_EQ(niveauxEnBits(rapide, j), niveauxEnBits(reference, j)) << c.quoi << ", level " << j;
    }
}

// The non-finite cases above do reach the table.
TEST(SchemaRapide, LesCasNonFinisSontPresents)
{
    const TableNumerique zero = schemaNumerique(0, 0.01, 4, 3);
    EXPECT_TRUE(std::isnan(zero.valeur(1, 1)));
    const TableNumerique grand = schemaNumerique(0.25, 1e300, 4, 3);
    bool nonFini = false;
    // Nodes 1 to 3 are the interior ones for n = 4. One non-finite value among them is enough, as
    // the test does not fix which node overflows first.
    for (std::size_t i = 1; i < 4; ++i)
        nonFini = nonFini || !std::isfinite(grand.valeur(i, 2));
    EXPECT_TRUE(nonFini);
}

// ---- Tables --------------------------------------------------------------------

TEST(TablesRapides, SerieOctetPourOctet)
{
    Dossier d;
    for (const auto& c : casSerie) {
        {
            // The inner block destroys the table after terminer, so the file is read back only
            // once its writer is gone.
            TableResultat t(d.nom("reference"));
            ecrireSerieReference(t, c.pasX, c.pasT, c.dimension);
            t.terminer();
        }
        const std::string attendu = lireFichier(d / "reference");
        // DIMENSION 1 has no abscissa to write, hence an empty file; from 2 on there are records,
        // even with an empty sum.
        EXPECT_EQ(attendu.empty(), c.dimension < 2);
        for (unsigned fils : filsEssayes) {
            {
                TableResultat t(d.nom("rapide"));
                ecrireSerie(t, preparerSerie(c.pasX, c.pasT, c.dimension, repartirSur(fils)), c.pasT, fils);
                t.terminer();
            }
            ASSERT_EQ(lireFichier(d / "rapide"), attendu) << c.quoi << ", " << fils << " threads";
        }
    }
}

TEST(TablesRapides, SchemaOctetPourOctet)
{
    Dossier d;
    for (const auto& c : casSchema) {
        // Both writers get this one table, so a difference can only come from the writing.
        const TableNumerique U = schemaNumerique(c.pasX, c.pasT, c.n, c.m);
        {
            TableResultat t(d.nom("reference"));
            ecrireSchemaReference(t, U, c.pasX, c.pasT);
            t.terminer();
        }
        const std::string attendu = lireFichier(d / "reference");
        // Pieces of 1, 3 and 7 records cut the output at many places, while 16384 exceeds the
        // largest table here, 101 x 51 = 5151 records, and leaves a single piece.
        for (unsigned fils : filsEssayes)
            for (std::size_t parMorceau : {1u, 3u, 7u, 64u, 16384u}) {
                {
                    TableResultat t(d.nom("rapide"));
                    ecrireSchema(t, U, c.pasX, c.pasT, fils, parMorceau);
                    t.terminer();
                }
                ASSERT_EQ(lireFichier(d / "rapide"), attendu)
                    << c.quoi << ", " << fils << " threads, " << parMorceau << " records a piece";
            }
    }
}

// Texts kept and texts formatted on demand are the same.
TEST(TablesRapides, TextesDesCoordonnees)
{
    for (double pas : {0.1, 0.001, -0.25, 0.0, 1e308, 7.33}) {
        const TextesGrille gardes(50, pas);
        // The limit of 0 keeps no text, which forces the path that formats on each call.
        const TextesGrille aLaDemande(50, pas, 0);
        for (std::size_t i = 0; i < 50; ++i) {
            char a[tailleMaxReel], b[tailleMaxReel], c[tailleMaxReel];
            // The call fills c before the string is built from it, and its result bounds the text,
            // so no terminating null is needed.
            const std::string attendu(c, formaterReel(c, pointGrille(i, pas)));
            EXPECT_EQ(std::string(a, gardes.ecrire(a, i)), attendu) << pas << " x " << i;
            EXPECT_EQ(std::string(b, aLaDemande.ecrire(b, i)), attendu) << pas << " x " << i;
        }
    }
}

} // namespace

// The fast paths against the straightforward evaluation, to the bit: the
// series point by point against valeurAnalytique, its factors formed in
// sequence and spread over threads, the scheme level by level against
// AlgoThomas (their tables: tests/programmes/test_ecritures.cpp).

#include "support/schemas.h"
#include "precision.h"
#include "Resolution_analytique.h"
#include "Resolution_numerique.h"

#include "support/grilles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string bits(double v)
{
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%a [%016llx]", v,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
    return tampon;
}

// The tasks on fils threads of the test's own (1: in sequence on the
// calling thread), each thread taking every fils-th index from its own
// start: the factors must not depend on where or in which order they are
// formed.
Repartition surFils(unsigned fils)
{
    if (fils == 1)
        return enSequence;
    return [fils](std::size_t nombre, const std::function<void(std::size_t)>& tache) {
        std::vector<std::thread> fil;
        for (unsigned k = 0; k < fils; ++k)
            fil.emplace_back([&tache, nombre, fils, k] {
                for (std::size_t i = k; i < nombre; i += fils)
                    tache(i);
            });
        for (auto& f : fil)
            f.join();
    };
}

TEST(SerieRapide, EgaleAuCalculTermeATerme)
{
    for (const auto& c : casSerie)
        for (unsigned fils : filsEssayes) {
            const FacteursSerie f = preparerSerie(c.pasX, c.pasT, c.dimension, surFils(fils));
            std::vector<double> U(f.points), sinus(f.termes);
            for (std::size_t i = 0; i + 1 < f.points; ++i) {
                ligneSerie(f, i, U.data(), sinus.data());
                const double x = pointGrille(i, c.pasX);
                for (std::size_t j = 0; j < f.points; ++j) {
                    const double attendu = valeurAnalytique(x, pointGrille(j, c.pasT), c.dimension);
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
            const double x = pointGrille(i, 0.001), t = pointGrille(j, 7.33);
            const double unTerme = valeurAnalytique(x, t, 3);
            const double tous = valeurAnalytique(x, t, 12);
            if (unTerme == 0 && std::signbit(unTerme) && tous == 0 && !std::signbit(tous))
                ++zerosNegatifs;
        }
    EXPECT_GT(zerosNegatifs, 0);
    // k = 1 alone is infinite, k = 1 and 2 together NaN.
    EXPECT_TRUE(std::isinf(valeurAnalytique(0.5, -100, 3)));
    EXPECT_TRUE(std::isnan(valeurAnalytique(0.5, -100, 4)));
    EXPECT_TRUE(std::isinf(valeurAnalytique(-2000, 0.01, 3)));
    EXPECT_TRUE(std::isnan(valeurAnalytique(-2000, 0.01, 4)));
}

// A larger grid, compared on a sample of points: every abscissa, a spread of
// times, so that groups of times and the rest are both exercised.
TEST(SerieRapide, GrandeGrilleParEchantillons)
{
    const int dimension = 401;
    const FacteursSerie f = preparerSerie(0.0025, 0.001, dimension, surFils(7));
    std::vector<double> U(f.points), sinus(f.termes);
    for (std::size_t i = 0; i + 1 < f.points; i += 7) {
        ligneSerie(f, i, U.data(), sinus.data());
        const double x = pointGrille(i, 0.0025);
        for (std::size_t j : {0u, 1u, 2u, 3u, 4u, 57u, 199u, 398u, 399u, 400u})
            ASSERT_EQ(bits(U[j]), bits(valeurAnalytique(x, pointGrille(j, 0.001), dimension))) << i << ", " << j;
    }
}

TEST(SerieRapide, TailleDesFacteurs)
{
    EXPECT_EQ(tailleFacteursSerie(1), 1.0);
    EXPECT_EQ(tailleFacteursSerie(2), 2.0);
    EXPECT_EQ(tailleFacteursSerie(1000), 1000.0 * 998 * 8 + 1000);
    EXPECT_GT(tailleFacteursSerie(100000), 7e10);
    const FacteursSerie f = preparerSerie(0.1, 0.1, 10);
    EXPECT_EQ(f.amortiImpairs.size() + f.amortiPairs.size(), 10u * 8);
    // Block by block, what preparerSerie asks for.
    for (const int dimension : {1, 2, 3, 4, 11, 50}) {
        const FacteursSerie g = preparerSerie(0.1, 0.1, dimension);
        const BlocsFacteursSerie b = blocsFacteursSerie(dimension);
        EXPECT_EQ(b.impairs, static_cast<double>(g.amortiImpairs.size() * sizeof(double))) << dimension;
        EXPECT_EQ(b.pairs, static_cast<double>(g.amortiPairs.size() * sizeof(double))) << dimension;
        EXPECT_EQ(b.nuls, static_cast<double>(g.pairsNuls.size())) << dimension;
        EXPECT_EQ(b.impairs + b.pairs + b.nuls, tailleFacteursSerie(dimension)) << dimension;
    }
}

// ---- Crank-Nicolson ----------------------------------------------------------

template <typename Reel>
std::string niveauxEnBits(const TableSchema<Reel>& U, std::size_t j)
{
    std::ostringstream s;
    for (std::size_t i = 0; i <= static_cast<std::size_t>(U.n); ++i)
        s << bits(U.valeur(i, j)) << ' ';
    return s.str();
}

// The fast steps give the straightforward ones' bits (AlgoThomas at every
// step) at every level, whatever the steps, the non-finite cases included,
// in either precision.
template <typename Reel>
class SchemaRapide : public testing::Test {};
using Precisions = testing::Types<float, double>;
TYPED_TEST_SUITE(SchemaRapide, Precisions);

TYPED_TEST(SchemaRapide, EgalAuSchemaPasAPas)
{
    for (const auto& c : casSchema) {
        const auto reference = schemaSurGrille<TypeParam>(Chemin::reference, c.pasX, c.pasT, c.n, c.m);
        const auto rapide = schemaSurGrille<TypeParam>(Chemin::rapide, c.pasX, c.pasT, c.n, c.m);
        ASSERT_EQ(rapide.n, c.n);
        ASSERT_EQ(rapide.m, c.m);
        ASSERT_EQ(rapide.initial.size(), reference.initial.size());
        ASSERT_EQ(rapide.niveaux.size(), static_cast<std::size_t>(c.n + 1) * static_cast<std::size_t>(c.m));
        ASSERT_EQ(rapide.niveaux.size(), reference.niveaux.size());
        for (std::size_t j = 0; j <= static_cast<std::size_t>(c.m); ++j)
            ASSERT_EQ(niveauxEnBits(rapide, j), niveauxEnBits(reference, j)) << c.quoi << ", level " << j;
    }
}

// The initial level is the doubles of the profile in both precisions.
TEST(SchemaRapide, NiveauInitialDesDeuxPrecisions)
{
    for (const auto& c : casSchema) {
        const auto simple = schemaSurGrille<float>(Chemin::rapide, c.pasX, c.pasT, c.n, 0);
        const auto double_ = schemaSurGrille<double>(Chemin::rapide, c.pasX, c.pasT, c.n, 0);
        EXPECT_EQ(niveauxEnBits(simple, 0), niveauxEnBits(double_, 0)) << c.quoi;
    }
}

// The scheme value's precision is the table's: the one entry fills a table
// of floats and one of doubles, from the same grid value.
TEST(SchemaRapide, UneEntreePourLesDeuxPrecisions)
{
    const Maillage g = maillageSchema(0.25, 0.01, 1, 0.05);
    TableSchema<float> simple = allouerTableSchema<float>(g);
    TableSchema<double> double_ = allouerTableSchema<double>(g);
    int pas = 0;
    avancerSchema({Precision::simple, Chemin::rapide}, g, simple, [&] { ++pas; });
    avancerSchema({Precision::double_, Chemin::reference}, g, double_, [&] { ++pas; });
    EXPECT_EQ(pas, 2 * 5);
    EXPECT_EQ(simple.niveaux.size(), 5u * 5);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_NEAR(simple.valeur(i, 5), double_.valeur(i, 5), 1e-6) << i;
    EXPECT_EQ(tailleTableSchema<float>(g).niveaux, 4.0 * 5 * 5);
    EXPECT_EQ(tailleTableSchema<double>(g).niveaux, 8.0 * 5 * 5);
    EXPECT_EQ(tailleTableSchema<float>(g).initial, 8.0 * 5);
    EXPECT_EQ(tailleValeursSchema(g), 8.0 * 5 * 6);
}

// On the grid that ends at x = 1 and t = T, its nodes (i / n) L in the
// initial profile, both paths give the same bits in both precisions, and
// that profile differs from the truncated grid's only by the nodes.
TEST(SchemaRapide, GrilleExacteMemesBits)
{
    const struct {
        double pasX, pasT, T;
    } cas[] = {{0.1, 0.01, 1}, {0.05, 0.1, 0.5}, {0.3, 0.07, 0.5}, {0.0125, 0.001, 0.05}, {1.0 / 3, 0.25, 1}};
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.pasX << " " << c.pasT << " " << c.T);
        const Maillage g = maillageSchema(c.pasX, c.pasT, 1, c.T, Comptage::plusProche);
        ASSERT_EQ(g.x.dernier(), 1);
        ASSERT_EQ(g.t.dernier(), c.T);
        const auto simpleRapide = calculerSchema<float>({Precision::simple, Chemin::rapide}, g);
        const auto simpleReference = calculerSchema<float>({Precision::simple, Chemin::reference}, g);
        const auto doubleRapide = calculerSchema<double>({Precision::double_, Chemin::rapide}, g);
        const auto doubleReference = calculerSchema<double>({Precision::double_, Chemin::reference}, g);
        EXPECT_EQ(simpleRapide.niveaux, simpleReference.niveaux);
        EXPECT_EQ(doubleRapide.niveaux, doubleReference.niveaux);
        EXPECT_EQ(simpleRapide.initial, doubleReference.initial);
        for (std::size_t i = 1; i + 1 < g.x.points; ++i) {
            const double x = g.x.point(i);
            EXPECT_NEAR(simpleRapide.initial[i], std::exp(-0.5 * x) * x * (x - 1), 1e-15) << i;
        }
    }
}

// The non-finite cases above do reach the table.
TEST(SchemaRapide, LesCasNonFinisSontPresents)
{
    const TableSchema<float> zero = schemaSurGrille<float>(Chemin::rapide, 0, 0.01, 4, 3);
    EXPECT_TRUE(std::isnan(zero.valeur(1, 1)));
    const TableSchema<float> grand = schemaSurGrille<float>(Chemin::rapide, 0.25, 1e300, 4, 3);
    bool nonFini = false;
    for (std::size_t i = 1; i < 4; ++i)
        nonFini = nonFini || !std::isfinite(grand.valeur(i, 2));
    EXPECT_TRUE(nonFini);
}

} // namespace

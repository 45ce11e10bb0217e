// The theta-schemes and the start of implicit Euler half-steps: the fast
// steps against the reference's to the bit, what each step solves against
// the scheme written out node by node, and the orders each scheme shows
// against the true solution.

#include "support/schemas.h"
#include "Resolution_numerique.h"
#include "maillage.h"
#include "solution_exacte.h"

#include "support/grilles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

template <typename Reel>
Schema schemaDe(Chemin chemin, double theta, int demarrage, double gradation = 1)
{
    Schema s{precisionDe<Reel>, chemin};
    s.theta = theta;
    s.demarrage = demarrage;
    s.gradation = gradation;
    return s;
}

// The first node whose bits differ, or -1.
template <typename Reel>
long long premiereDifference(const std::vector<Reel>& a, const std::vector<Reel>& b)
{
    if (a.size() != b.size())
        return 0;
    using Bits = std::conditional_t<sizeof(Reel) == 4, std::uint32_t, std::uint64_t>;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::bit_cast<Bits>(a[i]) != std::bit_cast<Bits>(b[i]))
            return static_cast<long long>(i);
    }
    return -1;
}

template <typename Reel>
class SchemasTheta : public testing::Test {};
using Precisions = testing::Types<float, double>;
TYPED_TEST_SUITE(SchemasTheta, Precisions);

// Every weight, with and without a start (one longer than the run, and an
// odd count, whose last half-step pair is never taken), on every grid of
// the scheme's cases, the non-finite ones among them.
TYPED_TEST(SchemasTheta, RapideEgalAuSchemaPasAPas)
{
    for (const auto& c : casSchema)
        for (const double theta : {0.0, 0.25, 0.5, 0.6, 1.0})
            for (const int demarrage : {0, 2, 5, 40})
                for (const double gradation : {1.0, 2.0, 3.5}) {
                    SCOPED_TRACE(testing::Message() << c.quoi << ", theta " << theta << ", start " << demarrage
                                                    << ", gradation " << gradation);
                    const Schema reference = schemaDe<TypeParam>(Chemin::reference, theta, demarrage, gradation);
                    const Schema rapide = schemaDe<TypeParam>(Chemin::rapide, theta, demarrage, gradation);
                    const Maillage g = maillageDuSchema(maillageSchemaDonne(c.pasX, c.pasT, c.n, c.m), rapide);
                    const auto U = calculerSchema<TypeParam>(reference, g);
                    const auto V = calculerSchema<TypeParam>(rapide, g);
                    ASSERT_EQ(V.initial, U.initial);
                    EXPECT_EQ(premiereDifference(V.niveaux, U.niveaux), -1);
                }
}

// The scheme of weight theta written out at node i of level j, with
// R = k / h^2 and S = k / (2 h) in long double:
//   u(i, j) - u(i, j-1) = theta (R D2 u(j) + S D1 u(j)) + (1 - theta) (R D2 u(j-1) + S D1 u(j-1)),
// D2 u = u(i+1) - 2 u(i) + u(i-1), D1 u = u(i+1) - u(i-1): the largest
// residual over the interior nodes, in units of the rounding of Reel on the
// size of the terms.
template <typename Reel>
long double pireResiduTheta(const std::vector<long double>& avant, const std::vector<long double>& apres, double pasX,
                            double pasT, double theta)
{
    const long double h = pasX, k = pasT, R = k / (h * h), S = k / (2 * h), th = theta;
    const auto operateur = [&](const std::vector<long double>& u, std::size_t i) {
        return R * (u[i + 1] - 2 * u[i] + u[i - 1]) + S * (u[i + 1] - u[i - 1]);
    };
    const auto taille = [&](const std::vector<long double>& u, std::size_t i) {
        return (R + S) * (std::fabs(u[i + 1]) + 2 * std::fabs(u[i]) + std::fabs(u[i - 1]));
    };
    long double pire = 0;
    for (std::size_t i = 1; i + 1 < avant.size(); ++i) {
        const long double residu =
            apres[i] - avant[i] - th * operateur(apres, i) - (1 - th) * operateur(avant, i);
        const long double echelle = std::fabs(apres[i]) + std::fabs(avant[i]) + taille(apres, i) + taille(avant, i);
        pire = std::max(pire, std::fabs(residu) / (echelle * std::numeric_limits<Reel>::epsilon()));
    }
    return pire;
}

template <typename Reel>
std::vector<long double> niveau(const TableSchema<Reel>& U, std::size_t j)
{
    std::vector<long double> v(static_cast<std::size_t>(U.n) + 1);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = j == 0 ? static_cast<Reel>(U.initial[i]) : U.niveau(i, j);
    return v;
}

// Each step of theta is that scheme to a few roundings, whatever the weight,
// the ratio r = k / h^2 below and above 1/2; the ends held at 0.
TYPED_TEST(SchemasTheta, ChaquePasResoutSonSchema)
{
    const struct {
        double pasX, pasT;
        int n, m;
    } grilles[] = {{1.0 / 16, 1.0 / 16, 16, 8}, {1.0 / 32, 1.0 / 2048, 32, 40}, {0.1, 0.003, 10, 30}};
    for (const auto& g : grilles)
        for (const double theta : {0.0, 0.3, 0.5, 0.75, 1.0}) {
            SCOPED_TRACE(testing::Message() << g.pasX << " " << g.pasT << ", theta " << theta);
            const auto U = calculerSchema<TypeParam>(schemaDe<TypeParam>(Chemin::rapide, theta, 0),
                                                     maillageSchemaDonne(g.pasX, g.pasT, g.n, g.m));
            for (std::size_t j = 1; j <= static_cast<std::size_t>(g.m); ++j) {
                const std::vector<long double> avant = niveau(U, j - 1), apres = niveau(U, j);
                ASSERT_EQ(apres.front(), 0);
                ASSERT_EQ(apres.back(), 0);
                ASSERT_LT(pireResiduTheta<TypeParam>(avant, apres, g.pasX, g.pasT, theta), 16.0L) << "level " << j;
            }
        }
}

// A start of demarrage half-steps: its levels are two implicit Euler steps
// of half the step each, to the bit (the run of theta = 1 on the halved
// step), then the steps of theta.
TYPED_TEST(SchemasTheta, LeDemarrageEnDemiPas)
{
    const double pasX = 1.0 / 16, pasT = 1.0 / 16;
    const int n = 16, m = 6;
    for (const int demarrage : {2, 4, 6}) {
        SCOPED_TRACE(demarrage);
        const auto U = calculerSchema<TypeParam>(schemaDe<TypeParam>(Chemin::rapide, 0.5, demarrage),
                                                 maillageSchemaDonne(pasX, pasT, n, m));
        const auto euler = calculerSchema<TypeParam>(schemaDe<TypeParam>(Chemin::rapide, 1, 0),
                                                     maillageSchemaDonne(pasX, pasT / 2, n, demarrage));
        for (std::size_t j = 1; j <= static_cast<std::size_t>(demarrage / 2); ++j)
            for (std::size_t i = 0; i <= static_cast<std::size_t>(n); ++i)
                ASSERT_EQ(U.niveau(i, j), euler.niveau(i, 2 * j)) << "level " << j << ", node " << i;
        for (std::size_t j = static_cast<std::size_t>(demarrage / 2) + 1; j <= static_cast<std::size_t>(m); ++j)
            EXPECT_LT(pireResiduTheta<TypeParam>(niveau(U, j - 1), niveau(U, j), pasX, pasT, 0.5), 16.0L) << j;
    }
}

// The explicit step solves nothing: the first level that overflows holds
// infinities, never the NaN a solve would make of 0 inf (at r = 10 the
// stiffest mode grows 39-fold a step).
TEST(SchemasTheta, EulerExpliciteDebordeEnInfinis)
{
    const auto U = calculerSchema<double>(schemaDe<double>(Chemin::rapide, 0, 0),
                                          maillageSchemaDonne(0.25, 0.625, 4, 400));
    std::size_t j = 1;
    const auto fini = [&](std::size_t i) { return std::isfinite(U.niveau(i, j)); };
    while (j <= 400 && fini(1) && fini(2) && fini(3))
        ++j;
    ASSERT_LE(j, 400u) << "no overflow";
    for (std::size_t i = 1; i <= 3; ++i)
        EXPECT_FALSE(std::isnan(U.niveau(i, j))) << "node " << i << ", level " << j;
}

TEST(SchemasTheta, BorneDeStabilite)
{
    EXPECT_EQ(rapportStable(0), 0.5);
    EXPECT_EQ(rapportStable(0.25), 1);
    EXPECT_TRUE(std::isinf(rapportStable(0.5)));
    EXPECT_TRUE(std::isinf(rapportStable(1)));
}

// The graded time axis: t_j = t_m (j / m)^gradation, its count and its last
// instant the even axis's (T on the grid that ends at T, m pasT on the
// truncated one), its steps growing; each step of the scheme is its own,
// its residual that of the scheme at that step.
TEST(SchemasTheta, GrilleGradueeEtSesPas)
{
    for (const Comptage comptage : {Comptage::plusProche, Comptage::quotientTronque}) {
        const Maillage uniforme = maillageSchema(0.125, 0.03, 1, 0.5, comptage);
        const Maillage g = maillageGradue(uniforme, 2);
        ASSERT_EQ(g.m(), uniforme.m());
        EXPECT_EQ(g.t.point(0), 0);
        EXPECT_EQ(g.t.dernier(), uniforme.t.dernier());
        EXPECT_FALSE(g.t.courte() && comptage == Comptage::plusProche);
        const double fin = uniforme.t.dernier();
        const auto m = static_cast<std::size_t>(g.m());
        for (std::size_t j = 1; j < m; ++j) {
            const double part = static_cast<double>(j) / static_cast<double>(m);
            EXPECT_NEAR(g.t.point(j), fin * part * part, 4e-16) << j;
            EXPECT_LT(g.t.pasVers(j), g.t.pasVers(j + 1)) << j;
        }
        EXPECT_EQ(g.t.plusGrandPas(), g.t.pasVers(m));
        EXPECT_EQ(maillageGradue(uniforme, 1).t.noeuds(), uniforme.t.noeuds());
        EXPECT_EQ(uniforme.t.plusGrandPas(), uniforme.t.pas);

        Schema s = schemaDe<double>(Chemin::rapide, 0.5, 2, 2);
        const TableSchema<double> U = calculerSchema<double>(s, g);
        for (std::size_t j = 2; j <= m; ++j)
            EXPECT_LT(pireResiduTheta<double>(niveau(U, j - 1), niveau(U, j), g.x.pas, g.t.pasVers(j), 0.5), 16.0L)
                << j;
    }
}

// ---- Against the true solution ----------------------------------------------

struct Erreurs {
    double maximale = 0; // over every node of every level
    double finale = 0;   // at the last level
};

// The grid k = h = pas (or k = pasT) on [0, 1] up to T: its errors in
// double precision.
Erreurs erreurs(const Schema& schema, double pasX, double pasT, double T)
{
    const Maillage g = maillageDuSchema(maillageSchema(pasX, pasT, 1, T, Comptage::plusProche), schema);
    const TableSchema<double> U = calculerSchema<double>(schema, g);
    const SolutionExacteGrille exacte(g.x.noeuds(), g.t.noeuds());
    Erreurs e;
    for (std::size_t j = 0; j < g.t.points; ++j)
        for (std::size_t i = 0; i < g.x.points; ++i) {
            const double ecart = std::fabs(U.valeur(i, j) - exacte.valeur(i, j));
            e.maximale = std::max(e.maximale, ecart);
            if (j + 1 == g.t.points)
                e.finale = std::max(e.finale, ecart);
        }
    return e;
}

// Both steps halved, T = 0.5: the final time's order of each scheme, over
// the levels where it is asymptotic.
TEST(SchemasTheta, OrdresAuDernierInstant)
{
    const struct {
        double theta;
        int demarrage;
        int premier, dernier; // 1 / pas of the first and last levels
        double ordre, ecart;
    } cas[] = {
        {1, 0, 128, 512, 1, 0.05},   // implicit Euler
        {0.5, 0, 32, 512, 2, 0.05},  // Crank-Nicolson
        {0.5, 2, 32, 512, 2, 0.05},  // Crank-Nicolson after two half-steps
        {0.75, 0, 128, 512, 1, 0.1}, // any weight above 1/2: first order
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << "theta " << c.theta << ", start " << c.demarrage);
        Schema s = schemaDe<double>(Chemin::rapide, c.theta, c.demarrage);
        double avant = 0;
        for (int inverse = c.premier; inverse <= c.dernier; inverse *= 2) {
            const double finale = erreurs(s, 1.0 / inverse, 1.0 / inverse, 0.5).finale;
            if (inverse > c.premier) {
                EXPECT_NEAR(std::log2(avant / finale), c.ordre, c.ecart) << "1/" << inverse;
            }
            avant = finale;
        }
    }
}

// What the start is for: at k = h = 1/512 the final error of Crank-Nicolson
// falls about tenfold after two half-steps (the corner's stiff modes damped
// at once), while the largest one, at the first steps, stays of first order.
TEST(SchemasTheta, LeDemarrageAmortitLeCoin)
{
    const double pas = 1.0 / 512;
    const Erreurs cn = erreurs(schemaDe<double>(Chemin::rapide, 0.5, 0), pas, pas, 0.5);
    const Erreurs demarre = erreurs(schemaDe<double>(Chemin::rapide, 0.5, 2), pas, pas, 0.5);
    EXPECT_LT(demarre.finale * 5, cn.finale);
    EXPECT_GT(demarre.maximale, 1e-4);
}

// On the time grid graded as t_j = T (j / m)^2, Crank-Nicolson's largest
// error over the whole grid is of second order at every level, where on
// the even grid it is of first order (the corner's layer resolved).
TEST(SchemasTheta, LaGrilleGradueeResoutLeCoin)
{
    double avant = 0;
    for (int inverse = 16; inverse <= 512; inverse *= 2) {
        const Erreurs e = erreurs(schemaDe<double>(Chemin::rapide, 0.5, 0, 2), 1.0 / inverse, 1.0 / inverse, 0.5);
        if (inverse > 16) {
            EXPECT_GT(std::log2(avant / e.maximale), 1.9) << "1/" << inverse;
        }
        avant = e.maximale;
    }
    const double uniforme = erreurs(schemaDe<double>(Chemin::rapide, 0.5, 0), 1.0 / 512, 1.0 / 512, 0.5).maximale;
    EXPECT_LT(avant * 100, uniforme);
}

// Explicit Euler at h = 1/32: stable at r = 1/2, a small error; at r = 0.52
// its stiffest mode grows by |1 - 4 r| = 1.08 a step, beyond 1e20 by t = 0.5.
TEST(SchemasTheta, EulerExpliciteDeChaqueCoteDeSaBorne)
{
    const double pasX = 1.0 / 32;
    EXPECT_LT(erreurs(schemaDe<double>(Chemin::rapide, 0, 0), pasX, 0.5 * pasX * pasX, 0.5).maximale, 1e-2);
    const double pasT = 0.52 * pasX * pasX;
    const Maillage g = maillageSchema(pasX, pasT, 1, 0.5);
    const TableSchema<double> U = calculerSchema<double>(schemaDe<double>(Chemin::rapide, 0, 0), g);
    double plusGrand = 0;
    for (std::size_t i = 0; i <= static_cast<std::size_t>(U.n); ++i)
        plusGrand = std::max(plusGrand, std::fabs(U.valeur(i, static_cast<std::size_t>(U.m))));
    EXPECT_GT(plusGrand, 1e20);
    EXPECT_GT(0.52, rapportStable(0));
}

} // namespace

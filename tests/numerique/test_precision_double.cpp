// The scheme in double precision (its solver's residuals are with the
// single precision ones, in test_thomas.cpp; its fast steps against
// AlgoThomas at every step, with the single precision ones, in
// test_rapide.cpp): the residuals of the systems
// of its steps, its error against the true solution beside the single
// precision one's, and its order.

#include "support/schemas.h"
#include "Algo_thomas.h"
#include "Resolution_numerique.h"
#include "precision.h"
#include "solution_exacte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Each step of the scheme solves b1 V[i-1] + d1 V[i] + a1 V[i+1] = K[i],
// K[i] the right-hand side from the level before: in double precision to a
// few double roundings of its terms, in single precision to a few float
// roundings only.
template <typename Table, typename Coefficients>
long double pireResidu(const Table& U, const Coefficients& c)
{
    using Reel = decltype(c.a1);
    long double pire = 0;
    const auto noeuds = static_cast<std::size_t>(U.n) + 1;
    std::vector<Reel> avant(noeuds);
    for (std::size_t i = 0; i < noeuds; ++i)
        avant[i] = static_cast<Reel>(U.initial[i]);
    for (std::size_t j = 1; j <= static_cast<std::size_t>(U.m); ++j) {
        for (std::size_t i = 1; i + 1 < noeuds; ++i) {
            const long double K = static_cast<long double>(secondMembre(c, avant.data(), i - 1));
            const long double gauche = static_cast<long double>(c.b1) * U.niveau(i - 1, j),
                              centre = static_cast<long double>(c.d1) * U.niveau(i, j),
                              droite = static_cast<long double>(c.a1) * U.niveau(i + 1, j);
            const long double echelle = std::fabs(gauche) + std::fabs(centre) + std::fabs(droite) + std::fabs(K);
            pire = std::max(pire, std::fabs(gauche + centre + droite - K) /
                                      (echelle * std::numeric_limits<Reel>::epsilon()));
        }
        for (std::size_t i = 0; i < noeuds; ++i)
            avant[i] = U.niveau(i, j);
    }
    return pire;
}

TEST(PrecisionDouble, ResiduDesSystemesDuSchema)
{
    for (const double pas : {1.0 / 16, 1.0 / 128, 0.013}) {
        const int n = static_cast<int>(compte(1, pas)), m = static_cast<int>(compte(0.2, pas));
        const TableSchema<double> U = schemaSurGrille<double>(Chemin::rapide, pas, pas, n, m);
        EXPECT_LT(pireResidu(U, coefficientsSchemaEn<double>(pas, pas)), 16.0L) << pas;
        const TableSchema<float> S = schemaSurGrille<float>(Chemin::rapide, pas, pas, n, m);
        EXPECT_LT(pireResidu(S, coefficientsSchemaEn<float>(pas, pas)), 16.0L) << pas;
    }
}

struct Erreurs {
    double maximale = 0; // over every record
    double finale = 0;   // at the last level
};

template <typename Table>
Erreurs erreurs(const Table& U, double pas)
{
    std::vector<double> x, t;
    for (std::size_t i = 0; i <= static_cast<std::size_t>(U.n); ++i)
        x.push_back(pointGrille(i, pas));
    for (std::size_t j = 0; j <= static_cast<std::size_t>(U.m); ++j)
        t.push_back(pointGrille(j, pas));
    const SolutionExacteGrille exacte(x, t);
    Erreurs e;
    for (std::size_t i = 0; i < x.size(); ++i)
        for (std::size_t j = 0; j < t.size(); ++j) {
            const double ecart = std::fabs(U.valeur(i, j) - exacte.valeur(i, j));
            e.maximale = std::max(e.maximale, ecart);
            if (j + 1 == t.size())
                e.finale = std::max(e.finale, ecart);
        }
    return e;
}

// pasX = pasT halved from 1/16, T = 0.5: grids that end at x = 1 and t = 0.5
// exactly. On coarse grids the two precisions err alike (the scheme's own
// error); on fine ones the float roundings take over in single precision,
// not in double: at the last time from 1/512 on, everywhere from 1/1024 on
// (the largest error, at the first steps, is the scheme's longest).
TEST(PrecisionDouble, ErreurSousCelleDuSimple)
{
    for (const int inverse : {16, 512, 1024}) {
        const double pas = 1.0 / inverse;
        const int n = static_cast<int>(compte(1, pas)), m = static_cast<int>(compte(0.5, pas));
        ASSERT_EQ(n, inverse);
        const Erreurs simple = erreurs(schemaSurGrille<float>(Chemin::rapide, pas, pas, n, m), pas);
        const Erreurs double_ = erreurs(schemaSurGrille<double>(Chemin::rapide, pas, pas, n, m), pas);
        if (inverse == 16) {
            EXPECT_NEAR(double_.finale / simple.finale, 1, 1e-3);
        } else {
            EXPECT_LT(double_.finale * 5, simple.finale) << inverse;
            if (inverse >= 1024) {
                EXPECT_LT(double_.maximale * 1.5, simple.maximale) << inverse;
            }
        }
    }
}

// The same steps, six halvings: at the last time the error falls by 4 at
// each, second order in both steps.
TEST(PrecisionDouble, OrdreDeuxAuDernierInstant)
{
    double avant = 0;
    for (int inverse = 16; inverse <= 1024; inverse *= 2) {
        const double pas = 1.0 / inverse;
        const int n = static_cast<int>(compte(1, pas)), m = static_cast<int>(compte(0.5, pas));
        const double finale = erreurs(schemaSurGrille<double>(Chemin::rapide, pas, pas, n, m), pas).finale;
        if (inverse > 16) {
            const double ordre = std::log2(avant / finale);
            EXPECT_GT(ordre, 1.8) << "1/" << inverse << ": " << avant << " then " << finale;
            EXPECT_LT(ordre, 2.2) << "1/" << inverse << ": " << avant << " then " << finale;
        }
        avant = finale;
    }
}

} // namespace

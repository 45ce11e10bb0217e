// Series solution: its values at chosen points, its degenerate dimensions,
// its non-finite results, and its agreement with the initial profile.

#include "precision.h"
#include "Resolution_analytique.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Six significant digits, as the tables print them (the tables' own text is
// checked against printf in tests/sortie).
std::string texte(double v)
{
    char tampon[32];
    std::snprintf(tampon, sizeof tampon, "%g", v);
    return tampon;
}

// DIMENSION 3 has the single term k = 1: 4 (-2 / 3.14^3) e^{-10.11 t} e^{-x/2} sin(3.14 x).
TEST(Analytique, UnSeulTermeADimensionTrois)
{
    const struct {
        double t;
        const char* attendu;
    } cas[] = {{0.0, "-0.201246"}, {0.1, "-0.0732244"}, {0.2, "-0.026643"}};
    double precedente = -1;
    for (const auto& c : cas) {
        const double v = valeurAnalytique(0.5, c.t, 3);
        EXPECT_EQ(texte(v), c.attendu) << "t = " << c.t;
        const double formule = 4 * (-2 / std::pow(3.14, 3)) * std::exp(-(9.86 + 0.25) * c.t) * std::exp(-0.25) *
                               std::sin(1.57);
        EXPECT_NEAR(v, formule, 1e-15);
        EXPECT_LT(v, 0);
        EXPECT_GT(v, precedente);
        precedente = v;
        EXPECT_EQ(valeurAnalytique(0.0, c.t, 3), 0.0);
    }
}

TEST(Analytique, LesTermesPairsNAjoutentRien)
{
    for (double x : {0.0, 0.25, 0.5, 0.75, 1.0})
        for (double t : {0.0, 0.1, 0.2, 3.0}) {
            EXPECT_EQ(valeurAnalytique(x, t, 4), valeurAnalytique(x, t, 3)) << x << ", " << t;
            EXPECT_EQ(valeurAnalytique(x, t, 6), valeurAnalytique(x, t, 5)) << x << ", " << t;
        }
}

TEST(Analytique, SansTermeLaValeurEstNulle)
{
    for (int dimension : {-3, 0, 1, 2})
        for (double x : {0.0, 0.5, -2.0}) {
            const double v = valeurAnalytique(x, 0.1, dimension);
            EXPECT_EQ(v, 0.0);
            EXPECT_FALSE(std::signbit(v));
        }
}

TEST(Analytique, NulleEnZeroPourToutTemps)
{
    for (double t : {0.0, 0.01, 0.49, 5.0})
        EXPECT_EQ(valeurAnalytique(0.0, t, 50), 0.0) << t;
}

// A negative time makes the damping overflow: an odd term then gives an
// infinity (or NaN where the sine is zero) and the next even term 0 * inf.
TEST(Analytique, TempsNegatifsInfinisEtNaN)
{
    EXPECT_EQ(valeurAnalytique(0.5, -100.0, 3), -HUGE_VAL); // exp(1011) overflows, k = 1 only
    EXPECT_TRUE(std::isnan(valeurAnalytique(0.0, -100.0, 3))); // sin(0) * inf
    EXPECT_TRUE(std::isnan(valeurAnalytique(0.5, -100.0, 4))); // then 0 * inf
    EXPECT_TRUE(std::isnan(valeurAnalytique(0.5, -10.0, 6)));  // overflow from k = 3
    EXPECT_TRUE(std::isfinite(valeurAnalytique(0.5, -1.0, 6)));
}

// At t = 0 the 48 terms of DIMENSION 50 reproduce exp(-0.5x) x (x - 1) to
// about 3e-4: what 3.14 in place of pi leaves.
TEST(Analytique, ProfilInitialADimensionCinquante)
{
    for (double pasX : {0.02, 0.01}) {
        double pire = 0;
        for (std::size_t i = 0; i + 1 < 50; ++i) {
            const double x = pointGrille(i, pasX);
            const double profil = std::exp(-0.5 * x) * x * (x - 1);
            pire = std::max(pire, std::fabs(valeurAnalytique(x, 0.0, 50) - profil));
        }
        EXPECT_LT(pire, 1e-3) << "pasX = " << pasX;
        EXPECT_GT(pire, 1e-5) << "pasX = " << pasX << ": 3.14 is not pi";
    }
}

} // namespace

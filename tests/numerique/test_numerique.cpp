// Crank-Nicolson scheme: counts, coefficients, the initial column, small
// exact cases and convergence to the true solution.

#include "support/schemas.h"
#include "precision.h"
#include "Resolution_numerique.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

TEST(Numerique, ComptesParQuotientEtenduTronque)
{
    const struct {
        double numerateur, pas;
        long long attendu;
    } cas[] = {
        {1, 0.1, 9},    {1, 0.2, 4},   {1, 0.05, 19},  {1, 0.02, 49},   {1, 0.01, 99},
        {1, 0.001, 999}, {5, 0.01, 499}, {1, 0.5, 2},   {1, 0.25, 4},    {1, 0.125, 8},
        {0.5, 0.1, 4},  {2, 0.5, 4},   {0.1, 0.01, 10}, {0.3, 0.1, 2},   {0.009, 0.01, 0},
    };
    for (const auto& c : cas)
        EXPECT_EQ(compte(c.numerateur, c.pas), c.attendu) << c.numerateur << " / " << c.pas;
}

TEST(Numerique, ComptesHorsDesEntiers)
{
    EXPECT_EQ(compte(1, 1e-12), -1);
    EXPECT_EQ(compte(1, 0), -1);
    EXPECT_EQ(compte(HUGE_VAL, 1), -1);
    EXPECT_EQ(compte(std::nan(""), 1), -1);
    EXPECT_EQ(compte(2147483647.0, 1), 2147483647);
    EXPECT_EQ(compte(2147483648.0, 1), -1);
}

double profil(double x) { return std::exp(-0.5 * x) * x * (x - 1); }

TEST(Numerique, ColonneInitialeEtBords)
{
    const auto U = schemaSurGrille<float>(Chemin::reference, 0.1, 0.01, 9, 20);
    for (std::size_t i = 1; i < 9; ++i) {
        const double x = pointGrille(i, 0.1);
        EXPECT_NEAR(U.valeur(i, 0), profil(x), 1e-16) << x;
        EXPECT_LT(U.valeur(i, 0), 0);
    }
    // The last node is x = 0.9: it holds 0, though the profile there does not.
    for (std::size_t j = 0; j <= 20; ++j)
        for (std::size_t i : {0u, 9u}) {
            EXPECT_EQ(U.valeur(i, j), 0.0);
            EXPECT_FALSE(std::signbit(U.valeur(i, j)));
        }
}

// n = 2: one interior node; each level is (1 - r) / (1 + r) = 3/7 of the
// last, up to the float roundings of the right-hand side and the solution.
TEST(Numerique, UnSeulNoeudInterieur)
{
    const auto U = schemaSurGrille<float>(Chemin::reference, 0.5, 0.1, 2, 2);
    EXPECT_NEAR(U.valeur(1, 0), -0.25 * std::exp(-0.25), 1e-16);
    // K[0] = (1 - r) V[1] rounded to double then float; V[1] = K[0] / d1.
    const etendu unMoinsR = 1 - etendu{0.1} / etendu{0.25};
    const float K0 = static_cast<float>(static_cast<double>(unMoinsR * static_cast<float>(U.valeur(1, 0))));
    EXPECT_EQ(U.valeur(1, 1), static_cast<float>(etendu{K0} / etendu{1.4f}));
    for (std::size_t j = 1; j <= 2; ++j)
        EXPECT_NEAR(U.valeur(1, j) / U.valeur(1, j - 1), 3.0 / 7.0, 3e-7) << j;
}

// pasX 0.25, pasT 0.01, one step: the three new values solve the 3 x 3
// system built from the float coefficients and the float old level.
TEST(Numerique, UnPasSurQuatreIntervalles)
{
    const auto U = schemaSurGrille<float>(Chemin::reference, 0.25, 0.01, 4, 1);
    const float a1 = -0.09f, b1 = -0.07f, d1 = 1.16f;
    const double r = 0.16, s = 0.01;
    double ancien[5], nouveau[5];
    for (std::size_t i = 0; i < 5; ++i) {
        ancien[i] = static_cast<float>(U.valeur(i, 0));
        nouveau[i] = U.valeur(i, 1);
    }
    for (std::size_t i = 1; i < 4; ++i) {
        const double droite = (r / 2 - s) * ancien[i - 1] + (1 - r) * ancien[i] + (r / 2 + s) * ancien[i + 1];
        const double gauche = b1 * nouveau[i - 1] + d1 * nouveau[i] + a1 * nouveau[i + 1];
        EXPECT_NEAR(gauche, droite, 4 * std::numeric_limits<float>::epsilon() * std::fabs(droite)) << i;
        EXPECT_LT(std::fabs(nouveau[i]), std::fabs(U.valeur(i, 0))) << i;
    }
}

TEST(Numerique, SansPasSeuleLaColonneInitiale)
{
    const auto U = schemaSurGrille<float>(Chemin::reference, 0.25, 0.01, 4, 0);
    EXPECT_EQ(U.m, 0);
    EXPECT_TRUE(U.niveaux.empty());
    EXPECT_EQ(U.initial.size(), 5u);
}

// The true solution, with pi: exp(-x/2 - t/4) sum 4((-1)^k - 1)/(k pi)^3
// exp(-k^2 pi^2 t) sin(k pi x), summed until the terms vanish.
double solutionExacte(double x, double t)
{
    if (t == 0)
        return profil(x);
    const double pi = std::numbers::pi;
    double somme = 0;
    for (int k = 1; k < 100000; k += 2) {
        const double terme = -8 / std::pow(k * pi, 3) * std::exp(-k * k * pi * pi * t);
        if (std::fabs(terme) < 1e-18)
            break;
        somme += terme * std::sin(k * pi * x);
    }
    return std::exp(-x / 2 - t / 4) * somme;
}

// On grids that end exactly at x = 1, with pasT proportional to pasX^2, the
// largest error is divided by about 4 each time pasX is halved: a wrong
// sign or index in the scheme would leave an error that does not shrink.
TEST(Numerique, ConvergeVersLaSolutionExacte)
{
    const double T = 0.25;
    double erreurs[4];
    int e = 0;
    for (double pasX : {0.25, 0.125, 0.0625, 0.03125}) {
        const double pasT = pasX * pasX;
        const int n = static_cast<int>(compte(1, pasX));
        const int m = static_cast<int>(compte(T, pasT));
        const auto U = schemaSurGrille<float>(Chemin::reference, pasX, pasT, n, m);
        double pire = 0;
        for (std::size_t i = 0; i <= static_cast<std::size_t>(n); ++i)
            for (std::size_t j = 1; j <= static_cast<std::size_t>(m); ++j)
                pire = std::max(pire, std::fabs(U.valeur(i, j) - solutionExacte(pointGrille(i, pasX), pointGrille(j, pasT))));
        erreurs[e++] = pire;
    }
    for (int k = 1; k < 4; ++k) {
        const double rapport = erreurs[k - 1] / erreurs[k];
        std::printf("pasX %g: erreur %g, rapport %g\n", 0.25 / (1 << k), erreurs[k], rapport);
        EXPECT_GT(rapport, 3.3) << "pasX " << 0.25 / (1 << k) << ", erreurs " << erreurs[k - 1] << " / " << erreurs[k];
        EXPECT_LT(rapport, 4.7) << "pasX " << 0.25 / (1 << k) << ", erreurs " << erreurs[k - 1] << " / " << erreurs[k];
    }
}

} // namespace

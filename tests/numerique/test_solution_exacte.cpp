// The true solution: its two forms against each other and against a long
// double sum of many terms, the equation itself by finite differences, the
// initial profile as t -> 0, the boundaries, the domain, and the grid
// against the point-by-point values.

#include "solution_exacte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

// x = 0, 0.01 ... 1 and a few that fall between.
std::vector<double> abscissesEssayees()
{
    std::vector<double> x;
    for (int i = 0; i <= 100; ++i)
        x.push_back(i / 100.0);
    for (double v : {1e-9, 1e-4, 0.123456789, 0.5 + 1e-12, 0.987654321, 1 - 1e-4, 1 - 1e-9})
        x.push_back(v);
    return x;
}

// The series in long double, term by term, until the terms are below 1e-24:
// another precision, another pi, another count, the same formula.
double serieLongue(double x, double t)
{
    const long double pi = std::numbers::pi_v<long double>;
    long double somme = 0;
    for (int k = 1;; k += 2) {
        const long double kpi = k * pi;
        const long double amplitude = 8 / (kpi * kpi * kpi) * std::exp(-kpi * kpi * static_cast<long double>(t));
        if (amplitude < 1e-24L)
            break;
        somme -= amplitude * std::sin(kpi * static_cast<long double>(x));
    }
    return static_cast<double>(std::exp(-static_cast<long double>(x) / 2 - static_cast<long double>(t) / 4) * somme);
}

// Both forms with the counts their bounds ask for, wherever both can be had:
// from t = 1e-6, where the series needs some 750 terms, to t = 5, where the
// images need 24 intervals a side. Each is within 5e-15 of w by its bound;
// with the roundings they must agree to 1e-14, and do to a few 1e-16.
TEST(SolutionExacte, LesDeuxFormesConcordent)
{
    for (double t : {1e-6, 1e-5, 1e-4, 1e-3, 0.003, 0.01, 0.03, 0.1, 0.3, 1.0, 5.0}) {
        const int termes = termesSerieExacte(t, 1 << 20);
        const int images = imagesSolutionExacte(t);
        ASSERT_LE(termes, 1 << 20) << t;
        double pire = 0;
        for (double x : abscissesEssayees())
            pire = std::max(pire, std::fabs(solutionExacteSerie(x, t, termes) - solutionExacteImages(x, t, images)));
        EXPECT_LT(pire, 1e-14) << "t = " << t << ": " << termes << " terms, " << images << " images";
    }
}

// Against the long double sum, at the instants where it converges in a few
// thousand terms: solutionExacte with its own choice of form and count.
TEST(SolutionExacte, ContreUneSommeEnPrecisionEtendue)
{
    double pire = 0;
    for (double t : {1e-4, 2e-4, 5e-4, 1e-3, 0.0123, 0.05, 0.25, 0.5, 1.0, 3.0})
        for (double x : abscissesEssayees()) {
            const double ecart = std::fabs(solutionExacte(x, t) - serieLongue(x, t));
            EXPECT_LT(ecart, 1e-14) << "x = " << x << ", t = " << t;
            pire = std::max(pire, ecart);
        }
    // The roundings of a double sum of a few dozen terms of at most 0.26.
    EXPECT_LT(pire, 4e-15);
}

// The counts follow t: more terms and fewer images as t -> 0, and the form
// solutionExacte picks changes where the series would need more than
// termesSerieMax terms (about t = 1.3e-4).
TEST(SolutionExacte, ComptesSelonLeTemps)
{
    int termesAvant = 1 << 30, imagesAvant = 0;
    for (double t = 1e-7; t < 20; t *= 1.5) {
        const int termes = termesSerieExacte(t, 1 << 22);
        const int images = imagesSolutionExacte(t);
        EXPECT_LE(termes, termesAvant) << t;
        EXPECT_GE(images, imagesAvant) << t;
        termesAvant = termes;
        imagesAvant = images;
    }
    EXPECT_EQ(termesSerieExacte(1e-5, termesSerieMax), termesSerieMax + 1);
    EXPECT_LE(termesSerieExacte(2e-4, termesSerieMax), termesSerieMax);
    EXPECT_EQ(imagesSolutionExacte(1e-4), 1);
    EXPECT_EQ(termesSerieExacte(HUGE_VAL, termesSerieMax), 1);
}

// Ut - Uxx - Ux by centred differences, steps a fraction of the scale on
// which U varies (sqrt t near the boundaries at small t), measured against
// the size of the three terms: a wrong decay, sign or coefficient leaves a
// residual of the order of the terms themselves.
TEST(SolutionExacte, VerifieLEquation)
{
    for (double t : {2e-5, 1e-4, 1e-3, 0.01, 0.1, 0.5, 1.0}) {
        const double h = 0.01 * std::min(1.0, std::sqrt(t));
        const double k = 0.001 * std::min(1.0, t);
        double pire = 0;
        for (int i = 1; i < 100; ++i) {
            const double x = i / 100.0;
            const double u = solutionExacte(x, t);
            const double ut = (solutionExacte(x, t + k) - solutionExacte(x, t - k)) / (2 * k);
            const double gauche = solutionExacte(x - h, t), droite = solutionExacte(x + h, t);
            const double uxx = (droite - 2 * u + gauche) / (h * h);
            const double ux = (droite - gauche) / (2 * h);
            const double echelle = std::fabs(ut) + std::fabs(uxx) + std::fabs(ux);
            pire = std::max(pire, std::fabs(ut - uxx - ux) / echelle);
        }
        EXPECT_LT(pire, 1e-4) << "t = " << t;
    }
}

// As t -> 0, U tends to the profile: |wt| = |heat kernel * F''| <= 2, so
// |w - x (x - 1)| <= 2t, and |U - profile| <= 2t + t/16. Inside, away from
// the boundaries by many sqrt t, w is x (x - 1) + 2t to within the
// boundaries' exponentially small share: (U - profile) / t tends to
// e^(-x/2) (2 - x (x - 1) / 4). At t = 0, the profile itself.
TEST(SolutionExacte, TendVersLeProfilInitial)
{
    for (double x : abscissesEssayees()) {
        EXPECT_EQ(solutionExacte(x, 0), profilInitial(x)) << x;
        EXPECT_EQ(profilInitial(x), std::exp(-0.5 * x) * x * (x - 1)) << x;
        for (double t : {1e-14, 1e-10, 1e-7, 1e-5, 1e-3, 1e-2})
            EXPECT_LE(std::fabs(solutionExacte(x, t) - profilInitial(x)), (2 + 1.0 / 16) * t + 1e-14)
                << "x = " << x << ", t = " << t;
    }
    for (double x : {0.2, 0.5, 0.7}) {
        const double t = 1e-6;
        const double pente = (solutionExacte(x, t) - profilInitial(x)) / t;
        EXPECT_NEAR(pente, std::exp(-x / 2) * (2 - x * (x - 1) / 4), 1e-6) << x;
    }
}

// U = 0 at both ends, exactly and without a sign (where the profile gives
// -0 at x = 0 and the series a rounding of sin(k pi) at x = 1); U < 0
// inside (w starts at or below 0 and so stays).
TEST(SolutionExacte, BordsEtSigne)
{
    for (double t : {0.0, 1e-9, 1e-6, 1e-4, 1e-3, 0.01, 0.1, 1.0, 2.0, 50.0, HUGE_VAL}) {
        for (const double bord : {0.0, 1.0}) {
            const double u = solutionExacte(bord, t);
            EXPECT_EQ(u, 0.0) << bord << ", " << t;
            EXPECT_FALSE(std::signbit(u)) << bord << ", " << t;
        }
        if (t > 2)
            continue;
        for (double x : abscissesEssayees()) {
            if (x > 0 && x < 1) {
                EXPECT_LT(solutionExacte(x, t), 0) << "x = " << x << ", t = " << t;
            }
        }
    }
    EXPECT_EQ(solutionExacte(0.5, HUGE_VAL), 0.0);
}

TEST(SolutionExacte, HorsDuDomaine)
{
    const double nan = std::nan("");
    const double cas[][2] = {{-1e-12, 0.1}, {1 + 1e-12, 0.1}, {0.5, -1e-300}, {nan, 0.1}, {0.5, nan}, {-HUGE_VAL, 1}};
    for (const auto& c : cas)
        EXPECT_TRUE(std::isnan(solutionExacte(c[0], c[1]))) << c[0] << " " << c[1];
}

// The grid gives solutionExacte's own doubles, bit for bit, with instants of
// every form (the profile, the images, the series with many terms and with
// one) and points outside the domain.
TEST(SolutionExacte, GrilleEgaleAuxValeursPonctuelles)
{
    std::vector<double> x = abscissesEssayees();
    x.insert(x.end(), {-0.25, 1.5, std::nan("")});
    const std::vector<double> t = {0, 1e-7, 1e-5, 1.2e-4, 2e-4, 1e-3, 0.01, 0.0625, 0.5, 3, 100, -0.1, std::nan("")};
    const SolutionExacteGrille grille(x, t);
    ASSERT_EQ(grille.abscisses(), x.size());
    ASSERT_EQ(grille.instants(), t.size());
    for (std::size_t i = 0; i < x.size(); ++i)
        for (std::size_t j = 0; j < t.size(); ++j) {
            const double attendu = solutionExacte(x[i], t[j]), obtenu = grille.valeur(i, j);
            if (std::isnan(attendu))
                EXPECT_TRUE(std::isnan(obtenu)) << x[i] << " " << t[j];
            else
                EXPECT_EQ(std::bit_cast<std::uint64_t>(obtenu), std::bit_cast<std::uint64_t>(attendu))
                    << "x = " << x[i] << ", t = " << t[j] << ": " << obtenu << " against " << attendu;
        }
}

} // namespace

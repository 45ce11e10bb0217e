// The exact solution of the space-discrete problem: its initial values,
// the equation it solves, and the scheme's time error against it, of the
// order of each scheme's steps.

#include "Resolution_numerique.h"
#include "maillage.h"
#include "solution_semi_discrete.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::vector<double> profil(int n)
{
    const Maillage g = maillageSchema(1.0 / n, 1, 1, 0, Comptage::plusProche);
    return calculerSchema<double>({Precision::double_, Chemin::rapide}, g).initial;
}

// At t = 0, the values given; at any t, u' = A u, u' taken by centred
// differences of a small dt (their error dt^2 |u'''|).
TEST(SolutionSemiDiscrete, ResoutLeProblemeDiscretEnEspace)
{
    for (const int n : {4, 16, 64}) {
        SCOPED_TRACE(n);
        const double h = 1.0 / n;
        const std::vector<double> u0 = profil(n);
        const SolutionSemiDiscrete s(h, u0);
        const std::vector<double> debut = s.valeurs(0);
        for (std::size_t i = 0; i < u0.size(); ++i)
            EXPECT_NEAR(debut[i], u0[i], 1e-15) << i;
        const double a = 1 / (h * h) - 1 / (2 * h), b = -2 / (h * h), c = 1 / (h * h) + 1 / (2 * h);
        for (const double t : {0.01, 0.1, 0.4}) {
            const double dt = 1e-5;
            const std::vector<double> u = s.valeurs(t), avant = s.valeurs(t - dt), apres = s.valeurs(t + dt);
            for (std::size_t i = 1; i + 1 < u.size(); ++i) {
                const double derivee = (apres[i] - avant[i]) / (2 * dt);
                const double Au = a * u[i - 1] + b * u[i] + c * u[i + 1];
                EXPECT_NEAR(derivee, Au, 1e-6 * (1 + std::fabs(Au))) << "t " << t << ", node " << i;
            }
        }
    }
}

// At h = 1/64, the time steps halved: the scheme's error at t = 0.5 against
// the space-discrete solution falls as its time order, 1 for implicit
// Euler, 2 for Crank-Nicolson after its start.
TEST(SolutionSemiDiscrete, LOrdreEnTempsSeul)
{
    const int n = 64;
    const double h = 1.0 / n;
    const SolutionSemiDiscrete s(h, profil(n));
    const std::vector<double> exacte = s.valeurs(0.5);
    const struct {
        double theta;
        int demarrage;
        double ordre;
    } cas[] = {{1, 0, 1}, {0.5, 2, 2}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.theta);
        double avant = 0;
        for (int m = 64; m <= 512; m *= 2) {
            Schema schema{Precision::double_, Chemin::rapide};
            schema.theta = c.theta;
            schema.demarrage = c.demarrage;
            const Maillage g = maillageSchema(h, 0.5 / m, 1, 0.5, Comptage::plusProche);
            const TableSchema<double> U = calculerSchema<double>(schema, g);
            double erreur = 0;
            for (std::size_t i = 0; i <= static_cast<std::size_t>(n); ++i)
                erreur = std::max(erreur, std::fabs(U.valeur(i, static_cast<std::size_t>(m)) - exacte[i]));
            if (m > 64) {
                EXPECT_NEAR(std::log2(avant / erreur), c.ordre, 0.1) << m;
            }
            avant = erreur;
        }
    }
}

} // namespace

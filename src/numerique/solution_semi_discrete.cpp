/*
 * Solves the space-discrete problem by its eigenvectors. The constructor projects the initial
 * values once onto the n - 1 sine modes and keeps their weights and rates; valeurs then damps each
 * weight for its t and sums the modes back. No step in time is taken, so each call is independent
 * of the others.
 */
#include "solution_semi_discrete.h"

#include <cmath>

namespace {
constexpr long double pi = 3.141592653589793238462643383279502884L;
}

SolutionSemiDiscrete::SolutionSemiDiscrete(double h, std::span<const double> initial)
    : n_(initial.empty() ? 0 : initial.size() - 1)
{
    // Fewer than two intervals leave no interior node: the tables stay empty and valeurs returns
    // n_ + 1 zeros, one zero for an empty initial.
    if (n_ < 2)
        return;
    const long double H = h, a = 1 / (H * H) - 1 / (2 * H), b = -2 / (H * H), c = 1 / (H * H) + 1 / (2 * H);
    const long double rapport = a / c, racine = std::sqrt(a * c);
    const std::size_t n = n_;
    // sin(i k pi / n) depends on i k mod 2n alone: one table of 2n values.
    sinus_.resize(2 * n);
    for (std::size_t j = 0; j < 2 * n; ++j)
        sinus_[j] = std::sin(static_cast<long double>(j) * pi / static_cast<long double>(n));
    echelle_.resize(n + 1);
    for (std::size_t i = 0; i <= n; ++i)
        echelle_[i] = std::pow(rapport, static_cast<long double>(i) / 2);
    lambda_.assign(n, 0);
    poids_.assign(n, 0);
    for (std::size_t k = 1; k < n; ++k) {
        // For h < 2, 2 sqrt(a c) is below 2/h^2 = -b, so each rate is negative and its mode decays
        // as t grows.
        lambda_[k] = b + 2 * racine * std::cos(static_cast<long double>(k) * pi / static_cast<long double>(n));
        long double somme = 0;
        for (std::size_t l = 1; l < n; ++l)
            somme += sinus_[(l * k) % (2 * n)] * (static_cast<long double>(initial[l]) / echelle_[l]);
        poids_[k] = 2 * somme / static_cast<long double>(n);
    }
}

std::vector<double> SolutionSemiDiscrete::valeurs(double t) const
{
    std::vector<double> u(n_ + 1, 0.0);
    if (n_ < 2)
        return u;
    const std::size_t n = n_;
    std::vector<long double> amorti(n);
    for (std::size_t k = 1; k < n; ++k)
        amorti[k] = poids_[k] * std::exp(lambda_[k] * static_cast<long double>(t));
    for (std::size_t i = 1; i < n; ++i) {
        long double w = 0;
        for (std::size_t k = 1; k < n; ++k)
            w += amorti[k] * sinus_[(i * k) % (2 * n)];
        u[i] = static_cast<double>(echelle_[i] * w);
    }
    return u;
}

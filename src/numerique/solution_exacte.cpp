// The true solution: the sine series and the image sum, each cut by its
// bound, and their values on a grid.
//
// Bounds. On the domain 0 <= x <= 1, t >= 0 the factor e^(-x/2 - t/4) is at
// most 1, so a bound on what is left out of w bounds what is left out of U.
//
// The series, kept up to k = K = 2 termes - 1: each term left out has
// |sin| <= 1 and e^(-k^2 pi^2 t) <= e^(-(K + 2)^2 pi^2 t), and over odd
// k >= K + 2 the sum of 1 / k^3 is at most its first term plus half the
// integral from K + 2 on (the terms decrease and are 2 apart):
//
//     rest <= 8 / pi^3 e^(-(K + 2)^2 pi^2 t) [ (K + 2)^-3 + (K + 2)^-2 / 4 ].
//
// The images, kept over the intervals n = -N ... N: the others lie in
// [N + 1, +inf) and (-inf, -N], at least N away from any x of [0, 1]; F is
// at most 1/4 in magnitude and the heat kernel at t is the normal density of
// variance 2t, whose mass beyond N on both sides is erfc(N / (2 sqrt t)):
//
//     rest <= erfc(N / (2 sqrt t)) / 4.
//
// Each count is the least whose bound is below resteAdmis = 5e-15. The
// roundings come on top: the terms are at most 8 / pi^3 < 0.26 and decrease
// as k^-3 (the series is summed from its smallest term up), the pieces of
// the image sum are a few products of values at most 2; the tests find the
// two forms within 3e-15 of each other and of a long double sum.

#include "solution_exacte.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
constexpr double pasUnNombre = std::numeric_limits<double>::quiet_NaN();
constexpr int imagesMax = 1 << 20;

bool dansLeDomaine(double x, double t)
{
    return x >= 0 && x <= 1 && t >= 0;
}

double exponentielleAbscisse(double x)
{
    return std::exp(-0.5 * x);
}

double facteurTemps(double t)
{
    return std::exp(-0.25 * t);
}

// The damped coefficient of odd term k at t, with e^(-t/4) in it:
// -8 / (k pi)^3 e^(-((k pi)^2 + 1/4) t).
double coefficientAmorti(int k, double t)
{
    const double kpi = static_cast<double>(k) * pi;
    return -8.0 / (kpi * kpi * kpi) * std::exp(-(kpi * kpi + 0.25) * t);
}

double sinusTerme(int k, double x)
{
    return std::sin(static_cast<double>(k) * pi * x);
}

// The sum of coefficients[q] sinus[q], q = termes - 1 down to 0: the smallest
// terms first.
double sommeSerie(const double* coefficients, const double* sinus, int termes)
{
    double somme = 0;
    for (int q = termes - 1; q >= 0; --q)
        somme += coefficients[q] * sinus[q];
    return somme;
}

// The tail of the normal law beyond |s| standard deviations, on one side.
double queue(double s)
{
    return 0.5 * std::erfc(std::fabs(s) / std::numbers::sqrt2);
}

// The normal density at s.
double densite(double s)
{
    constexpr double unSurRacineDeuxPi = std::numbers::inv_sqrtpi / std::numbers::sqrt2;
    return unSurRacineDeuxPi * std::exp(-0.5 * s * s);
}

// w by the image sum over the intervals n = -N ... N. Interval n holds
// (-1)^n p(y - n), p(u) = u (u - 1); with z = x - n and v = y - x normal of
// deviation sigma, p(z + v) = p(z) + (2z - 1) v + v^2, so that its piece is
// p(z) M0 + (2z - 1) M1 + M2, the moments of v over the interval, from the
// bounds a = -z / sigma, b = (1 - z) / sigma in deviations:
//   M0 = Phi(b) - Phi(a),  M1 = sigma (phi(a) - phi(b)),
//   M2 = sigma^2 (M0 + a phi(a) - b phi(b)).
// M0 is formed from the tails, never as the difference of two values near 1.
// Adjacent intervals share a bound: each is formed once.
double ondeImages(double x, double t, int N)
{
    const double sigma = std::sqrt(2 * t);
    double w = 0;
    double a = (-N - x) / sigma;
    double queueA = queue(a), densiteA = densite(a);
    for (int n = -N; n <= N; ++n) {
        const double b = (n + 1 - x) / sigma;
        const double queueB = queue(b), densiteB = densite(b);
        const double M0 = a >= 0 ? queueA - queueB : b <= 0 ? queueB - queueA : 1 - queueA - queueB;
        const double M1 = sigma * (densiteA - densiteB);
        const double M2 = sigma * sigma * (M0 + a * densiteA - b * densiteB);
        const double z = x - n;
        const double piece = z * (z - 1) * M0 + (2 * z - 1) * M1 + M2;
        w += (n % 2 == 0) ? piece : -piece;
        a = b;
        queueA = queueB;
        densiteA = densiteB;
    }
    return w;
}

} // namespace

double profilInitial(double x)
{
    return exponentielleAbscisse(x) * x * (x - 1);
}

int termesSerieExacte(double t, int plafond)
{
    if (std::isinf(t) && t > 0)
        return 1;
    for (int termes = 1; termes <= plafond; ++termes) {
        const double k = 2.0 * termes + 1; // the first term left out
        const double reste = 8 / (pi * pi * pi) * std::exp(-k * k * pi * pi * t) * (1 / (k * k * k) + 1 / (4 * k * k));
        if (reste <= resteAdmis)
            return termes;
    }
    return plafond + 1;
}

int imagesSolutionExacte(double t)
{
    // No count serves an infinite t: the loop stops all the same.
    int N = 1;
    while (N < imagesMax && std::erfc(N / (2 * std::sqrt(t))) / 4 > resteAdmis)
        ++N;
    return N;
}

double solutionExacteSerie(double x, double t, int termes)
{
    std::vector<double> coefficients(static_cast<std::size_t>(termes)), sinus(coefficients.size());
    for (int q = 0; q < termes; ++q) {
        coefficients[static_cast<std::size_t>(q)] = coefficientAmorti(2 * q + 1, t);
        sinus[static_cast<std::size_t>(q)] = sinusTerme(2 * q + 1, x);
    }
    return exponentielleAbscisse(x) * sommeSerie(coefficients.data(), sinus.data(), termes);
}

double solutionExacteImages(double x, double t, int images)
{
    return exponentielleAbscisse(x) * (facteurTemps(t) * ondeImages(x, t, images));
}

double solutionExacte(double x, double t)
{
    if (!dansLeDomaine(x, t))
        return pasUnNombre;
    if (x == 0 || x == 1)
        return 0; // the boundary condition itself
    if (t == 0)
        return profilInitial(x);
    const int termes = termesSerieExacte(t, termesSerieMax);
    if (termes <= termesSerieMax)
        return solutionExacteSerie(x, t, termes);
    return solutionExacteImages(x, t, imagesSolutionExacte(t));
}

SolutionExacteGrille::SolutionExacteGrille(std::span<const double> abscisses, std::span<const double> instants)
    : x_(abscisses.begin(), abscisses.end())
{
    instants_.reserve(instants.size());
    for (const double t : instants) {
        Instant instant{t, Forme::horsDomaine, 0, coefficients_.size()};
        if (!(t >= 0)) {
        } else if (t == 0) {
            instant.forme = Forme::profil;
        } else if (const int termes = termesSerieExacte(t, termesSerieMax); termes <= termesSerieMax) {
            instant.forme = Forme::serie;
            instant.nombre = termes;
            for (int q = 0; q < termes; ++q)
                coefficients_.push_back(coefficientAmorti(2 * q + 1, t));
            termes_ = std::max(termes_, static_cast<std::size_t>(termes));
        } else {
            instant.forme = Forme::images;
            instant.nombre = imagesSolutionExacte(t);
        }
        instants_.push_back(instant);
    }
    exponentielles_.resize(x_.size());
    sinus_.resize(x_.size() * termes_);
    for (std::size_t i = 0; i < x_.size(); ++i) {
        exponentielles_[i] = exponentielleAbscisse(x_[i]);
        for (std::size_t q = 0; q < termes_; ++q)
            sinus_[i * termes_ + q] = sinusTerme(static_cast<int>(2 * q + 1), x_[i]);
    }
}

double SolutionExacteGrille::valeur(std::size_t i, std::size_t j) const
{
    const Instant& instant = instants_[j];
    const double x = x_[i];
    if (!(x >= 0 && x <= 1))
        return pasUnNombre;
    if ((x == 0 || x == 1) && instant.forme != Forme::horsDomaine)
        return 0;
    switch (instant.forme) {
    case Forme::horsDomaine:
        return pasUnNombre;
    case Forme::profil:
        return exponentielles_[i] * x * (x - 1);
    case Forme::serie:
        return exponentielles_[i] *
               sommeSerie(coefficients_.data() + instant.premier, sinus_.data() + i * termes_, instant.nombre);
    case Forme::images:
        return exponentielles_[i] * (facteurTemps(instant.t) * ondeImages(x, instant.t, instant.nombre));
    }
    return pasUnNombre;
}

// The series solution, as numbers only: no file, no console, no progress.
//
//   U(x, t) = 4 * sum over k = 1 ... DIMENSION - 2 of
//             ((-1)^k - 1) / (3.14 k)^3 * exp(-(9.86 k^2 + 0.25) t) * exp(x / -2) * sin(3.14 k x)
//
// the sine series of the solution that is 0 at both ends, with 3.14 for pi
// and 9.86 for pi squared. Each factor of a term is formed by one function
// below, with its roundings; the straightforward sum (valeurAnalytique) and
// the fast rows (ligneSerie) are both made of them, so that they agree to
// the bit.
#pragma once

#include "precision.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

// ---- The constants of the series --------------------------------------------

// Stands for pi in the cube of the coefficient and in the sine: 3.14, not pi.
inline constexpr double piSerie = 3.14;
// Stands for pi squared in the damping: neither pi squared nor 3.14 squared.
inline constexpr double piCarreSerie = 9.86;
// The decay added to every term's: U = exp(-x/2 - t/4) W turns the equation
// into the heat equation for W.
inline constexpr double decroissanceSerie = 0.25;
// Divisor of x in the exponential of the abscissa.
inline constexpr double diviseurAbscisse = -2.0;
// The sum is kept without it and multiplied when the value is written; a
// power of two, so the product is exact.
inline constexpr double facteurSerie = 4.0;

// ---- The factors of term k, each rounded to double where it is formed ---------

// The series coefficient (pow(-1, k) - 1) / pow(k 3.14, 3): -2 / (3.14 k)^3
// for odd k, 0 for even k. The sign term and k 3.14 are rounded to double.
inline double coefficientSerie(int k)
{
    const double signe = static_cast<double>(etendu{std::pow(-1.0, k)} - 1);
    return static_cast<double>(etendu{signe} /
                               etendu{std::pow(static_cast<double>(static_cast<etendu>(k) * piSerie), 3.0)});
}

// pow(k, 2.0), exact: the square the damping of term k is formed from.
inline double carreSerie(int k)
{
    return std::pow(k, 2.0);
}

// The damped coefficient exp(-(k^2 9.86 + 0.25) t) times the coefficient;
// the argument of exp is rounded to double where it is passed.
inline double amortiSerie(double carre, double coefficient, double t)
{
    const double argument = static_cast<double>(-(etendu{carre} * piCarreSerie + decroissanceSerie) * t);
    return static_cast<double>(etendu{std::exp(argument)} * coefficient);
}

// exp(x / -2.0), shared by every term at x.
inline double exponentielleAbscisse(double x)
{
    return std::exp(static_cast<double>(etendu{x} / diviseurAbscisse));
}

// sin((k 3.14) x), the argument rounded to double where it is passed.
inline double sinusSerie(int k, double x)
{
    return std::sin(static_cast<double>(static_cast<etendu>(k) * piSerie * x));
}

// The cell after term k: the amplitude (the exponential of x times the
// damped coefficient) is rounded to double; the product of the sine with it
// and the sum with the cell are held in extended precision and rounded once,
// into the cell.
inline double ajouterTerme(double cellule, double exponentielle, double sinus, double amorti)
{
    const double amplitude = static_cast<double>(etendu{exponentielle} * amorti);
    return static_cast<double>(etendu{sinus} * amplitude + etendu{cellule});
}

// ---- The straightforward sum ------------------------------------------------

// The value written at (x, t): four times the sum of the DIMENSION - 2 terms
// added one by one in ascending k, every factor formed afresh. The reference
// every faster evaluation is compared with.
double valeurAnalytique(double x, double t, int DIMENSION);

// ---- The fast rows ----------------------------------------------------------

// What the terms at the grid points share, each formed once from the same
// arguments as in valeurAnalytique: the damped coefficient of every term at
// every time, odd and even terms apart.
struct FacteursSerie {
    double pasX = 0;
    std::size_t points = 0;   // DIMENSION: the times, and one more than the abscissas
    std::size_t termes = 0;   // DIMENSION - 2, or 0
    std::size_t impairs = 0;  // terms k = 1, 3, 5 ...
    std::size_t pairs = 0;    // terms k = 2, 4, 6 ...
    // Damped coefficient of term k at time j: amortiImpairs[j * impairs +
    // (k - 1) / 2] for odd k, amortiPairs[j * pairs + k / 2 - 1] for even k.
    std::vector<double> amortiImpairs;
    std::vector<double> amortiPairs;
    // pairsNuls[j]: every even damped coefficient at time j is a zero.
    std::vector<unsigned char> pairsNuls;
};

// How independent pieces of work are run: repartir(nombre, tache) calls
// tache(0) ... tache(nombre - 1), in any order, on any threads, and returns
// once all are done. The numerics only say what is independent; who runs it
// is the caller's (one thread by default).
using Repartition = std::function<void(std::size_t nombre, const std::function<void(std::size_t)>& tache)>;
void enSequence(std::size_t nombre, const std::function<void(std::size_t)>& tache);

// The factors of the DIMENSION x DIMENSION grid (DIMENSION >= 1; below, an
// empty grid), the times spread by repartir. Throws std::bad_alloc when
// they do not fit in memory.
FacteursSerie preparerSerie(double pasX, double pasT, int DIMENSION, const Repartition& repartir = enSequence);

// Bytes the factors of a grid of that dimension take (8 DIMENSION^2 about),
// for any dimension a caller is asked for, even one beyond an int; and the
// same bytes block by block, as preparerSerie asks for them: the odd terms',
// the even terms', the marks of the times whose even terms are all zeros.
double tailleFacteursSerie(long long DIMENSION);
struct BlocsFacteursSerie {
    double impairs, pairs, nuls;
};
BlocsFacteursSerie blocsFacteursSerie(long long DIMENSION);

// The DIMENSION values of abscissa i (x = i pasX) at the times j = 0 ...
// DIMENSION - 1, into U; each is valeurAnalytique(x, t_j, DIMENSION) to the
// bit. sinus is scratch space for facteurs.termes values: nothing is
// allocated. Safe to call from several threads at once on the same factors.
void ligneSerie(const FacteursSerie& facteurs, std::size_t i, double* U, double* sinus);

// The Crank-Nicolson scheme, as numbers only: no file, no console, no
// progress.
//
// With r = pasT / pasX^2 and s = pasT / (4 pasX), each step solves, for the
// interior nodes i = 1 ... n - 1,
//
//   (s - r/2) u(i-1, j) + (1 + r) u(i, j) - (r/2 + s) u(i+1, j)
//       = (r/2 - s) u(i-1, j-1) + (1 - r) u(i, j-1) + (r/2 + s) u(i+1, j-1)
//
// with u = 0 at nodes 0 and n: the implicit coefficients are floats, the
// explicit ones stay in extended precision, the levels are floats.
//
// The same scheme runs in double precision too: the same algorithm, the
// same operations in the same order, with doubles where the single
// precision one has floats (the implicit coefficients, the levels, the
// solver's results); Reel below is float or double. The single precision
// one is the program's, and its tables are byte for byte what they were.
#pragma once

#include "precision.h"

#include <cstddef>
#include <functional>
#include <vector>

// The precision of the levels: float (the program's scheme) or double.
enum class Precision { simple, double_ };

// A count: the quotient numerateur / pas formed in extended precision and
// truncated toward zero, never rounded to double first (1 / 0.1 gives 9).
// Returns -1 when the quotient is not a number or does not fit in an int.
long long compte(double numerateur, double pas);

// ---- Coefficients -----------------------------------------------------------

template <typename Reel>
struct CoefficientsSchemaEn {
    // Implicit side, each rounded once to Reel: the upper, lower and
    // diagonal coefficients of the rows.
    Reel a1, b1, d1;
    // Explicit side, unrounded: the coefficients of V[r + 2], V[r + 1] and
    // V[r] in the right-hand side of row r.
    etendu c2, c1, c0;
};
using CoefficientsSchema = CoefficientsSchemaEn<float>;

// The coefficients for the two steps, p = pow(pasX, 2.0):
//   a1 = pasT / (p -2) + pasT / (pasX -4),  b1 = pasT / (p -2) + pasT / (pasX 4),
//   d1 = pasT / p + 1,
//   c2 = pasT / (p + p) + pasT / (pasX 4),  c1 = 1 - pasT / p,
//   c0 = pasT / (p + p) - pasT / (pasX 4).
CoefficientsSchema coefficientsSchema(double pasX, double pasT);
template <typename Reel>
CoefficientsSchemaEn<Reel> coefficientsSchemaEn(double pasX, double pasT);

// Right-hand side of row r from the previous level W, with its three
// roundings: c2 W[r + 2] to double, plus c1 W[r + 1] to double, plus c0 W[r]
// to Reel (float, or double).
template <typename Reel>
inline Reel secondMembre(const CoefficientsSchemaEn<Reel>& c, const Reel* W, std::size_t r)
{
    const double s1 = static_cast<double>(c.c2 * etendu{W[r + 2]});
    const double s2 = static_cast<double>(etendu{s1} + c.c1 * etendu{W[r + 1]});
    return static_cast<Reel>(etendu{s2} + c.c0 * etendu{W[r]});
}

// ---- The table of the levels ------------------------------------------------

// The initial level as doubles (n + 1 values) and levels 1 ... m as Reel,
// level j at niveaux[(j - 1) * (n + 1) + i]: 4 (n + 1) m + 8 (n + 1) bytes
// for floats, 8 (n + 1) (m + 1) for doubles.
template <typename Reel>
struct TableSchema {
    int n = 0;
    int m = 0;
    std::vector<double> initial;
    std::vector<Reel> niveaux;

    double valeur(std::size_t i, std::size_t j) const { return j == 0 ? initial[i] : niveau(i, j); }
    // The value of node i at level j >= 1, as stored.
    Reel niveau(std::size_t i, std::size_t j) const
    {
        return niveaux[(j - 1) * (static_cast<std::size_t>(n) + 1) + i];
    }
};
using TableNumerique = TableSchema<float>;
using TableNumeriqueDouble = TableSchema<double>;

// A table for n intervals and m steps, not yet filled. Throws std::bad_alloc
// (or std::length_error) when it cannot be had.
TableNumerique allouerTableNumerique(int n, int m);
TableNumeriqueDouble allouerTableNumeriqueDouble(int n, int m);

// Bytes such a table takes.
double tailleTableNumerique(int n, int m);
double tailleTableNumeriqueDouble(int n, int m);

// ---- The steps --------------------------------------------------------------

// Fills a table made by allouerTableNumerique (n >= 2): the initial profile
// exp(-0.5x) x (x - 1) at x = i pasX, zero at both ends, then the m steps,
// calling apresPas, if given, once each level is stored.
//
// avancerSchema forms the pivots of the elimination once (they depend on
// the coefficients alone), then per step eliminates each row as its
// right-hand side is formed and substitutes back into the level's place in
// the table: nothing is allocated per step. avancerSchemaReference builds
// the arrays A, B, D once and K at every step and calls AlgoThomas, as the
// scheme is stated. Both give the same bits, whatever the steps. Each has
// its double precision form, on the table of doubles, which the two give
// alike as well.
void avancerSchema(double pasX, double pasT, TableNumerique& U, const std::function<void()>& apresPas = {});
void avancerSchemaReference(double pasX, double pasT, TableNumerique& U,
                            const std::function<void()>& apresPas = {});
void avancerSchema(double pasX, double pasT, TableNumeriqueDouble& U, const std::function<void()>& apresPas = {});
void avancerSchemaReference(double pasX, double pasT, TableNumeriqueDouble& U,
                            const std::function<void()>& apresPas = {});

// A table allocated and filled by avancerSchema, avancerSchemaReference.
TableNumerique schemaNumerique(double pasX, double pasT, int n, int m);
TableNumerique schemaNumeriqueReference(double pasX, double pasT, int n, int m);
TableNumeriqueDouble schemaNumeriqueDouble(double pasX, double pasT, int n, int m);
TableNumeriqueDouble schemaNumeriqueDoubleReference(double pasX, double pasT, int n, int m);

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
#pragma once

#include "precision.h"

#include <cstddef>
#include <functional>
#include <vector>

// A count: the quotient numerateur / pas formed in extended precision and
// truncated toward zero, never rounded to double first (1 / 0.1 gives 9).
// Returns -1 when the quotient is not a number or does not fit in an int.
long long compte(double numerateur, double pas);

// ---- Coefficients -----------------------------------------------------------

struct CoefficientsSchema {
    // Implicit side, each rounded once to float: the upper, lower and
    // diagonal coefficients of the rows.
    float a1, b1, d1;
    // Explicit side, unrounded: the coefficients of V[r + 2], V[r + 1] and
    // V[r] in the right-hand side of row r.
    etendu c2, c1, c0;
};

// The coefficients for the two steps, p = pow(pasX, 2.0):
//   a1 = pasT / (p -2) + pasT / (pasX -4),  b1 = pasT / (p -2) + pasT / (pasX 4),
//   d1 = pasT / p + 1,
//   c2 = pasT / (p + p) + pasT / (pasX 4),  c1 = 1 - pasT / p,
//   c0 = pasT / (p + p) - pasT / (pasX 4).
CoefficientsSchema coefficientsSchema(double pasX, double pasT);

// Right-hand side of row r from the previous level W, with its three
// roundings: c2 W[r + 2] to double, plus c1 W[r + 1] to double, plus c0 W[r]
// to float.
inline float secondMembre(const CoefficientsSchema& c, const float* W, std::size_t r)
{
    const double s1 = static_cast<double>(c.c2 * etendu{W[r + 2]});
    const double s2 = static_cast<double>(etendu{s1} + c.c1 * etendu{W[r + 1]});
    return static_cast<float>(etendu{s2} + c.c0 * etendu{W[r]});
}

// ---- The table of the levels ------------------------------------------------

// The initial level as doubles (n + 1 values) and levels 1 ... m as floats,
// level j at niveaux[(j - 1) * (n + 1) + i]: 4 (n + 1) m + 8 (n + 1) bytes.
struct TableNumerique {
    int n = 0;
    int m = 0;
    std::vector<double> initial;
    std::vector<float> niveaux;

    double valeur(std::size_t i, std::size_t j) const { return j == 0 ? initial[i] : niveau(i, j); }
    // The float of node i at level j >= 1.
    float niveau(std::size_t i, std::size_t j) const
    {
        return niveaux[(j - 1) * (static_cast<std::size_t>(n) + 1) + i];
    }
};

// A table for n intervals and m steps, not yet filled. Throws std::bad_alloc
// (or std::length_error) when it cannot be had.
TableNumerique allouerTableNumerique(int n, int m);

// Bytes such a table takes.
double tailleTableNumerique(int n, int m);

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
// scheme is stated. Both give the same bits, whatever the steps.
void avancerSchema(double pasX, double pasT, TableNumerique& U, const std::function<void()>& apresPas = {});
void avancerSchemaReference(double pasX, double pasT, TableNumerique& U,
                            const std::function<void()>& apresPas = {});

// A table allocated and filled by avancerSchema, avancerSchemaReference.
TableNumerique schemaNumerique(double pasX, double pasT, int n, int m);
TableNumerique schemaNumeriqueReference(double pasX, double pasT, int n, int m);

// The theta-schemes, Crank-Nicolson the program's, as numbers only: no file,
// no console, no progress.
//
// Crank-Nicolson: with r = pasT / pasX^2 and s = pasT / (4 pasX), each step solves, for the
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
//
// A weight theta of the implicit side other than 1/2 puts theta where
// Crank-Nicolson has 1/2 on the left and 1 - theta where it has 1/2 on the
// right (coefficientsSchemaEn).
#pragma once

#include "maillage.h"
#include "precision.h"

#include <cstddef>
#include <functional>
#include <vector>

// The precision of the levels: float (the program's scheme) or double.
enum class Precision { simple, double_ };

// The path of the steps: the fast one, or the straightforward one every fast
// path is the same bits as (the reference of the tests and benchmarks).
enum class Chemin { rapide, reference };

// The scheme a run takes: the theta-scheme of weight theta on the implicit
// side (1/2 Crank-Nicolson, the program's; 1 implicit Euler; 0 explicit
// Euler, which solves nothing), its first demarrage / 2 steps each taken as
// two implicit Euler half-steps (demarrage even: a start that damps the
// stiff modes the initial profile's corner excites, before the steps of
// theta take over), and the gradation of its time grid toward t = 0, which
// the front ends give the grid (maillageGradue, maillage.h): the steps
// themselves are the grid's, read from its instants.
struct Schema {
    Precision precision = Precision::simple;
    Chemin chemin = Chemin::rapide;
    double theta = 0.5;
    int demarrage = 0;
    double gradation = 1;
};

// The scheme's grid: grille with the schema's gradation.
Maillage maillageDuSchema(const Maillage& grille, const Schema& schema);

// The bound of r = pasT / pasX^2 beyond which the steps of weight theta
// amplify the stiffest modes, r (1 - 2 theta) <= 1/2: 1 / (2 (1 - 2 theta))
// for theta below 1/2, none (infinite) from 1/2 on.
double rapportStable(double theta);

// The precision whose levels are Reel.
template <typename Reel>
inline constexpr Precision precisionDe = sizeof(Reel) == sizeof(float) ? Precision::simple : Precision::double_;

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

// The coefficients of the two sides, with r = pasT / pasX^2 and
// s = pasT / (4 pasX):
//   a1 = -r/2 - s,  b1 = s - r/2,  d1 = 1 + r,
//   c2 = r/2 + s,   c1 = 1 - r,    c0 = r/2 - s.
// The code forms them with p = pow(pasX, 2.0) as
//   a1 = pasT / (p * -2) + pasT / (pasX * -4),  b1 = pasT / (p * -2) + pasT / (pasX * 4),
//   d1 = pasT / p + 1,
//   c2 = pasT / (p + p) + pasT / (pasX * 4),  c1 = 1 - pasT / p,
//   c0 = pasT / (p + p) - pasT / (pasX * 4):
// that order of the operations, and no other, fixes the tables' bytes.
//
// With a weight theta other than 1/2, with R = pasT / p and S = pasT / (pasX * 2)
// (r and 2s):
//   a1 = -(theta (R + S)),  b1 = -(theta (R - S)),  d1 = 1 + 2 theta R,
//   c2 = (1 - theta) (R + S),  c1 = 1 - 2 (1 - theta) R,  c0 = (1 - theta) (R - S).
CoefficientsSchema coefficientsSchema(double pasX, double pasT);
template <typename Reel>
CoefficientsSchemaEn<Reel> coefficientsSchemaEn(double pasX, double pasT, double theta = 0.5);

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
// level j at niveaux[(j - 1) * (n + 1) + i].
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

// The bytes of the two blocks of a table of the grid's n intervals and m
// steps: the levels 1 ... m, 4 (n + 1) m for floats, 8 (n + 1) m for
// doubles, and the initial level, 8 (n + 1).
struct TailleTableSchema {
    double niveaux, initial;
    double total() const { return niveaux + initial; }
};
template <typename Reel>
TailleTableSchema tailleTableSchema(const Maillage& grille);

// The bytes of the grid's values all as doubles, the initial level among
// them, 8 (n + 1) (m + 1): the table as a caller widens it.
double tailleValeursSchema(const Maillage& grille);

// The bytes the fast steps hold beside the table, at most: the pivots, the
// level they start from and the rows eliminated, up to n + 1 values of Reel
// each; with a start of half-steps, their pivots and the level between two
// half-steps too.
template <typename Reel>
double tailleTravailSchema(const Maillage& grille, const Schema& schema = {});

// A table of the grid, not yet filled. Throws std::bad_alloc (or
// std::length_error) when it cannot be had.
template <typename Reel>
TableSchema<Reel> allouerTableSchema(const Maillage& grille);

// ---- The steps --------------------------------------------------------------

// Fills a table of the grid (n >= 2), whose Reel is the scheme's precision,
// each step the time axis's (Axe::pasVers: on a graded axis each step its
// own coefficients and pivots):
// the initial profile exp(-0.5x) x (x - 1) at the nodes of grille.x (held in extended
// precision, never rounded by itself), zero at both ends, then the m steps,
// calling apresPas, if given, once each level is stored.
//
// The fast path forms the pivots of the elimination once (they depend on
// the coefficients alone), then per step eliminates each row as its
// right-hand side is formed and substitutes back into the level's place in
// the table: nothing is allocated per step. The reference builds the arrays
// A, B, D once and K at every step and calls AlgoThomas, as the scheme is
// stated. Both give the same bits, whatever the steps, in either precision.
template <typename Reel>
void avancerSchema(const Schema& schema, const Maillage& grille, TableSchema<Reel>& U,
                   const std::function<void()>& apresPas = {});

// A table of the grid allocated and filled by avancerSchema.
template <typename Reel>
TableSchema<Reel> calculerSchema(const Schema& schema, const Maillage& grille,
                                 const std::function<void()>& apresPas = {});

// The tridiagonal solver of the scheme: the Thomas algorithm, Gaussian
// elimination without pivoting, one forward sweep and one back substitution,
// in single precision, and the same in double precision.
//
// Its three updates are written once, below, and used both by AlgoThomas and
// by the scheme's factored elimination (Resolution_numerique.cpp), which
// forms the pivots once for all its steps: the two agree to the bit because
// they round the same expressions at the same places. Every expression is
// evaluated in extended precision and rounded to the type of the arrays
// (float, or double) only where it is stored. Reel is float or double.
#pragma once

#include "precision.h"

#include <span>
#include <vector>

// Pivot of row i: D[i] - A[i - 1] B[i] / d[i - 1], the product first, then
// its quotient by the previous pivot, then the difference; rounded once.
template <typename Reel>
inline Reel pivotThomas(Reel Di, Reel Aprecedent, Reel Bi, Reel dPrecedent)
{
    return static_cast<Reel>(etendu{Di} - etendu{Aprecedent} * etendu{Bi} / etendu{dPrecedent});
}

// Right-hand side of row i after elimination: K[i] - B[i] k[i - 1] / d[i - 1].
// It divides its own product by the pivot, as pivotThomas does: the
// multiplier B[i] / d[i - 1] is never formed by itself.
template <typename Reel>
inline Reel eliminationThomas(Reel Ki, Reel Bi, Reel kPrecedent, Reel dPrecedent)
{
    return static_cast<Reel>(etendu{Ki} - etendu{Bi} * etendu{kPrecedent} / etendu{dPrecedent});
}

// Value of node i + 1 from row i: (k[i] - A[i] V[i + 2]) / d[i]; for the last
// row, whose right neighbour is the boundary, A[i] V[i + 2] is left out
// (substitutionThomas(k, d)).
template <typename Reel>
inline Reel substitutionThomas(Reel ki, Reel Ai, Reel Vsuivant, Reel di)
{
    return static_cast<Reel>((etendu{ki} - etendu{Ai} * etendu{Vsuivant}) / etendu{di});
}
template <typename Reel>
inline Reel substitutionThomas(Reel ki, Reel di)
{
    return static_cast<Reel>(etendu{ki} / etendu{di});
}

// AlgoThomas(A, B, D, K, n): solves the n - 1 rows
//
//     B[r] V[r] + D[r] V[r + 1] + A[r] V[r + 2] = K[r],   r = 0 ... n - 2,
//
// with V[0] = V[n] = 0, the unknowns being the interior nodes 1 ... n - 1.
//
// On entry:
//   A  upper diagonal, n - 1 floats; A[r] multiplies V[r + 2]. A[n - 2]
//      stands outside the matrix and is never read.
//   B  lower diagonal, n - 1 floats; B[r] multiplies V[r]. B[0] stands
//      outside the matrix and is never read.
//   D  diagonal, n - 1 floats; D[r] multiplies V[r + 1].
//   K  right-hand side, n - 1 floats.
//   n  the number of space intervals of the grid (not of unknowns).
// On exit:
//   A, B, D and K are unchanged; the result is a new vector of n + 1 floats,
//   V[0] and V[n] positive zero, V[1 ... n - 1] the solution.
//
// Quick return: for n < 2 there is no unknown; the result is max(n + 1, 0)
// zeros and no array is read. For n >= 2 each array must hold at least
// n - 1 floats.
// Pivots: none is searched for or tested. A zero pivot d[r] is divided by
// all the same: with the floating-point exceptions masked it gives infinite
// or NaN values in the rows that depend on it, and the call still returns
// normally with every entry written.
//
// The second form is the same algorithm on doubles: the same expressions,
// rounded to double where the first rounds them to float.
std::vector<float> AlgoThomas(std::span<const float> A, std::span<const float> B,
                              std::span<const float> D, std::span<const float> K, int n);
std::vector<double> AlgoThomas(std::span<const double> A, std::span<const double> B,
                               std::span<const double> D, std::span<const double> K, int n);

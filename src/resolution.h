// The two methods of resolution of Ut = Uxx + Ux on [0, 1] from the profile
// exp(-0.5x)*x*(x-1), with U = 0 at both ends, and the tridiagonal solver.
//
// startAnalytique and startNumerique write their table in the current
// directory and confirm it on standard output; every failure (a value
// outside the method's domain, a file that cannot be written, a table that
// cannot be allocated) throws Echec before the confirmation, and a value
// outside the domain does so before the file is touched.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

// ---- Series solution (analytique.dat) ---------------------------------------

// Writes the (DIMENSION - 1) * DIMENSION records of the series on the grid
// x = i * pasX, t = j * pasT. Domain: DIMENSION >= 1; the steps are free.
void startAnalytique(double pasX, double pasT, int DIMENSION);

// The value written at (x, t): four times the sum, term by term in
// ascending k, of the DIMENSION - 2 terms of the series.
double valeurAnalytique(double x, double t, int DIMENSION);

// ---- Crank-Nicolson time stepping (numerique.dat) ---------------------------

// Writes the (n + 1) * (m + 1) records of the scheme, n = L / pasX and
// m = T / pasT. Domain: pasX > 0 with n >= 2, pasT > 0, T >= 0, counts
// within int.
void startNumerique(double pasX, double pasT, double T, double L);

// A count: the quotient numerateur / pas formed in extended precision and
// truncated toward zero, never rounded to double first (1 / 0.1 gives 9).
// Returns -1 when the quotient is not a number or does not fit in an int.
long long compte(double numerateur, double pas);

// The table of the scheme: the initial level as doubles (n + 1 values) and
// levels 1 ... m as floats, level j at niveaux[(j - 1) * (n + 1) + i].
struct TableNumerique {
    int n = 0;
    int m = 0;
    std::vector<double> initial;
    std::vector<float> niveaux;

    double valeur(std::size_t i, std::size_t j) const
    {
        return j == 0 ? initial[i] : niveaux[(j - 1) * (static_cast<std::size_t>(n) + 1) + i];
    }
};

// Runs the m steps of the scheme on n intervals of length pasX. n >= 2.
TableNumerique schemaNumerique(double pasX, double pasT, int n, int m);

// ---- Tridiagonal solver ------------------------------------------------------

// Thomas algorithm, without pivoting, for the n - 1 rows
// B[r] V[r] + D[r] V[r + 1] + A[r] V[r + 2] = K[r], r = 0 ... n - 2, with
// V[0] = V[n] = 0. Returns V, n + 1 floats. B[0] and A[n - 2] are never read.
// Preconditions: n >= 2 and each array holds at least n - 1 floats.
std::vector<float> AlgoThomas(std::span<const float> A, std::span<const float> B,
                              std::span<const float> D, std::span<const float> K, int n);

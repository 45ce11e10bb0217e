// The exact solution in time of the scheme's space-discrete problem: the
// interior nodes u_1 ... u_{n-1} of the grid's axis x, u_0 = u_n = 0, with
//
//   u_i' = a u_{i-1} + b u_i + c u_{i+1},
//   a = 1/h^2 - 1/(2h),  b = -2/h^2,  c = 1/h^2 + 1/(2h),
//
// (Uxx + Ux by centred differences of step h) from the values u(0) given.
// The matrix is tridiagonal Toeplitz; for h < 2, a c > 0 and it is similar,
// through D = diag((a/c)^(i/2)), to the symmetric one of off-diagonal
// sqrt(a c), whose eigenvectors are sin(i k pi / n), its eigenvalues
// b + 2 sqrt(a c) cos(k pi / n), k = 1 ... n - 1. So, with w = D^-1 u,
//   w_i(t) = (2/n) sum_k e^(lambda_k t) sin(i k pi / n) sum_l sin(l k pi / n) w_l(0).
// What remains between the scheme and this is the error of its time steps
// alone.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

class SolutionSemiDiscrete {
public:
    // The problem of n = initial.size() - 1 intervals of step h, from the
    // values initial (its ends ignored: held at 0).
    SolutionSemiDiscrete(double h, std::span<const double> initial);

    // u(t) at the n + 1 nodes, the ends 0, in long double sums rounded once.
    std::vector<double> valeurs(double t) const;

private:
    std::size_t n_;
    std::vector<long double> lambda_;  // lambda_k, k = 1 ... n - 1
    std::vector<long double> poids_;   // (2/n) sum_l sin(l k pi / n) w_l(0)
    std::vector<long double> echelle_; // (a/c)^(i/2), i = 0 ... n
    std::vector<long double> sinus_;   // sin(j pi / n) for j = 0 ... 2n - 1
};

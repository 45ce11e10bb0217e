/*
 * Solves a tridiagonal system by forward elimination, then back substitution, with one template
 * serving float and double. The result holds n + 1 values: the n - 1 unknowns between two ends
 * left at zero.
 */
#include "Algo_thomas.h"

#include <algorithm>

namespace {

template <typename Reel>
std::vector<Reel> thomas(std::span<const Reel> A, std::span<const Reel> B, std::span<const Reel> D,
                         std::span<const Reel> K, int n)
{
    // No unknown to solve: n = 1 gives two zeros, n = 0 one, a negative n an empty vector.
    if (n < 2)
        return std::vector<Reel>(static_cast<std::size_t>(std::max(n + 1, 0)), Reel{0});

    // Scratch of the call: the pivots and the eliminated right-hand side.
    const auto lignes = static_cast<std::size_t>(n - 1);
    std::vector<Reel> d(lignes);
    std::vector<Reel> k(lignes);

    d[0] = D[0];
    k[0] = K[0];
    // Each row needs the previous row's pivot, so the order is fixed; B[0] is never read.
    for (std::size_t i = 1; i < lignes; ++i) {
        d[i] = pivotThomas(D[i], A[i - 1], B[i], d[i - 1]);
        k[i] = eliminationThomas(K[i], B[i], k[i - 1], d[i - 1]);
    }

    std::vector<Reel> V(lignes + 2, Reel{0});
    V[lignes] = substitutionThomas(k[lignes - 1], d[lignes - 1]);
    // Row i - 1 belongs to V[i]; stopping at 1 keeps V[0] zero.
    for (std::size_t i = lignes - 1; i >= 1; --i)
        V[i] = substitutionThomas(k[i - 1], A[i - 1], V[i + 1], d[i - 1]);
    return V;
}

} // namespace

std::vector<float> AlgoThomas(std::span<const float> A, std::span<const float> B,
                              std::span<const float> D, std::span<const float> K, int n)
{
    return thomas(A, B, D, K, n);
}

std::vector<double> AlgoThomas(std::span<const double> A, std::span<const double> B,
                               std::span<const double> D, std::span<const double> K, int n)
{
    return thomas(A, B, D, K, n);
}

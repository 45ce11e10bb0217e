#include "precision.h"
#include "resolution.h"

// Every expression is evaluated in extended precision and rounded to float
// only where it is stored into d, k or V; each update divides its own product
// by the pivot (the multiplier B[i] / d[i - 1] is never formed by itself).
std::vector<float> AlgoThomas(std::span<const float> A, std::span<const float> B,
                              std::span<const float> D, std::span<const float> K, int n)
{
    const auto lignes = static_cast<std::size_t>(n - 1);
    std::vector<float> d(lignes);
    std::vector<float> k(lignes);

    d[0] = D[0];
    k[0] = K[0];
    for (std::size_t i = 1; i < lignes; ++i) {
        d[i] = static_cast<float>(etendu{D[i]} - etendu{A[i - 1]} * etendu{B[i]} / etendu{d[i - 1]});
        k[i] = static_cast<float>(etendu{K[i]} - etendu{B[i]} * etendu{k[i - 1]} / etendu{d[i - 1]});
    }

    std::vector<float> V(lignes + 2, 0.0f);
    V[lignes] = static_cast<float>(etendu{k[lignes - 1]} / etendu{d[lignes - 1]});
    for (std::size_t i = lignes - 1; i >= 1; --i)
        V[i] = static_cast<float>((etendu{k[i - 1]} - etendu{A[i - 1]} * etendu{V[i + 1]}) / etendu{d[i - 1]});
    return V;
}

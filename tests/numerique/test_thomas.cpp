// Tridiagonal solver: exact small systems, inputs left alone, residuals.

#include "Algo_thomas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <limits>
#include <random>
#include <span>
#include <utility>
#include <vector>

namespace {

constexpr float libre = std::numeric_limits<float>::quiet_NaN(); // never read

struct Systeme {
    std::vector<float> A, B, D, K, attendu;
};

TEST(AlgoThomas, ExemplesExacts)
{
    const Systeme cas[] = {
        {{libre}, {libre}, {4}, {2}, {0, 0.5f, 0}},
        {{1, libre}, {libre, 1}, {2, 2}, {4, 5}, {0, 1, 2, 0}},
        {{1, 1, libre}, {libre, 1, 1}, {2, 2, 2}, {4, 8, 8}, {0, 1, 2, 3, 0}},
    };
    for (const auto& s : cas) {
        const auto copie = s;
        const int n = static_cast<int>(s.D.size()) + 1;
        const auto V = AlgoThomas(s.A, s.B, s.D, s.K, n);
        EXPECT_EQ(V, s.attendu) << "n = " << n;
        EXPECT_FALSE(std::signbit(V.front()));
        EXPECT_FALSE(std::signbit(V.back()));
        // The coefficient arrays serve every time step: they come back as
        // they went in, bit for bit.
        for (auto [avant, apres] : {std::pair{&copie.A, &s.A}, {&copie.B, &s.B}, {&copie.D, &s.D}, {&copie.K, &s.K}})
            EXPECT_TRUE(std::equal(avant->begin(), avant->end(), apres->begin(), [](float a, float b) {
                return std::memcmp(&a, &b, sizeof a) == 0;
            }));
    }
}

TEST(AlgoThomas, BordsNonLusEtResultatsDistincts)
{
    const std::vector<float> D{2, 2, 2}, K{4, 8, 8};
    const auto avecZeros = AlgoThomas(std::vector<float>{1, 1, 0}, std::vector<float>{0, 1, 1}, D, K, 4);
    const auto avecAutres = AlgoThomas(std::vector<float>{1, 1, -1e30f}, std::vector<float>{7, 1, 1}, D, K, 4);
    EXPECT_EQ(avecZeros, avecAutres);
    EXPECT_NE(avecZeros.data(), avecAutres.data());
}

// Below two intervals there is no unknown: the call reads no array (empty
// spans here) and returns the boundary zeros only.
TEST(AlgoThomas, RetourImmediatSansInconnue)
{
    const std::span<const float> vide;
    const std::pair<int, std::size_t> cas[] = {{1, 2}, {0, 1}, {-1, 0}, {-5, 0}};
    for (auto [n, taille] : cas) {
        const auto V = AlgoThomas(vide, vide, vide, vide, n);
        EXPECT_EQ(V, std::vector<float>(taille, 0.0f)) << "n = " << n;
        for (float v : V)
            EXPECT_FALSE(std::signbit(v)) << "n = " << n;
    }
}

// A zero pivot is divided by like any other: the rows after it carry
// infinities or NaN, the boundaries stay zero and the call returns.
TEST(AlgoThomas, PivotNul)
{
    // d[0] = 0: V[2] = k[1] / d[1] with d[1] = D[1] - A[0] B[1] / 0 infinite.
    const auto V = AlgoThomas(std::vector<float>{1, 0}, std::vector<float>{0, 1}, std::vector<float>{0, 2},
                              std::vector<float>{1, 1}, 3);
    ASSERT_EQ(V.size(), 4u);
    EXPECT_EQ(V[0], 0.0f);
    EXPECT_EQ(V[3], 0.0f);
    EXPECT_FALSE(std::isfinite(V[1]) && std::isfinite(V[2]));
}

// A strictly diagonally dominant system of the scheme's shape: the solution
// satisfies every row to within a few float roundings, measured relative to
// the size of the row's terms.
TEST(AlgoThomas, ResiduDUnSystemeADiagonaleDominante)
{
    std::mt19937 alea(7);
    std::uniform_real_distribution<float> hors(-1.0f, 1.0f);
    for (int n : {2, 3, 5, 50, 1000}) {
        const auto lignes = static_cast<std::size_t>(n - 1);
        std::vector<float> A(lignes), B(lignes), D(lignes), K(lignes);
        for (std::size_t r = 0; r < lignes; ++r) {
            A[r] = r + 1 < lignes ? hors(alea) : 0.0f;
            B[r] = r > 0 ? hors(alea) : 0.0f;
            D[r] = (std::fabs(A[r]) + std::fabs(B[r])) * 1.5f + 0.1f;
            K[r] = hors(alea) * 10.0f;
        }
        const auto V = AlgoThomas(A, B, D, K, n);
        ASSERT_EQ(V.size(), lignes + 2);
        EXPECT_EQ(V.front(), 0.0f);
        EXPECT_EQ(V.back(), 0.0f);
        double pire = 0;
        for (std::size_t r = 0; r < lignes; ++r) {
            const double residu = double(B[r]) * V[r] + double(D[r]) * V[r + 1] + double(A[r]) * V[r + 2] - K[r];
            const double echelle = std::fabs(double(B[r]) * V[r]) + std::fabs(double(D[r]) * V[r + 1]) +
                                   std::fabs(double(A[r]) * V[r + 2]) + std::fabs(K[r]);
            pire = std::max(pire, std::fabs(residu) / (echelle * std::numeric_limits<float>::epsilon()));
        }
        EXPECT_LT(pire, 8.0) << "n = " << n;
    }
}

} // namespace

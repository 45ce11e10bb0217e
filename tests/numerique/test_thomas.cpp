// Tridiagonal solver: exact small systems, inputs left alone, residuals in
// both precisions.

#include "Algo_thomas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <limits>
#include <random>
#include <span>
#include <type_traits>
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

// A strictly diagonally dominant system of the scheme's shape, in single
// precision (the program's) and in double: the solution satisfies every row
// to within a few roundings of its own precision, measured in a wider type
// relative to the size of the row's terms (one float rounding anywhere in
// the double solver would leave some 1e-8 of it); A and K are left as they
// were. With no unknown, the boundary zeros, no array read.
template <typename Reel>
class AlgoThomasResidu : public ::testing::Test {};
using Precisions = ::testing::Types<float, double>;
TYPED_TEST_SUITE(AlgoThomasResidu, Precisions);

TYPED_TEST(AlgoThomasResidu, SystemeADiagonaleDominante)
{
    using Reel = TypeParam;
    using Large = std::conditional_t<std::is_same_v<Reel, float>, double, long double>;
    std::mt19937 alea(std::is_same_v<Reel, float> ? 7 : 11);
    std::uniform_real_distribution<Reel> hors(-1, 1);
    for (int n : {2, 3, 5, 50, 1000}) {
        const auto lignes = static_cast<std::size_t>(n - 1);
        std::vector<Reel> A(lignes), B(lignes), D(lignes), K(lignes);
        for (std::size_t r = 0; r < lignes; ++r) {
            A[r] = r + 1 < lignes ? hors(alea) : Reel(0);
            B[r] = r > 0 ? hors(alea) : Reel(0);
            D[r] = (std::fabs(A[r]) + std::fabs(B[r])) * Reel(1.5) + Reel(0.1);
            K[r] = hors(alea) * Reel(10);
        }
        const std::vector<Reel> copieA = A, copieK = K;
        const auto V = AlgoThomas(A, B, D, K, n);
        ASSERT_EQ(V.size(), lignes + 2);
        EXPECT_EQ(V.front(), Reel(0));
        EXPECT_EQ(V.back(), Reel(0));
        EXPECT_EQ(A, copieA);
        EXPECT_EQ(K, copieK);
        Large pire = 0;
        for (std::size_t r = 0; r < lignes; ++r) {
            const Large residu = static_cast<Large>(B[r]) * V[r] + static_cast<Large>(D[r]) * V[r + 1] +
                                 static_cast<Large>(A[r]) * V[r + 2] - K[r];
            const Large echelle = std::fabs(static_cast<Large>(B[r]) * V[r]) +
                                  std::fabs(static_cast<Large>(D[r]) * V[r + 1]) +
                                  std::fabs(static_cast<Large>(A[r]) * V[r + 2]) + std::fabs(K[r]);
            pire = std::max(pire, std::fabs(residu) / (echelle * std::numeric_limits<Reel>::epsilon()));
        }
        EXPECT_LT(pire, Large(8)) << "n = " << n;
    }
    const std::span<const Reel> vide;
    EXPECT_EQ(AlgoThomas(vide, vide, vide, vide, 1), std::vector<Reel>(2, Reel(0)));
    EXPECT_EQ(AlgoThomas(vide, vide, vide, vide, -3), std::vector<Reel>());
}

} // namespace

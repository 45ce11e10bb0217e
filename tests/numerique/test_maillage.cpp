// The grid value and the domain's rules as values: the counts and where the
// grid stops, the nodes as the tables have always written them, and which
// rule a value breaks with the numbers its message needs.

#include "domaine.h"
#include "maillage.h"
#include "precision.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace {

std::uint64_t bits(double v)
{
    return std::bit_cast<std::uint64_t>(v);
}

// Decimal steps, whose quotients in extended precision fall just below a
// whole number or on it: the counts, where each axis stops, and whether it
// falls short of its end.
TEST(Maillage, ComptesEtFinsDesPasDecimaux)
{
    const struct {
        double pasX, pasT, T;
        int n, m;
        bool xCourt, tCourt;
    } cas[] = {
        {0.1, 0.1, 1, 9, 9, true, true},       // 1 / 0.1 = 9.99...: x stops at 0.9, t at 0.9
        {0.05, 0.05, 1, 19, 19, true, true},   // 1 / 0.05 = 19.99...
        {0.25, 0.25, 1, 4, 4, false, false},   // exact: both reach 1
        {0.25, 0.1, 0.5, 4, 4, false, true},   // 0.5 / 0.1 = 4.99...: t stops at 0.4
        {0.05, 0.25, 0.75, 19, 3, true, false},
        {0.25, 0.1, 0, 4, 0, false, false},    // T = 0: one instant, at T
        {0.25, 0.1, -0.0, 4, 0, false, false}, // T = -0 ends at t = 0: not short
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.pasX << " " << c.pasT << " " << c.T);
        const Maillage g = maillageSchema(c.pasX, c.pasT, longueurDomaine, c.T);
        EXPECT_EQ(g.comptage, Comptage::quotientTronque);
        EXPECT_EQ(g.n(), c.n);
        EXPECT_EQ(g.m(), c.m);
        EXPECT_EQ(g.x.points, static_cast<std::size_t>(c.n) + 1);
        EXPECT_EQ(g.t.points, static_cast<std::size_t>(c.m) + 1);
        EXPECT_EQ(g.x.fin, longueurDomaine);
        EXPECT_EQ(bits(g.t.fin), bits(c.T));
        // The last nodes are pointGrille's bits, i pas rounded once.
        EXPECT_EQ(bits(g.x.dernier()), bits(pointGrille(static_cast<std::size_t>(c.n), c.pasX)));
        EXPECT_EQ(bits(g.t.dernier()), bits(pointGrille(static_cast<std::size_t>(c.m), c.pasT)));
        EXPECT_EQ(g.x.courte(), c.xCourt);
        EXPECT_EQ(g.t.courte(), c.tCourt);
    }
}

// Every node is pointGrille(i, pas), never a running sum of the steps: six
// steps of 0.01 added one by one give 0.060000000000000005, the grid's
// sixth instant is 0.06.
TEST(Maillage, NoeudsDePointGrille)
{
    const Maillage g = maillageSchema(0.1, 0.01, longueurDomaine, 1);
    const std::vector<double> x = g.x.noeuds(), t = g.t.noeuds();
    ASSERT_EQ(x.size(), 10u);
    ASSERT_EQ(t.size(), 100u);
    for (std::size_t i = 0; i < x.size(); ++i)
        EXPECT_EQ(bits(x[i]), bits(pointGrille(i, 0.1))) << i;
    for (std::size_t j = 0; j < t.size(); ++j)
        EXPECT_EQ(bits(t[j]), bits(pointGrille(j, 0.01))) << j;
    EXPECT_EQ(t[6], 0.06);
    EXPECT_EQ(x.back(), 0.9);
    EXPECT_EQ(t.back(), 0.99);
}

// The grid that ends at L and T: the counts are the nearest integers to the
// quotients, a step that divides its end up to rounding keeps its bits,
// one that does not gives way to the nearest one that does; the last node
// is the end itself, every node (i / n) L rounded once.
TEST(Maillage, GrilleExacte)
{
    const struct {
        double pas, fin;
        int intervalles;
        bool divise;
    } cas[] = {
        {0.2, 1, 5, true},      {0.1, 1, 10, true},     {0.05, 1, 20, true},   {0.04, 1, 25, true},
        {0.025, 1, 40, true},   {0.02, 1, 50, true},    {0.0125, 1, 80, true}, {0.01, 1, 100, true},
        {0.005, 1, 200, true},  {0.002, 1, 500, true},  {0.001, 1, 1000, true}, {0.00625, 1, 160, true},
        {0.25, 1, 4, true},     {0.01, 0.5, 50, true},  {0.01, 2, 200, true},  {0.1, 0.3, 3, true},
        {0.3, 1, 3, false},     {0.4, 1, 2, false},     {0.6, 1, 2, false},    {0.0333, 1, 30, false},
        {0.3, 0.1, 1, false},   // an end above 0 gets one step at least
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(testing::Message() << c.pas << " " << c.fin);
        const Maillage g = maillageSchema(c.pas, c.pas, c.fin, c.fin, Comptage::plusProche);
        EXPECT_EQ(g.comptage, Comptage::plusProche);
        EXPECT_EQ(compteSelon(Comptage::plusProche, c.fin, c.pas), c.intervalles);
        EXPECT_EQ(divise(c.fin, c.pas), c.divise);
        for (const Axe* a : {&g.x, &g.t}) {
            EXPECT_EQ(a->points, static_cast<std::size_t>(c.intervalles) + 1);
            EXPECT_EQ(bits(a->dernier()), bits(c.fin));
            EXPECT_FALSE(a->courte());
            EXPECT_EQ(a->pasDemande, c.pas);
            EXPECT_EQ(a->ajuste(), !c.divise);
            EXPECT_EQ(bits(a->pas), bits(c.divise ? c.pas : c.fin / c.intervalles));
            for (std::size_t i = 0; i < a->points; ++i) {
                const etendu attendu = static_cast<etendu>(i) / c.intervalles * static_cast<etendu>(c.fin);
                ASSERT_EQ(bits(a->point(i)), bits(static_cast<double>(attendu))) << i;
            }
        }
    }
    // T = 0: one instant, 0, whatever the counting.
    const Maillage zero = maillageSchema(0.1, 0.1, 1, 0, Comptage::plusProche);
    EXPECT_EQ(zero.m(), 0);
    EXPECT_FALSE(zero.t.courte());
    // The truncated grid of the same steps stops one interval short where
    // the quotient falls below a whole number.
    EXPECT_EQ(maillageSchema(0.1, 0.01, 1, 1).n(), 9);
    EXPECT_EQ(maillageSchema(0.1, 0.01, 1, 1, Comptage::plusProche).n(), 10);
    EXPECT_EQ(maillageSchema(0.1, 0.01, 1, 1, Comptage::plusProche).m(), 100);
}

// The rules on the counts follow the counting: rounded, a step up to
// L / 1.5 gives two intervals.
TEST(Maillage, ReglesSelonLeComptage)
{
    EXPECT_TRUE(fautePasX(0.6, 1).has_value());
    EXPECT_FALSE(fautePasX(0.6, 1, Comptage::plusProche).has_value());
    const std::optional<Faute> f = fautePasX(0.7, 1, Comptage::plusProche);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->regle, Regle::pasXTropGrand);
    EXPECT_EQ(f->pasMax, 1 / 1.5);
    EXPECT_EQ(fautePasX(4e-10, 1, Comptage::plusProche)->regle, Regle::pasXTropPetit);
    EXPECT_FALSE(fautePasX(1 / (INT_MAX - 0.25), 1, Comptage::plusProche).has_value());
    EXPECT_EQ(fauteT(1, 1e-10, Comptage::plusProche)->regle, Regle::pasTTropPetit);
}

// Counts given: the scheme's of the tests, the series' of its dimension;
// their ends are their last nodes, so they are never short.
TEST(Maillage, ComptesDonnes)
{
    const Maillage s = maillageSchemaDonne(0.1, 0.01, 9, 20);
    EXPECT_EQ(s.comptage, Comptage::donnes);
    EXPECT_EQ(s.n(), 9);
    EXPECT_EQ(s.m(), 20);
    EXPECT_FALSE(s.x.courte());
    EXPECT_FALSE(s.t.courte());
    EXPECT_EQ(s.t.fin, pointGrille(20, 0.01));

    const struct {
        int dimension;
        std::size_t abscisses, instants;
    } series[] = {{50, 49, 50}, {2, 1, 2}, {1, 0, 1}, {0, 0, 0}, {-3, 0, 0}};
    for (const auto& c : series) {
        const Maillage g = maillageSerie(0.02, 0.01, c.dimension);
        EXPECT_EQ(g.x.points, c.abscisses) << c.dimension;
        EXPECT_EQ(g.t.points, c.instants) << c.dimension;
        EXPECT_FALSE(g.x.courte() || g.t.courte()) << c.dimension;
    }
    EXPECT_EQ(bits(maillageSerie(0.02, 0.01, 50).x.dernier()), bits(pointGrille(48, 0.02)));
}

// ---- The rules ------------------------------------------------------------------

bool egales(const std::optional<Faute>& a, const std::optional<Faute>& b)
{
    if (!a || !b)
        return !a && !b;
    return a->regle == b->regle && a->donnees == b->donnees && a->limite == b->limite &&
           bits(a->pasMax) == bits(b->pasMax);
}

// The scheme's answers, in the order the program checks them: the first
// rule broken, the answers it is about and its numbers.
TEST(Domaine, ReglesDuSchema)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    using D = Donnee;
    const struct {
        std::optional<double> pasX, pasT, T;
        double L;
        std::optional<Faute> attendue;
    } cas[] = {
        {0.25, 0.01, 1, 1, std::nullopt},
        {0.5, 0.01, 0, 1, std::nullopt},
        {0.25, 0, 1, 1, Faute{Regle::pasTNonPositif, {D::pasT}}},
        {0.25, nan, 1, 1, Faute{Regle::pasTNonPositif, {D::pasT}}},
        {0, 0.01, 1, 1, Faute{Regle::pasXNonPositif, {D::pasX}}},
        {-0.25, -1, -1, 1, Faute{Regle::pasXNonPositif, {D::pasX}}}, // the space step's sign first
        {0.25, -1, -1, 1, Faute{Regle::pasTNonPositif, {D::pasT}}},  // then the time step's
        {0.6, 0.01, -1, 1, Faute{Regle::TNegatif, {D::T}}},          // signs before counts
        {1e-10, 0.01, 1, 1, Faute{Regle::pasXTropPetit, {D::pasX}, INT_MAX}},
        {0.75, 0.01, 1, 1, Faute{Regle::pasXTropGrand, {D::pasX}, intervallesMin, 0.5}},
        {2, 0.01, 1, 3, Faute{Regle::pasXTropGrand, {D::pasX}, intervallesMin, 1.5}},
        {0.25, 1e-9, 10, 1, Faute{Regle::pasTTropPetit, {D::pasT, D::T}, INT_MAX}},
        // Answers not known yet leave their rules out.
        {std::nullopt, 1e-9, 10, 1, Faute{Regle::pasTTropPetit, {D::pasT, D::T}, INT_MAX}},
        {0.25, std::nullopt, -1, 1, Faute{Regle::TNegatif, {D::T}}},
        {0.25, 1e-9, std::nullopt, 1, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt, 1, std::nullopt},
    };
    for (const auto& c : cas) {
        const std::optional<Faute> f = fauteNumerique(c.pasX, c.pasT, c.T, c.L);
        EXPECT_TRUE(egales(f, c.attendue)) << c.pasX.value_or(-99) << " " << c.pasT.value_or(-99) << " "
                                           << c.T.value_or(-99) << " -> " << (f ? static_cast<int>(f->regle) : -1);
    }
}

TEST(Domaine, RegleDeLaSerie)
{
    EXPECT_TRUE(egales(fauteAnalytique(1), std::nullopt));
    EXPECT_TRUE(egales(fauteAnalytique(std::nullopt), std::nullopt));
    for (const int d : {0, -5, INT_MIN})
        EXPECT_TRUE(egales(fauteAnalytique(d), Faute{Regle::dimensionTropPetite, {Donnee::dimension}, dimensionMin}))
            << d;
}

} // namespace

// The comparison of tables that accepts small gaps in U between two builds.

#include "comparaison_tables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ComparaisonTables, EcartEnUnitesDuSixiemeChiffre)
{
    struct Cas {
        const char *a, *b;
        double unites;
    };
    // The unit is that of the sixth significant digit of the smaller nonzero magnitude: 99999.9
    // against 100000 is a gap of 0.1 with a unit of 0.1, hence 1. Zero has no such digit, so
    // 1e-300 sets the unit, 1e-305, and the gap is 100000.
    const Cas cas[] = {
        {"0.123456", "0.123458", 2},   {"-0.201246", "-0.201245", 1}, {"1.5e-05", "1.50001e-05", 1},
        {"99999.9", "100000", 1},      {"0", "0", 0},                 {"-0", "0", 0},
        {"123456", "123450", 6},       {"1e+300", "1.00002e+300", 2}, {"0", "1e-300", 100000},
    };
    for (const auto& c : cas)
        EXPECT_NEAR(ecartEnUnites(c.a, c.b), c.unites, 1e-6) << c.a << " " << c.b;
    // A text that is not a finite number is infinitely far even from itself, so no tolerance can
    // accept it. EXPECT_EQ is needed because infinity minus infinity is NaN, which EXPECT_NEAR
    // would fail.
    for (const auto& [a, b] : {std::pair{"nan", "nan"}, {"-nan", "0.1"}, {"inf", "inf"}, {"0.1", "x"}})
        EXPECT_EQ(ecartEnUnites(a, b), HUGE_VAL) << a << " " << b;
}

TEST(ComparaisonTables, AccordEtDesaccord)
{
    const std::string reference = "0\t0\t0 \n\n0.5\t0\t-0.201246 \n\n0.5\t0.1\t-0.0732244 \n\n";
    struct Cas {
        const char* autre;
        double unites;
        bool accord;
        // uDifferents counts differing U texts, even those within tolerance, where x and t match.
        // decales counts records whose x or t text differs, and their U is then not counted:
        // swapping two records gives 0 and 2.
        std::size_t uDifferents, decales;
    };
    const Cas cas[] = {
        {"0\t0\t0 \n\n0.5\t0\t-0.201246 \n\n0.5\t0.1\t-0.0732244 \n\n", 0, true, 0, 0},
        {"0\t0\t0 \n\n0.5\t0\t-0.201248 \n\n0.5\t0.1\t-0.0732244 \n\n", 2, true, 1, 0},
        {"0\t0\t0 \n\n0.5\t0\t-0.201248 \n\n0.5\t0.1\t-0.0732244 \n\n", 1, false, 1, 0},
        {"0\t0\t0 \n\n0.5\t0\t-0.201249 \n\n0.5\t0.1\t-0.0732243 \n\n", 2, false, 2, 0},
        {"0\t0\t0 \n\n0.5\t0\t-nan \n\n0.5\t0.1\t-0.0732244 \n\n", 2, false, 1, 0},
        {"0\t0\t0 \n\n0.5\t0.1\t-0.0732244 \n\n0.5\t0\t-0.201246 \n\n", 2, false, 0, 2},
        {"0\t0\t0 \n\n0.5\t0\t-0.201246 \n\n", 2, false, 0, 0},
        {"0\t0\t0 \n\n0.50\t0\t-0.201246 \n\n0.5\t0.1\t-0.0732244 \n\n", 2, false, 0, 1},
    };
    for (const auto& c : cas) {
        const BilanTables b = comparerTables(reference, c.autre, c.unites, nullptr);
        EXPECT_EQ(b.accord, c.accord) << c.autre;
        // Still 3 when the other table has only two records. That case leaves both counters at 0,
        // so accord alone tells of the missing record.
        EXPECT_EQ(b.enregistrements, 3u);
        EXPECT_EQ(b.uDifferents, c.uDifferents) << c.autre;
        EXPECT_EQ(b.decales, c.decales) << c.autre;
    }
}

// The line ends of the Windows build: CR LF everywhere, or the text is
// refused.
TEST(ComparaisonTables, FinsDeLigneCrLf)
{
    const std::pair<const char*, const char*> admis[] = {
        {"", ""},
        {"0\t0\t0 \r\n\r\n", "0\t0\t0 \n\n"},
        {"a\r\nb\r\n", "a\nb\n"},
        {"sans fin de ligne", "sans fin de ligne"},
    };
    for (const auto& [texte, attendu] : admis)
        EXPECT_EQ(sansRetoursChariot(texte), std::optional<std::string>(attendu)) << texte;
    // Each text has an LF without its CR or a CR not directly followed by LF; in the last one, the
    // first of the two CRs is the stray.
    for (const char* texte : {"a\nb\r\n", "a\r\nb\n", "\n", "a\rb\r\n", "a\r", "a\r\r\n"})
        EXPECT_EQ(sansRetoursChariot(texte), std::nullopt) << texte;
}

} // namespace

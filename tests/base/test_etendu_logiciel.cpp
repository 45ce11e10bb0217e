// The software extended type: exact examples everywhere, and where the x87
// unit is at hand, every result compared with it bit for bit.

#include "etendu_comparaison.h"
#include "etendu_logiciel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Checks EtenduLogiciel, an extended-precision number computed in software, in two layers. The
// first two tests need no x87 unit and hold results to bit patterns and values written out beside
// them. The others compile only under ETENDU_MATERIEL_X87: versMateriel turns each operand into a
// long double, the processor does the same work, and the two answers are compared. Operands come
// from the boundary list of valeursChoisies and from generators started with fixed seeds. No state
// passes from one test to another.
EtenduLogiciel depuisBits(std::uint16_t signeExposant, std::uint64_t significande)
{
    return EtenduLogiciel::depuisBits({significande, signeExposant});
}

// Checks the two fields separately, so that a failure tells a wrong sign or exponent from a wrong
// significand; quoi names the case.
void attendreBits(EtenduLogiciel e, std::uint16_t signeExposant, std::uint64_t significande, const char* quoi)
{
    EXPECT_EQ(e.bits().signeExposant, signeExposant) << quoi;
    EXPECT_EQ(e.bits().significande, significande) << quoi;
}

// Exact examples, worked out by hand from the format; they hold on every
// target, the ones without an x87 unit included.
TEST(EtenduLogiciel, ExemplesExacts)
{
    using E = EtenduLogiciel;
    attendreBits(E(1), 0x3FFF, 0x8000000000000000, "1");
    // 3 is 1.5 * 2^1: the exponent field is 0x3FFF + 1 = 0x4000, with the sign bit 0xC000, and 1.5
    // sets the top two bits of the significand, whose integer bit is explicit.
    attendreBits(E(-3), 0xC000, 0xC000000000000000, "-3");
    // The magnitude 2^63 has no positive long long, so negating the argument as a signed value
    // would overflow. The exponent field is 0x3FFF + 63 = 0x403E, plus the sign.
    attendreBits(E(LLONG_MIN), 0xC03E, 0x8000000000000000, "LLONG_MIN");
    // All 64 bits of the significand are in use: the value is held without rounding, which a
    // double could not do.
    attendreBits(E(~0ULL), 0x403E, 0xFFFFFFFFFFFFFFFF, "2^64 - 1");
    // 0.1 as a double: 0x3FB999999999999A.
    attendreBits(E(0.1), 0x3FFB, 0xCCCCCCCCCCCCD000, "0.1");
    attendreBits(E(0.1f), 0x3FFB, 0xCCCCCD0000000000, "0.1f");
    // 1/3: ...aaaa, the remainder 2/3 of a unit rounds up.
    attendreBits(E(1) / E(3), 0x3FFD, 0xAAAAAAAAAAAAAAAB, "1/3");
    // 1 + 2^-64 is a tie between 1 and 1 + 2^-63: to even, 1.
    attendreBits(E(1) + E(std::ldexp(1.0, -64)), 0x3FFF, 0x8000000000000000, "1 + 2^-64");
    // 3 * 2^-64 is one and a half units of 2^-63, a tie between significands ending in 1 and in 2:
    // the even one is 2.
    attendreBits(E(1) + E(std::ldexp(3.0, -64)), 0x3FFF, 0x8000000000000002, "1 + 3 2^-64");
    // Equal operands cancel to +0 in round to nearest; the next line is the case where the sum of
    // two negative zeros keeps its sign.
    attendreBits(E(0.5) - E(0.5), 0x0000, 0, "0.5 - 0.5");
    attendreBits(-E(0.0) - E(0.0), 0x8000, 0, "-0 - 0");
    attendreBits(E(1) / E(0.0), 0x7FFF, 0x8000000000000000, "1 / 0");
    attendreBits(E(-1) / E(0.0), 0xFFFF, 0x8000000000000000, "-1 / 0");
    // An invalid operation gives the x87 default NaN, which is quiet and has its sign bit set; the
    // next two lines reach it by other ways.
    attendreBits(E(0.0) / E(0.0), 0xFFFF, 0xC000000000000000, "0 / 0");
    attendreBits(E(HUGE_VAL) - E(HUGE_VAL), 0xFFFF, 0xC000000000000000, "inf - inf");
    attendreBits(E(0.0) * E(-HUGE_VAL), 0xFFFF, 0xC000000000000000, "0 * -inf");
    // Smallest denormal, and half of it (a tie, to even: zero).
    const E plusPetit = depuisBits(0x0000, 1);
    attendreBits(plusPetit * E(0.5), 0x0000, 0, "denormal min / 2");
    // One and a half units is a tie between 1 and 2, and goes to the even 2.
    attendreBits(plusPetit * E(1.5), 0x0000, 2, "denormal min * 1.5");
    // Exponent fields 0 and 1 share the same scale, so taking one unit away only clears the
    // integer bit and fills the 63 bits below it; the field must then drop to 0.
    attendreBits(depuisBits(0x0001, 0x8000000000000000) - plusPetit, 0x0000, 0x7FFFFFFFFFFFFFFF,
                 "smallest normal - denormal min");
    attendreBits(depuisBits(0x7FFE, ~0ULL) * E(2), 0x7FFF, 0x8000000000000000, "largest * 2");

    // The quotients just below a whole number, and their roundings.
    struct Quotient {
        double numerateur, pas;
        long long tronque;
        double arrondi;
    };
    // The double 0.1 is slightly above one tenth, so 1 / 0.1 lies about 5.6e-16 below 10. The
    // extended format keeps that gap and truncation gives 9; doubles near 10 are about 1.8e-15
    // apart, so rounding gives 10. The pair 1 and 0.25 divides exactly and gives 4 both ways.
    for (const Quotient q : {Quotient{1, 0.1, 9, 10}, {1, 0.01, 99, 100}, {5, 0.01, 499, 500}, {0.5, 0.1, 4, 5},
                             {1, 0.001, 999, 1000}, {1, 0.25, 4, 4}}) {
        const E r = E(q.numerateur) / E(q.pas);
        EXPECT_EQ(static_cast<long long>(r), q.tronque) << q.numerateur << " / " << q.pas;
        EXPECT_EQ(static_cast<double>(r), q.arrondi) << q.numerateur << " / " << q.pas;
    }

    // Roundings to double: ties to even, the subnormal boundary, overflow.
    struct VersDouble {
        E valeur;
        double attendu;
    };
    // Near 1 a double's unit is 2^-52, so 1 + 2^-53 is a tie and goes to 1, while a further 2^-63
    // tips it up to 1 + 2^-52. At the top, half a unit of DBL_MAX is 2^970: adding it makes a tie
    // that rounds to infinity, and taking 2^960 back brings the result to DBL_MAX.
    const VersDouble versDouble[] = {
        {E(1) + E(std::ldexp(1.0, -53)), 1.0},
        {E(1) + E(std::ldexp(3.0, -53)), 1.0 + std::ldexp(1.0, -51)},
        {E(1) + E(std::ldexp(1.0, -53)) + E(std::ldexp(1.0, -63)), 1.0 + std::ldexp(1.0, -52)},
        {E(DBL_TRUE_MIN) * E(0.5), 0.0},
        {E(DBL_TRUE_MIN) * E(0.75), DBL_TRUE_MIN},
        {E(DBL_TRUE_MIN) * E(1.5), 2 * DBL_TRUE_MIN},
        {E(DBL_MIN) - E(DBL_TRUE_MIN) * E(0.5), DBL_MIN},
        {E(DBL_MIN) - E(DBL_TRUE_MIN) * E(0.75), DBL_MIN - DBL_TRUE_MIN},
        {E(DBL_MAX) + E(std::ldexp(1.0, 970)), HUGE_VAL},
        {E(DBL_MAX) + E(std::ldexp(1.0, 970)) - E(std::ldexp(1.0, 960)), DBL_MAX},
        {-E(DBL_MAX) * E(2), -HUGE_VAL},
        {depuisBits(0x0000, 1), 0.0},
        {-depuisBits(0x0000, 1), -0.0},
    };
    for (const auto& c : versDouble) {
        const double r = static_cast<double>(c.valeur);
        // Bits are compared because == would accept 0.0 for -0.0, and the last two rows differ
        // only in that sign.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(r), std::bit_cast<std::uint64_t>(c.attendu)) << c.attendu;
    }
    // The same ties for float, whose unit near 1 is 2^-23: half a unit goes down to 1, one and a
    // half go up to two units, 2^-22.
    EXPECT_EQ(static_cast<float>(E(1) + E(std::ldexp(1.0, -24))), 1.0f);
    EXPECT_EQ(static_cast<float>(E(1) + E(std::ldexp(3.0, -24))), 1.0f + std::ldexp(1.0f, -22));
    // Half a unit of FLT_MAX is 2^103, so the sum is a tie that rounds to infinity.
    EXPECT_EQ(static_cast<float>(E(FLT_MAX) + E(std::ldexp(1.0, 103))), HUGE_VALF);
    EXPECT_EQ(static_cast<float>(E(FLT_TRUE_MIN) * E(1.5)), 2 * FLT_TRUE_MIN);

    // NaN: the sign survives both ways (it is printed as "-nan").
    const double nanNegatif = static_cast<double>(E(0.0) / E(0.0));
    EXPECT_TRUE(std::isnan(nanNegatif));
    EXPECT_TRUE(std::signbit(nanNegatif));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(nanNegatif), 0xFFF8000000000000);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(-(E(0.0) / E(0.0)))), 0x7FF8000000000000);

    // Conversion to an integer drops the fraction toward zero.
    EXPECT_EQ(static_cast<int>(E(-2.9)), -2);
    // A NaN or a value outside the target type gives that type's minimum, whatever the value's
    // sign: 3e9 is above INT_MAX and yields INT_MIN, as 1e19 yields LLONG_MIN.
    EXPECT_EQ(static_cast<int>(E(0.0) / E(0.0)), INT_MIN);
    EXPECT_EQ(static_cast<int>(E(3e9)), INT_MIN);
    EXPECT_EQ(static_cast<long long>(E(1e19)), LLONG_MIN);
    EXPECT_EQ(static_cast<long long>(-E(HUGE_VAL)), LLONG_MIN);
}

TEST(EtenduLogiciel, ComparaisonsEtNaN)
{
    using E = EtenduLogiciel;
    const E nan = E(0.0) / E(0.0);
    struct Cas {
        E a, b;
        bool egal, inferieur;
    };
    // Each row states only equality and less-than; the other four operators are derived from them
    // in the loop. The rows cover zeros of opposite sign, which are equal, denormals on either
    // side of zero, and NaN, which is neither equal to nor less than anything, itself included.
    const Cas cas[] = {
        {E(0.0), -E(0.0), true, false},     {E(1), E(2), false, true},
        {E(-1), E(-2), false, false},       {E(-1), E(0.5), false, true},
        {depuisBits(0x0000, 1), E(0.0), false, false},
        {-depuisBits(0x0000, 1), E(0.0), false, true},
        {E(-HUGE_VAL), E(-DBL_MAX), false, true},
        {nan, nan, false, false},           {nan, E(1), false, false},
    };
    for (const auto& c : cas) {
        // With a NaN, "not less" does not mean "greater or equal": > and >= must both be false, so
        // their expected values need this flag. <= needs none, since both of its terms are already
        // false there.
        const bool ordonne = !c.a.estNaN() && !c.b.estNaN();
        EXPECT_EQ(c.a == c.b, c.egal);
        EXPECT_EQ(c.a != c.b, !c.egal);
        EXPECT_EQ(c.a < c.b, c.inferieur);
        EXPECT_EQ(c.a <= c.b, c.inferieur || c.egal);
        EXPECT_EQ(c.a > c.b, ordonne && !c.inferieur && !c.egal);
        EXPECT_EQ(c.a >= c.b, ordonne && !c.inferieur);
    }
}

#if defined(ETENDU_MATERIEL_X87)

using namespace comparaison;

void comparerOperation(Operation o, EtenduLogiciel a, EtenduLogiciel b)
{
    // Both sides start from the same operand bits, so a difference can only arise in the operation
    // or in the passage to and from long double.
    const EtenduLogiciel attendu = depuisMateriel(materiel(o, versMateriel(a), versMateriel(b)));
    const EtenduLogiciel obtenu = logiciel(o, a, b);
    // Plain == would not do here: it calls a NaN different from itself and the two zeros equal.
    EXPECT_TRUE(memesBits(obtenu, attendu)) << hex(a) << ' ' << nom(o) << ' ' << hex(b) << ": " << hex(obtenu)
                                            << " instead of " << hex(attendu);
}

void comparerConversions(EtenduLogiciel a)
{
    // Reading through a volatile keeps the compiler from folding the conversions, so that the
    // processor makes them at run time.
    volatile long double x = versMateriel(a);
    const double d = x;
    const float f = x;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(a)), std::bit_cast<std::uint64_t>(d)) << hex(a);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(a)), std::bit_cast<std::uint32_t>(f)) << hex(a);
    const long double l = x;
    // In C++ converting a value that does not fit the integer type is undefined, so the hardware
    // side is asked only strictly inside the range. -2^63 itself fits but is left out by the
    // strict bound; the same holds for -2^31 below.
    if (std::isfinite(l) && std::fabs(l) < 0x1p63L) {
        EXPECT_EQ(static_cast<long long>(a), static_cast<long long>(l)) << hex(a);
    }
    if (std::isfinite(l) && std::fabs(l) < 0x1p31L) {
        EXPECT_EQ(static_cast<int>(a), static_cast<int>(l)) << hex(a);
    }
}

// Values where the cases change: the zeros, infinities and NaNs, the ends of
// the extended range, the quotients and steps of the counts, and, for the
// roundings to double and float, every boundary of those formats with the
// values at a half unit from it and one extended unit on either side.
std::vector<long double> valeursChoisies()
{
    // A volatile divisor leaves 0 / 0 to the run time, so nanDefaut is the NaN the unit itself
    // makes, sign included.
    volatile long double zero = 0;
    const long double nanDefaut = zero / zero;
    // The closing values probe the bits lost in alignment. Just below 1 the unit is 2^-64, so 1 -
    // 2^-65 is a tie and rounds to the even 1; with 2^-128 more subtracted the result is 1 -
    // 2^-64, and with 2^-129 less it is 1 again. Literals without the L suffix are doubles widened
    // exactly, so 0.1 here is not the extended value nearest one tenth.
    std::vector<long double> v = {0.0L, -0.0L, HUGE_VALL, -HUGE_VALL, nanDefaut, -nanDefaut,
                                  versMateriel(depuisBits(0x7FFF, 0xC000000000001234)),
                                  versMateriel(depuisBits(0xFFFF, 0xC000000000001234)),
                                  versMateriel(depuisBits(0x7FFF, 0xFFFFFFFFFFFFFFFF)),
                                  LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, LDBL_MIN - LDBL_TRUE_MIN, 2 * LDBL_TRUE_MIN,
                                  1.0L, 2.0L, 3.0L, 5.0L, 0.5L, 0.1, 0.01, 0.001, 0.2, 0.25, 0.3, 0.009,
                                  1.0L + 0x1p-63L, 1.0L - 0x1p-64L, 9.86, 3.14, 0.25L, -2.0L, -4.0L,
                                  2147483647.0L, 2147483648.0L, -2147483648.0L, -2147483649.0L,
                                  0x1p63L, -0x1p63L, 0x1p63L - 1,
                                  // Subtracted from 1, these fall on, just
                                  // below and just above a tie once the
                                  // bits shifted out are counted.
                                  0x1p-65L, 0x1p-65L + 0x1p-128L, 0x1p-65L - 0x1p-129L, 0x1p-66L + 0x1p-129L,
                                  0x3p-66L + 0x1p-129L};
    const double ancresDouble[] = {1.0, 1.5, DBL_MIN, DBL_TRUE_MIN, 2 * DBL_TRUE_MIN, DBL_MIN - DBL_TRUE_MIN,
                                   DBL_MAX, 0x1p-1060, 0.1};
    for (const double a : ancresDouble) {
        const long double x = a;
        // Half the gap to the next double. For 1.0 the gap is 2^-52, so x + demi is the tie 1 +
        // 2^-53, while x + demi / 2 lies clearly on the lower side. For DBL_TRUE_MIN, x - demi is
        // the tie with zero.
        const long double demi = (std::nextafter(a, HUGE_VAL) - x) / 2; // exact in extended
        // Each point enters with its two extended neighbours and with both signs, 24 values an
        // anchor, so that an error of one unit at a tie shows.
        for (const long double y : {x, x + demi, x - demi, x + demi / 2})
            for (const long double z : {y, std::nextafterl(y, HUGE_VALL), std::nextafterl(y, 0.0L)})
                v.insert(v.end(), {z, -z});
    }
    const float ancresFloat[] = {1.0f, FLT_MIN, FLT_TRUE_MIN, 3 * FLT_TRUE_MIN, FLT_MIN - FLT_TRUE_MIN, FLT_MAX,
                                 0x1p-140f};
    for (const float a : ancresFloat) {
        const long double x = a;
        // The subtraction is done in long double because x is one, which keeps the half step exact
        // even for the smallest float subnormal.
        const long double demi = (std::nextafter(a, HUGE_VALF) - x) / 2;
        for (const long double y : {x, x + demi, x - demi})
            for (const long double z : {y, std::nextafterl(y, HUGE_VALL), std::nextafterl(y, 0.0L)})
                v.insert(v.end(), {z, -z});
    }
    return v;
}

TEST(EtenduLogicielContreX87, CasChoisis)
{
    const std::vector<long double> v = valeursChoisies();
    for (const long double a : v) {
        comparerConversions(depuisMateriel(a));
        // Every ordered pair is tried, a value with itself included, since subtraction and
        // division depend on the order.
        for (const long double b : v)
            for (const Operation o : {Operation::addition, Operation::soustraction, Operation::multiplication,
                                      Operation::division})
                comparerOperation(o, depuisMateriel(a), depuisMateriel(b));
    }
}

TEST(EtenduLogicielContreX87, ComparaisonsChoisies)
{
    const std::vector<long double> v = valeursChoisies();
    for (const long double a : v)
        for (const long double b : v) {
            const EtenduLogiciel x = depuisMateriel(a), y = depuisMateriel(b);
            // Volatile again, so that the comparisons are made by the unit at run time. All six
            // operators are checked against it, since with a NaN none of them follows from the
            // negation of another.
            volatile long double p = a, q = b;
            EXPECT_EQ(x == y, p == q) << hex(x) << " == " << hex(y);
            EXPECT_EQ(x != y, p != q) << hex(x) << " != " << hex(y);
            EXPECT_EQ(x < y, p < q) << hex(x) << " < " << hex(y);
            EXPECT_EQ(x <= y, p <= q) << hex(x) << " <= " << hex(y);
            EXPECT_EQ(x > y, p > q) << hex(x) << " > " << hex(y);
            EXPECT_EQ(x >= y, p >= q) << hex(x) << " >= " << hex(y);
        }
}

// Construction from every integer type and from double and float bit
// patterns: their boundaries, every NaN kind (signalling ones are made
// quiet), and a random sample.
TEST(EtenduLogicielContreX87, Constructions)
{
    // 2^53 + 1 is the first whole number a double cannot hold: a constructor that went through
    // double would lose its last bit.
    for (const long long i : {0LL, 1LL, -1LL, 3LL, LLONG_MAX, LLONG_MIN, LLONG_MAX - 1, 1LL << 53, (1LL << 53) + 1})
        EXPECT_TRUE(memesBits(EtenduLogiciel(i), depuisMateriel(static_cast<long double>(i)))) << i;
    for (const int i : {0, 1, -1, INT_MAX, INT_MIN})
        EXPECT_TRUE(memesBits(EtenduLogiciel(i), depuisMateriel(static_cast<long double>(i)))) << i;
    // 2^63 + 1 needs both ends of the 64-bit significand, and would turn negative if read as a
    // signed integer.
    for (const unsigned long long i : {0ULL, ~0ULL, 1ULL << 63, (1ULL << 63) + 1})
        EXPECT_TRUE(memesBits(EtenduLogiciel(i), depuisMateriel(static_cast<long double>(i)))) << i;
    // std::size_t may be a type distinct from unsigned long long, so its construction is checked
    // on its own.
    for (const std::size_t i : {std::size_t{0}, std::size_t{49}, ~std::size_t{0}})
        EXPECT_TRUE(memesBits(EtenduLogiciel(i), depuisMateriel(static_cast<long double>(i)))) << i;

    Generateur g(7);
    std::vector<std::uint64_t> doubles = {0, 1ULL << 63, 1, 0x000FFFFFFFFFFFFF, 0x0010000000000000,
                                          0x7FEFFFFFFFFFFFFF, 0x7FF0000000000000, 0xFFF0000000000000,
                                          0x7FF8000000000000, 0xFFF8000000000000, 0x7FF0000000000001,
                                          0xFFF4000000000123, 0x3FB999999999999A};
    std::vector<std::uint32_t> floats = {0, 1U << 31, 1, 0x007FFFFF, 0x00800000, 0x7F7FFFFF, 0x7F800000,
                                         0xFF800000, 0x7FC00000, 0xFFC00000, 0x7F800001, 0xFFA00123};
    // Random patterns join the chosen ones above, which remain needed: an exact boundary such as
    // the largest subnormal would hardly ever be drawn.
    for (int i = 0; i < 100000; ++i) {
        doubles.push_back(g.bits64());
        floats.push_back(static_cast<std::uint32_t>(g.bits64()));
    }
    for (const std::uint64_t b : doubles) {
        volatile double d = std::bit_cast<double>(b);
        // Widening to long double is exact for every number; only a signalling NaN changes,
        // becoming quiet, and the software constructor must match that.
        const long double l = d;
        EXPECT_TRUE(memesBits(EtenduLogiciel(std::bit_cast<double>(b)), depuisMateriel(l))) << std::hex << b;
    }
    for (const std::uint32_t b : floats) {
        volatile float f = std::bit_cast<float>(b);
        const long double l = f;
        EXPECT_TRUE(memesBits(EtenduLogiciel(std::bit_cast<float>(b)), depuisMateriel(l))) << std::hex << b;
    }
}

// A fixed-seed sample of every operation, of the conversions and of the
// comparisons.
TEST(EtenduLogicielContreX87, EchantillonAleatoire)
{
    Generateur g(20261222);
    constexpr int parOperation = 100000;
    int ecarts = 0;
    // Stops early so that a broken operation does not flood the output. The count is tested
    // between operand pairs, so it can pass 20: from 19, four failing operations make 23. Only
    // arithmetic mismatches add to it, not those of the conversions or comparisons.
    for (int i = 0; i < parOperation && ecarts < 20; ++i) {
        const EtenduLogiciel a = g.valeur();
        const EtenduLogiciel b = g.partenaire(a);
        for (const Operation o :
             {Operation::addition, Operation::soustraction, Operation::multiplication, Operation::division}) {
            const EtenduLogiciel attendu = depuisMateriel(materiel(o, versMateriel(a), versMateriel(b)));
            const EtenduLogiciel obtenu = logiciel(o, a, b);
            // Compared here rather than through comparerOperation, which reports a mismatch but
            // returns nothing to count.
            if (!memesBits(obtenu, attendu)) {
                ++ecarts;
                ADD_FAILURE() << hex(a) << ' ' << nom(o) << ' ' << hex(b) << ": " << hex(obtenu) << " instead of "
                              << hex(attendu);
            }
        }
        comparerConversions(a);
        volatile long double p = versMateriel(a), q = versMateriel(b);
        EXPECT_EQ(a < b, p < q) << hex(a) << " < " << hex(b);
        EXPECT_EQ(a == b, p == q) << hex(a) << " == " << hex(b);
    }
    EXPECT_EQ(ecarts, 0);
}

// Values near the boundaries of double and float, rounded to them.
TEST(EtenduLogicielContreX87, ArrondisAleatoiresVersDoubleEtFloat)
{
    Generateur g(4);
    // Exponent fields of the extended values where double and float change
    // regime: subnormal, smallest normal, largest finite.
    const int centres[] = {16383 - 1074, 16383 - 1022, 16383 + 1023, 16383 - 149, 16383 - 126, 16383 + 127,
                           16383};
    // 16383 is the exponent bias, so 16383 - 1074 = 15309 is the field of the smallest double
    // subnormal, and 16383 - 149 that of the smallest float one.
    for (const int c : centres)
        for (int i = 0; i < 20000; ++i) {
            EtenduLogiciel a = g.autourDe(c, 12);
            // Low bits that sit on or next to a tie of the rounding.
            EtenduLogiciel::Bits b = a.bits();
            // k is the number of low bits to replace; it stays below 64 because a shift by the
            // full width would be undefined.
            const unsigned k = g.entre(1, 63);
            // Clears the low k bits, then leaves them zero or sets the highest of them, exactly
            // half of the unit 2^k. With k = 11, the bits a normal double drops from 64 to 53, the
            // tail 0x400 is a tie; another k puts the lone bit elsewhere, and subnormals drop more
            // bits.
            b.significande = (b.significande & (~0ULL << k)) | (g.entre(0, 2) == 0 ? 0 : 1ULL << (k - 1));
            // With an exponent field other than 0, the x87 format requires the integer bit:
            // without it the pattern is an invalid operand, not a number.
            b.significande |= 1ULL << 63;
            comparerConversions(EtenduLogiciel::depuisBits(b));
        }
}

#endif

} // namespace

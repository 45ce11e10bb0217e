// What the counts need of the machine: the x87 unit in the state the
// arithmetic assumes, whatever state the process starts in.

#include "precision.h"
#include "Resolution_numerique.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

#if defined(__i386__) || defined(__x86_64__)

unsigned short motDeControle()
{
    unsigned short mot;
    __asm__ volatile("fnstcw %0" : "=m"(mot));
    return mot;
}

// Clears the pending exception flags first, so that unmasking one cannot
// raise it.
void fixerMotDeControle(unsigned short mot)
{
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(mot));
}

class UniteFlottante : public ::testing::Test {
protected:
    void SetUp() override { avant_ = motDeControle(); }
    void TearDown() override { fixerMotDeControle(avant_); }

private:
    unsigned short avant_ = 0;
};

#if !defined(RESOLUTION_SOFT_EXTENDED)

// A run-time that starts the process with 53-bit precision (a MinGW link
// with CRT_fp8.o does) rounds the quotient 1 / 0.1 to 10 before it is
// truncated: the space step 0.1 would give 10 intervals instead of 9.
TEST_F(UniteFlottante, CinquanteTroisBitsFaussentLesComptes)
{
    fixerMotDeControle(0x027F);
    const volatile double un = 1, pas = 0.1;
    EXPECT_EQ(compte(un, pas), 10);
}

// Whatever the state at start-up, initialiserUniteFlottante leaves the
// control word 0x037F: 64-bit precision, rounding to nearest, every
// exception masked.
TEST_F(UniteFlottante, InitialisationDepuisToutEtat)
{
    const struct {
        unsigned short depart;
        const char* etat;
    } cas[] = {
        {0x027F, "53 bits"},
        {0x007F, "24 bits"},
        {0x0F7F, "64 bits, vers zero"},
        {0x0A7F, "53 bits, vers le haut"},
        {0x0372, "division par zero, invalide et depassement non masques"},
        {0x037F, "deja pret"},
    };
    for (const auto& c : cas) {
        fixerMotDeControle(c.depart);
        initialiserUniteFlottante();
        EXPECT_EQ(motDeControle(), 0x037F) << c.etat;
        const volatile double un = 1, dixieme = 0.1, zero = 0;
        EXPECT_EQ(compte(un, dixieme), 9) << c.etat;
        EXPECT_EQ(compte(un, 0.02), 49) << c.etat;
        // Masked: an infinity and a NaN, no trap.
        EXPECT_TRUE(std::isinf(static_cast<double>(etendu{un} / etendu{zero}))) << c.etat;
        EXPECT_TRUE(std::isnan(static_cast<double>(etendu{zero} / etendu{zero}))) << c.etat;
        // Rounding to nearest: 1 + 2^-64 lies halfway between 1 and the next
        // extended value and goes to the even one, 1; 1 + 3 * 2^-65 goes up.
        const volatile etendu moitie = 0x1p-64L, troisQuarts = 0x3p-65L;
        EXPECT_EQ(1 + moitie, 1.0L) << c.etat;
        EXPECT_EQ(1 + troisQuarts, 1 + 0x1p-63L) << c.etat;
    }
}

#else

// With the software type the counts owe nothing to the x87 unit: a process
// left in 53-bit precision still gets 9 intervals for the step 0.1.
TEST_F(UniteFlottante, LeTypeLogicielIgnoreLUnite)
{
    for (unsigned short depart : {0x027F, 0x007F, 0x0F7F}) {
        fixerMotDeControle(depart);
        const volatile double un = 1, dixieme = 0.1;
        EXPECT_EQ(compte(un, dixieme), 9) << std::hex << depart;
        EXPECT_EQ(compte(5, 0.01), 499) << std::hex << depart;
    }
}

#endif // RESOLUTION_SOFT_EXTENDED
#endif // x87

} // namespace

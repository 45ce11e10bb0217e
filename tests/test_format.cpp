// Number text of the tables against the C library's printf "%g".

#include "format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

std::string texte(double v)
{
    char tampon[tailleMaxReel];
    return std::string(tampon, formaterReel(tampon, v));
}

std::string printfG(double v)
{
#ifdef _WIN32
    // MinGW's printf writes every NaN as "nan", whatever its sign; the tables
    // spell it as glibc does on every platform ("-nan" when the sign bit is
    // set, see ExemplesDuFormat), so that both builds write the same text.
    if (std::isnan(v))
        return std::signbit(v) ? "-nan" : "nan";
#endif
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%g", v);
    return tampon;
}

TEST(Format, ExemplesDuFormat)
{
    const struct {
        double valeur;
        const char* attendu;
    } cas[] = {
        {0.0, "0"},         {0.25, "0.25"},      {0.1 * 3, "0.3"},    {1e6, "1e+06"},
        {1e-5, "1e-05"},    {1e100, "1e+100"},   {-0.5, "-0.5"},      {0.01, "0.01"},
        {-0.0, "-0"},       {123456.0, "123456"}, {1234567.0, "1.23457e+06"},
        {0.0001, "0.0001"}, {999999.5, "1e+06"}, {9.999995e5, "1e+06"},
        {0.000123456789, "0.000123457"},
        {HUGE_VAL, "inf"},  {-HUGE_VAL, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(texte(c.valeur), c.attendu) << "valeur " << c.valeur;
}

TEST(Format, BornesCommePrintf)
{
    const double bornes[] = {
        1e-5, 9.999995e5, 999999.5, 999999.4999999999, 0.0001, 0.00009999995, 1e100, 1e-100,
        DBL_MIN, DBL_TRUE_MIN, DBL_MAX, -DBL_MAX, 5e-324, 2.2250738585072009e-308,
        0.5, 1.5, 2.5, 1.000005, 1.0000050000000001, 0.30000000000000004, 123456.5, 1234565.0,
    };
    for (double v : bornes) {
        EXPECT_EQ(texte(v), printfG(v)) << v;
        EXPECT_EQ(texte(-v), printfG(-v)) << -v;
    }
}

TEST(Format, EchantillonAleatoireCommePrintf)
{
    std::mt19937_64 alea(20261222);
    std::uniform_real_distribution<double> unite(-2.0, 2.0);
    std::uniform_int_distribution<int> decade(-12, 12);
    int ecarts = 0;
    for (int i = 0; i < 600000 && ecarts < 10; ++i) {
        double v;
        switch (i % 3) {
        case 0: // any bit pattern: every exponent, denormals, NaN payloads
            v = std::bit_cast<double>(alea());
            break;
        case 1: // float values widened, as the numeric table holds them
            v = static_cast<float>(std::bit_cast<double>(alea()));
            if (std::isnan(v))
                v = static_cast<float>(unite(alea));
            break;
        default: // values of the size the tables hold
            v = unite(alea) * std::pow(10.0, decade(alea));
            break;
        }
        if (texte(v) != printfG(v)) {
            ++ecarts;
            ADD_FAILURE() << "bits " << std::hex << std::bit_cast<std::uint64_t>(v) << ": " << texte(v)
                          << " au lieu de " << printfG(v);
        }
    }
}

} // namespace

// The number text of the tables: formaterReel for floats and doubles
// against known texts, and against the C library's printf "%g" at the
// bounds of its notations and paths and on fixed samples of the hard kinds.
// tests/verifier_format runs the same comparison on every float.

#include "format.h"
#include "format_interne.h"

#include "support/format_echantillons.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using echantillons::printfG;

// The text, formatted in a larger buffer whose bytes beyond tailleMaxReel
// must stay untouched.
template <class T>
std::string texte(T v)
{
    char tampon[2 * tailleMaxReel];
    std::memset(tampon, '#', sizeof tampon);
    char* fin = formaterReel(tampon, v);
    for (std::size_t i = tailleMaxReel; i < sizeof tampon; ++i)
        EXPECT_EQ(tampon[i], '#') << "written beyond tailleMaxReel for " << v;
    EXPECT_LE(fin - tampon, 13) << v;
    return std::string(tampon, fin);
}

TEST(Format, TextesConnusDesDoubles)
{
    const struct {
        double valeur;
        const char* attendu;
    } cas[] = {
        {0.0, "0"},
        {-0.0, "-0"},
        {0.25, "0.25"},
        {-0.5, "-0.5"},
        {0.01, "0.01"},
        {0.1 * 3, "0.3"},
        {1e6, "1e+06"},
        {1e-5, "1e-05"},
        {1e100, "1e+100"},
        {1e-308, "1e-308"},
        {DBL_TRUE_MIN, "4.94066e-324"},
        {-DBL_TRUE_MIN, "-4.94066e-324"},
        {DBL_MIN, "2.22507e-308"},
        {DBL_MAX, "1.79769e+308"},
        {999999.5, "1e+06"},               // the carry makes seven digits: exponent notation
        {999999.4999999999, "999999"},
        {999999.0, "999999"},
        {100000.0, "100000"},
        {123456.0, "123456"},
        {1234567.0, "1.23457e+06"},
        {0.0001, "0.0001"},                // the smallest exponent of the fixed notation
        {9.99999e-05, "9.99999e-05"},
        {9.999995e-05, "0.0001"},          // rounds up into the fixed notation
        {0.00009999995, "0.0001"},
        {8.5e-5, "8.5e-05"},
        {0.000123456789, "0.000123457"},
        {-1.23456789e-300, "-1.23457e-300"},
        {123456.5, "123456"},              // exact halves: to the even digit
        {123457.5, "123458"},
        {1234565.0, "1.23456e+06"},
        {1234575.0, "1.23458e+06"},
        {0.01953125, "0.0195312"},         // 5 / 256
        {0.0009765625, "0.000976562"},     // 2^-10
        {0.125, "0.125"},
        {1.5, "1.5"},
        {-2.5, "-2.5"},
        {99999.95, "99999.9"},             // not a half in binary: below it
        {1e15, "1e+15"},
        {1180591620717411303424.0, "1.18059e+21"}, // 2^70
        {HUGE_VAL, "inf"},
        {-HUGE_VAL, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
        {std::bit_cast<double>(std::uint64_t{0xFFF0000000000001}), "-nan"}, // a signalling payload
    };
    for (const auto& c : cas)
        EXPECT_EQ(texte(c.valeur), c.attendu) << std::hexfloat << c.valeur;
}

TEST(Format, TextesConnusDesFlottants)
{
    const struct {
        float valeur;
        const char* attendu;
    } cas[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {0.1f, "0.1"},
        {0.2f, "0.2"},
        {0.3f, "0.3"},
        {FLT_TRUE_MIN, "1.4013e-45"},
        {-FLT_TRUE_MIN, "-1.4013e-45"},
        {FLT_MIN, "1.17549e-38"},
        {FLT_MAX, "3.40282e+38"},
        {1e38f, "1e+38"},
        {1e-38f, "1e-38"},
        {16777215.0f, "1.67772e+07"},
        {1234565.0f, "1.23456e+06"}, // exact halves: to the even digit
        {1234575.0f, "1.23458e+06"},
        {123456.5f, "123456"},
        {0.01953125f, "0.0195312"},
        {0.0009765625f, "0.000976562"},
        {999999.5f, "1e+06"},
        {999999.375f, "999999"},
        {999999.625f, "1e+06"},
        {9.999995f, "10"},
        {0.0001f, "0.0001"},         // 9.99999974738e-05: rounds into the fixed notation
        {9.999995e-05f, "9.99999e-05"}, // 9.99999465e-05
        {0.00099999995f, "0.001"},
        {1e-5f, "1e-05"},
        {1e6f, "1e+06"},
        {-7.5e-05f, "-7.5e-05"},
        {3.0517578125e-05f, "3.05176e-05"},
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
        {std::numeric_limits<float>::quiet_NaN(), "nan"},
        {-std::numeric_limits<float>::quiet_NaN(), "-nan"},
        {std::bit_cast<float>(std::uint32_t{0x7F800001}), "nan"},
        {std::bit_cast<float>(std::uint32_t{0xFFBFFFFF}), "-nan"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(texte(c.valeur), c.attendu) << std::hexfloat << c.valeur;
        EXPECT_EQ(texte(static_cast<double>(c.valeur)), c.attendu) << std::hexfloat << c.valeur;
    }
}

// Either side of every bound of the notations and of the digit paths.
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

// Both formatters on one float against printf, at most a few reports.
void comparerFlottant(float f, int& ecarts)
{
    const std::string attendu = printfG(static_cast<double>(f));
    const std::string simple = texte(f), double_ = texte(static_cast<double>(f));
    if ((simple != attendu || double_ != attendu) && ++ecarts <= 10)
        ADD_FAILURE() << "float bits " << std::hex << std::bit_cast<std::uint32_t>(f) << ": " << simple << " / "
                      << double_ << " instead of " << attendu;
}

// Every float that is exactly a half of its sixth digit, D * 10^(X - 6)
// with D of seven digits ending in 5: below 10^6 it is t * 2^-j with
// D = t * 5^j (t odd, 1 <= j <= 10), above it D itself and D * 10
// (D * 5 < 2^24). Each one must go to the even digit.
TEST(Format, TousLesFlottantsAMiChemin)
{
    int ecarts = 0;
    long long nombre = 0;
    std::uint64_t cinq = 1;
    for (int j = 1; j <= 10; ++j) {
        cinq *= 5;
        for (std::uint64_t t = (1000000 + cinq - 1) / cinq | 1; t * cinq < 10000000; t += 2, ++nombre)
            comparerFlottant(std::ldexp(static_cast<float>(t), -j), ecarts);
    }
    for (std::uint64_t D = 1000005; D < 10000000; D += 10, ++nombre) {
        comparerFlottant(static_cast<float>(D), ecarts);
        if (D * 5 < (1u << 24)) {
            comparerFlottant(static_cast<float>(D * 10), ecarts);
            ++nombre;
        }
    }
    EXPECT_EQ(nombre, 2260546); // the enumeration itself, counted apart
    EXPECT_EQ(ecarts, 0);
}

// A fixed sample of 10^6 floats: any bit pattern, and the floats around
// every half of the seventh digit and every power of ten.
TEST(Format, EchantillonDeFlottantsCommePrintf)
{
    echantillons::Alea alea{20261223};
    int ecarts = 0;
    for (int i = 0; i < 1000000 && ecarts < 10; ++i) {
        float f;
        if (i % 2 == 0) {
            f = std::bit_cast<float>(static_cast<std::uint32_t>(alea()));
        } else {
            // Nearest to D * 10^e, D = d.ddddd5 or 1, then a few ulps away.
            const bool puissance = i % 6 == 1;
            char decimal[48];
            std::snprintf(decimal, sizeof decimal, "%de%d", puissance ? 1 : alea.entre(100000, 999999) * 10 + 5,
                          puissance ? alea.entre(-46, 39) : alea.entre(-52, 32));
            f = std::strtof(decimal, nullptr);
            std::uint32_t bits = std::bit_cast<std::uint32_t>(f) + static_cast<std::uint32_t>(alea.entre(-3, 3));
            if ((bits & 0x7F800000) == 0x7F800000 || bits >> 31 != 0)
                bits = std::bit_cast<std::uint32_t>(f); // out of the finite positives: keep the nearest
            f = std::bit_cast<float>(bits);
            if (alea() & 1)
                f = -f;
        }
        comparerFlottant(f, ecarts);
    }
    EXPECT_EQ(ecarts, 0);
}

// A fixed sample of 10^6 doubles of every hard kind (support/format_echantillons.h).
TEST(Format, EchantillonDeDoublesCommePrintf)
{
    echantillons::Alea alea{20261224};
    constexpr int genres = static_cast<int>(echantillons::Genre::nombreGenres);
    int ecarts = 0;
    for (int i = 0; i < 1000000 && ecarts < 10; ++i) {
        const auto genre = static_cast<echantillons::Genre>(i % genres);
        const double v = echantillons::valeur(alea, genre);
        const std::string obtenu = texte(v), attendu = printfG(v);
        if (obtenu != attendu && ++ecarts <= 10)
            ADD_FAILURE() << echantillons::nom(genre) << ", bits " << std::hex << std::bit_cast<std::uint64_t>(v)
                          << ": " << obtenu << " instead of " << attendu;
    }
    EXPECT_EQ(ecarts, 0);
}

// The conversions by printf and strtod that stand for std::to_chars where the
// standard library has none (the WebAssembly build): the same texts as
// to_chars, the shortest and at every precision, on the sample and on the
// values where the choice between fixed and scientific, or the digits, turn.
TEST(Format, SansToCharsCommeToChars)
{
    std::vector<double> valeurs = {0.0, -0.0, 1.0, -1.0, 0.1, 0.5, 100, 1e5, 1e15, 1e16, 1e21, 1e22, 1e23,
                                   123456789012345680000.0, 0.001, 0.0001, 1e-5, 1.5e-7, 5e-324,
                                   std::numeric_limits<double>::min(), std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                   std::nan(""), -std::nan(""), 9.5, 0.3, 2.0 / 3, 1.0 / 1024, 1234.5678};
    echantillons::Alea alea{20270102};
    constexpr int genres = static_cast<int>(echantillons::Genre::nombreGenres);
    for (int i = 0; i < 60000; ++i)
        valeurs.push_back(echantillons::valeur(alea, static_cast<echantillons::Genre>(i % genres)));
    int ecarts = 0;
    for (const double v : valeurs) {
        char attendu[64], obtenu[64];
        const std::string court(attendu, std::to_chars(attendu, attendu + sizeof attendu, v).ptr);
        if (format::texteCourtPrintf(v) != court && ++ecarts <= 10)
            ADD_FAILURE() << "shortest of " << std::hex << std::bit_cast<std::uint64_t>(v) << ": "
                          << format::texteCourtPrintf(v) << " instead of " << court;
        for (int chiffres = chiffresMin; chiffres <= chiffresMax; ++chiffres) {
            const std::string general(
                attendu,
                std::to_chars(attendu, attendu + sizeof attendu, v, std::chars_format::general, chiffres).ptr);
            const std::string texteObtenu(obtenu, format::formaterGeneralPrintf(obtenu, v, chiffres));
            if (texteObtenu != general && ++ecarts <= 10)
                ADD_FAILURE() << chiffres << " digits of " << std::hex << std::bit_cast<std::uint64_t>(v) << ": "
                              << texteObtenu << " instead of " << general;
        }
    }
    EXPECT_EQ(ecarts, 0);
}

} // namespace

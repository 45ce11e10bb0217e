// A table's field read as a number: the plain decimals' fast path gives
// strtod's very double wherever it answers, and answers for the fields the
// tables are made of.

#include "champs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

std::uint64_t bits(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// The fast path, where it answers, against strtod on the whole field.
void commeStrtod(const std::string& champ, int& ecarts)
{
    double rapide = 0;
    if (!champDecimalCourt(champ, rapide))
        return;
    char* fin = nullptr;
    const double attendu = std::strtod(champ.c_str(), &fin);
    if ((fin != champ.c_str() + champ.size() || bits(rapide) != bits(attendu)) && ++ecarts <= 10)
        ADD_FAILURE() << "\"" << champ << "\": " << rapide << " instead of " << attendu;
}

TEST(Champs, DecimalCourtCommeStrtod)
{
    struct Cas {
        const char* champ;
        bool rapide; // the fast path answers
    };
    const Cas cas[] = {
        {"0", true},          {"-0", true},       {"+0.5", true},     {"0.001", true},  {"-0.00496258", true},
        {"1e-05", true},      {"1E+22", true},    {"123456789012345", true},          {".5", true},
        {"5.", true},         {"0.1", true},      {"9.99999e+21", true},              {"1e22", true},
        {"1e23", false},      {"1e-23", false},   {"1234567890123456", false},        {"", false},
        {"-", false},         {".", false},       {"e5", false},      {"1e", false},    {"1e+", false},
        {"1.2.3", false},     {"inf", false},     {"nan", false},     {"0x1p3", false}, {"1 ", false},
        {"--1", false},       {"1e-400", false},  {"0.000000000000000000000000000001", false},
    };
    int ecarts = 0;
    for (const Cas& c : cas) {
        double v = 0;
        EXPECT_EQ(champDecimalCourt(c.champ, v), c.rapide) << c.champ;
        commeStrtod(c.champ, ecarts);
    }
    // Every text printf gives a double at each precision, fixed and
    // scientific, and digit strings with the point anywhere.
    std::mt19937_64 alea(20270102);
    std::uniform_real_distribution<double> exposants(-30, 30);
    int rapides = 0, essais = 0;
    for (int k = 0; k < 20000; ++k) {
        const double v = std::pow(10.0, exposants(alea)) * (alea() % 2 ? 1 : -1);
        char texte[64];
        for (int chiffres = 1; chiffres <= 17; ++chiffres) {
            std::snprintf(texte, sizeof texte, "%.*g", chiffres, v);
            commeStrtod(texte, ecarts);
            double lu;
            if (chiffres == 6 && std::fabs(v) >= 1e-16 && std::fabs(v) < 1e16) {
                ++essais;
                rapides += champDecimalCourt(texte, lu);
            }
            std::snprintf(texte, sizeof texte, "%.*e", chiffres - 1, v);
            commeStrtod(texte, ecarts);
        }
        const std::string chiffres = std::to_string(alea() % 1000000000000000ULL);
        const std::size_t point = alea() % (chiffres.size() + 1);
        std::string decimal;
        decimal.append(chiffres, 0, point).append(1, '.').append(chiffres, point, std::string::npos);
        commeStrtod(decimal, ecarts);
    }
    EXPECT_EQ(ecarts, 0);
    // The six digits of the tables take the fast path.
    EXPECT_EQ(rapides, essais);
}

// The field rule itself: what strtod reads whole, and nothing else.
TEST(Champs, NombreEntier)
{
    for (const char* champ : {"0.25", "-1e-05", "+3", "1e23", "inf", "-nan", "0x10", "1e-400"}) {
        double v = 0;
        char* fin = nullptr;
        const double attendu = std::strtod(champ, &fin);
        EXPECT_TRUE(champNombre(champ, v)) << champ;
        EXPECT_TRUE(bits(v) == bits(attendu) || (std::isnan(v) && std::isnan(attendu))) << champ;
    }
    for (const char* champ : {"", "1e", "1 2", "abc", "1,5", "--1"}) {
        double v = 0;
        EXPECT_FALSE(champNombre(champ, v)) << champ;
    }
}

} // namespace

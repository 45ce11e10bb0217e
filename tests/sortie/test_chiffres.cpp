// Numbers and records with 1 to 17 significant digits against the C
// library's printf "%.*g": known texts, the hard cases of every precision
// (rounding boundaries, exact halves, carries into the exponent, powers of
// ten, subnormals) and random bit patterns, the room each text needs; six
// digits are the tables' own conversion.

#include "enregistrement.h"
#include "format.h"
#include "precision.h"

#include "support/format_echantillons.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using echantillons::Alea;
using echantillons::decimal;
using echantillons::deplacer;

std::string printfChiffres(double v, int chiffres)
{
#ifdef _WIN32
    // As in test_format.cpp: the tables spell NaN by its sign on every
    // platform, MinGW's printf does not.
    if (std::isnan(v))
        return std::signbit(v) ? "-nan" : "nan";
#endif
    char tampon[64];
    std::snprintf(tampon, sizeof tampon, "%.*g", chiffres, v);
    return tampon;
}

// The text at p, with guard bytes past the room the conversion may use:
// they must come back untouched.
template <typename Valeur>
std::string texte(Valeur v, int chiffres)
{
    char tampon[64];
    std::memset(tampon, '#', sizeof tampon);
    char* fin = formaterReel(tampon, v, chiffres);
    const std::size_t place = tailleMaxReelChiffres(chiffres);
    for (std::size_t i = place; i < sizeof tampon; ++i)
        if (tampon[i] != '#') {
            ADD_FAILURE() << "written past the room of " << chiffres << " digits: " << v;
            break;
        }
    return std::string(tampon, fin);
}

TEST(Chiffres, TextesConnus)
{
    const struct {
        double valeur;
        int chiffres;
        const char* attendu;
    } cas[] = {
        {0.0, 1, "0"},          {-0.0, 17, "-0"},           {0.5, 1, "0.5"},
        {2.5, 1, "2"},          {3.5, 1, "4"},              {9.5, 1, "1e+01"},
        {0.1, 17, "0.10000000000000001"},                   {0.1, 16, "0.1"},
        {1.0 / 3, 3, "0.333"},  {2.0 / 3, 10, "0.6666666667"},
        {123456789, 9, "123456789"}, {123456789, 8, "1.2345679e+08"},
        {1e-5, 2, "1e-05"},     {0.0001, 4, "0.0001"},     {0.00012345, 4, "0.0001234"},
        {DBL_MAX, 17, "1.7976931348623157e+308"},          {-DBL_MIN, 17, "-2.2250738585072014e-308"},
        {DBL_TRUE_MIN, 1, "5e-324"}, {DBL_TRUE_MIN, 17, "4.9406564584124654e-324"},
        {HUGE_VAL, 3, "inf"},   {-HUGE_VAL, 12, "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), 9, "nan"},
        {-std::numeric_limits<double>::quiet_NaN(), 2, "-nan"},
        {0.00048828125, 17, "0.00048828125"},               {1e15 + 0.5, 17, "1000000000000000.5"},
    };
    for (const auto& c : cas) {
        EXPECT_EQ(texte(c.valeur, c.chiffres), c.attendu) << c.valeur << " with " << c.chiffres;
        EXPECT_EQ(printfChiffres(c.valeur, c.chiffres), c.attendu) << "printf itself, " << c.valeur;
    }
    // A float is written as the double of the same value.
    EXPECT_EQ(texte(0.1f, 17), "0.10000000149011612");
    EXPECT_EQ(texte(0.1f, 9), "0.100000001");
    EXPECT_EQ(texte(-0.1f, 6), "-0.1");
}

// The longest text of each precision fills its room exactly:
// "-1.2345678901234567e-308" has chiffres + 7 characters.
TEST(Chiffres, PlaceDuPlusLongTexte)
{
    for (int chiffres = chiffresMin; chiffres <= chiffresMax; ++chiffres) {
        std::size_t plusLong = 0;
        for (double v : {-DBL_MIN * 1.2345678901234567, -1.2345678901234567e-100, -0.00012345678901234567,
                         -DBL_MAX, -1.2345678901234567e+100})
            plusLong = std::max(plusLong, texte(v, chiffres).size());
        EXPECT_EQ(plusLong, static_cast<std::size_t>(chiffres == 1 ? 7 : chiffres + 7)) << chiffres;
        EXPECT_LE(plusLong, tailleMaxReelChiffres(chiffres));
    }
    EXPECT_EQ(tailleMaxReelChiffres(chiffresParDefaut), tailleMaxReel);
    EXPECT_EQ(tailleMaxEnregistrementChiffres(chiffresParDefaut), tailleMaxEnregistrement);
}

// The hard values of a precision: D5 * 10^e (D of that many digits) and a
// few ulps around, 99...95 * 10^e, where rounding up carries into the
// exponent, powers of ten, exact halves (odd multiples of 2^-j with few
// digits), subnormals, the largest exponents, any bit pattern, floats.
double valeurDifficile(Alea& alea, int chiffres)
{
    std::uint64_t D = 1;
    for (int i = 1; i < chiffres; ++i)
        D *= 10;
    const bool negatif = (alea() & 1) != 0;
    double v = 0;
    switch (alea() % 8) {
    case 0:
        return std::bit_cast<double>(alea());
    case 1: {
        const std::uint64_t d = D + alea() % (9 * D); // chiffres digits
        v = chiffres < 17 ? decimal(d * 10 + 5, alea.entre(-330, 300)) : decimal(d, alea.entre(-330, 300));
        v = deplacer(v, alea.entre(-2, 2));
        break;
    }
    case 2:
        v = deplacer(decimal(10 * D - 1, alea.entre(-330, 300)), alea.entre(-2, 2));
        break;
    case 3:
        v = deplacer(decimal(1, alea.entre(-325, 308)), alea.entre(-2, 2));
        break;
    case 4:
        v = std::ldexp(static_cast<double>(2 * (alea() % (1u << 20)) + 1), -alea.entre(1, 30));
        break;
    case 5:
        v = std::bit_cast<double>(alea() & ((std::uint64_t{1} << 52) - 1));
        break;
    case 6:
        v = std::bit_cast<double>(static_cast<std::uint64_t>(alea.entre(2000, 2046)) << 52 |
                                  (alea() & ((std::uint64_t{1} << 52) - 1)));
        break;
    default:
        return static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(alea())));
    }
    return negatif ? -v : v;
}

TEST(Chiffres, EchantillonCommePrintf)
{
    Alea alea{20240601};
    for (int chiffres = chiffresMin; chiffres <= chiffresMax; ++chiffres) {
        int fautes = 0;
        for (int n = 0; n < 10000 && fautes < 10; ++n) {
            const double v = valeurDifficile(alea, chiffres);
            const std::string obtenu = texte(v, chiffres), attendu = printfChiffres(v, chiffres);
            if (obtenu != attendu) {
                ++fautes;
                ADD_FAILURE() << std::hexfloat << v << " with " << chiffres << " digits: " << obtenu << " against "
                              << attendu;
            }
            const float f = std::bit_cast<float>(static_cast<std::uint32_t>(alea()));
            const std::string flottant = texte(f, chiffres), attenduFlottant = printfChiffres(f, chiffres);
            if (flottant != attenduFlottant) {
                ++fautes;
                ADD_FAILURE() << "float " << std::hexfloat << f << " with " << chiffres << " digits: " << flottant
                              << " against " << attenduFlottant;
            }
            if (chiffres == chiffresParDefaut) {
                char a[tailleMaxReel], b[tailleMaxReel];
                EXPECT_EQ(obtenu, std::string(a, formaterReel(a, v)));
                EXPECT_EQ(flottant, std::string(b, formaterReel(b, f)));
            }
        }
    }
}

// A record with chiffres digits is the three printf texts in the layout;
// from the texts of a grid, the same bytes. At six digits, the tables' own
// records.
TEST(Chiffres, Enregistrements)
{
    const double pasX = 1.0 / 3, pasT = 0.0001;
    for (int chiffres = chiffresMin; chiffres <= chiffresMax; ++chiffres) {
        const TextesGrille x(20, pasX, limiteTextesGrille, chiffres), t(20, pasT, limiteTextesGrille, chiffres);
        const TextesGrille xALaDemande(20, pasX, 0, chiffres);
        for (std::size_t i = 0; i < 20; i += 3)
            for (std::size_t j = 0; j < 20; j += 7) {
                const double xi = pointGrille(i, pasX), tj = pointGrille(j, pasT);
                const float U = -0.2f / static_cast<float>(i + j + 1);
                const std::string attendu = printfChiffres(xi, chiffres) + "\t" + printfChiffres(tj, chiffres) + "\t" +
                                            printfChiffres(U, chiffres) + " \n\n";
                std::vector<char> tampon(tailleMaxEnregistrementChiffres(chiffres));
                char* p = tampon.data();
                EXPECT_EQ(std::string(p, ecrireEnregistrement(p, xi, tj, static_cast<double>(U), chiffres)), attendu);
                EXPECT_EQ(std::string(p, ecrireEnregistrement(p, x, i, t, j, U, chiffres)), attendu);
                EXPECT_EQ(std::string(p, ecrireEnregistrement(p, xALaDemande, i, t, j, static_cast<double>(U), chiffres)),
                          attendu);
                if (chiffres == chiffresParDefaut) {
                    char six[tailleMaxEnregistrement];
                    EXPECT_EQ(std::string(six, ecrireEnregistrement(six, xi, tj, static_cast<double>(U))), attendu);
                    EXPECT_EQ(std::string(six, ecrireEnregistrement(six, x, i, t, j, U)), attendu);
                }
            }
    }
}

// The first coordinate written as the one before it, texts kept or
// formatted on demand alike.
TEST(Chiffres, CoordonneesConfondues)
{
    const struct {
        std::size_t nombre;
        double pas;
        int chiffres;
        std::size_t attendu;
    } cas[] = {
        {11, 0.1, 1, 11},        // 0, 0.1 ... 0.9, 1
        {12, 0.1, 1, 11},        // 1.1 is written 1
        {12, 0.1, 2, 12},
        {1001, 0.001, 3, 1001},  // 0.999, then 1
        {1002, 0.001, 3, 1001},  // 1.001 is written 1
        {1002, 0.001, 4, 1002},
        {1000002, 1e-7, 6, 1000001}, // 0.1 and 0.1000001 at six digits
        {1000002, 1e-7, 7, 1000002},
        {5, 0.0, 6, 1},          // every coordinate is 0
        {1, 0.1, 1, 1},
        {0, 0.1, 1, 0},
    };
    for (const auto& c : cas) {
        const TextesGrille gardes(c.nombre, c.pas, limiteTextesGrille * 2, c.chiffres);
        const TextesGrille aLaDemande(c.nombre, c.pas, 0, c.chiffres);
        EXPECT_EQ(gardes.premiereConfondue(), c.attendu) << c.nombre << " x " << c.pas << ", " << c.chiffres;
        EXPECT_EQ(aLaDemande.premiereConfondue(), c.attendu) << c.nombre << " x " << c.pas << ", " << c.chiffres;
    }
}

} // namespace

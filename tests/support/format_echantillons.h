// Values that test the number text of the tables against the C library's
// printf "%g": doubles of every kind where rounding to six digits is hard,
// shared by the unit tests (tests/sortie) and by the large run of
// tests/verifier_format.
#pragma once

#include "plateforme.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace echantillons {

// A small generator (splitmix64): the same sequence on every platform, and
// cheap to start at any point, so that a sample split over threads is the
// same whatever their number.
struct Alea {
    std::uint64_t etat;

    std::uint64_t operator()()
    {
        std::uint64_t z = (etat += 0x9E3779B97F4A7C15);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }
    // An integer in [min, max]; the bias of the modulo does not matter here.
    int entre(int min, int max)
    {
        return min + static_cast<int>((*this)() % static_cast<std::uint64_t>(max - min + 1));
    }
};

// What printf("%g") writes for v, into tampon; returns its length. MinGW's
// printf writes every NaN as "nan"; the tables spell NaN by its sign bit on
// every platform, as glibc does.
inline int ecrirePrintfG(char (&tampon)[64], double v)
{
#if RESOLUTION_WINDOWS
    if (std::isnan(v))
        return std::snprintf(tampon, sizeof tampon, "%s", std::signbit(v) ? "-nan" : "nan");
#endif
    return std::snprintf(tampon, sizeof tampon, "%g", v);
}

inline std::string printfG(double v)
{
    char tampon[64];
    return std::string(tampon, static_cast<std::size_t>(ecrirePrintfG(tampon, v)));
}

// v moved by ulps units in the last place (v >= 0), not below zero.
inline double deplacer(double v, int ulps)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    if (ulps < 0 && bits < static_cast<std::uint64_t>(-ulps))
        return 0.0;
    return std::bit_cast<double>(bits + static_cast<std::uint64_t>(static_cast<std::int64_t>(ulps)));
}

// The double nearest to entier * 10^exposant (the C library's strtod rounds
// correctly).
inline double decimal(std::uint64_t entier, int exposant)
{
    char texte[48];
    std::snprintf(texte, sizeof texte, "%llue%d", static_cast<unsigned long long>(entier), exposant);
    return std::strtod(texte, nullptr);
}

enum class Genre {
    motif,          // any bit pattern: every exponent, NaN payloads
    puissanceDix,   // 10^k and a few ulps around it
    frontiere,      // the halves d.ddddd5 * 10^k of the seventh digit, and around
    retenue,        // 9.999995 * 10^k: rounding up changes the exponent
    moitieExacte,   // values that are exactly a half of the sixth digit
    subnormal,
    enorme,         // the largest exponents
    flottant,       // floats widened, as the scheme's levels are written
    profil,         // magnitudes 1e-6 ... 1, as in the tables
    nombreGenres
};

inline const char* nom(Genre g)
{
    switch (g) {
    case Genre::motif: return "bit patterns";
    case Genre::puissanceDix: return "powers of ten";
    case Genre::frontiere: return "rounding boundaries";
    case Genre::retenue: return "carries into the exponent";
    case Genre::moitieExacte: return "exact halves";
    case Genre::subnormal: return "subnormals";
    case Genre::enorme: return "huge values";
    case Genre::flottant: return "widened floats";
    case Genre::profil: return "table-like values";
    case Genre::nombreGenres: break;
    }
    return "?";
}

// One value of the given kind, of either sign.
inline double valeur(Alea& alea, Genre genre)
{
    const bool negatif = (alea() & 1) != 0;
    double v = 0;
    switch (genre) {
    case Genre::motif:
        return std::bit_cast<double>(alea());
    case Genre::puissanceDix:
        v = deplacer(decimal(1, alea.entre(-325, 309)), alea.entre(-3, 3));
        break;
    case Genre::frontiere:
        v = deplacer(decimal(static_cast<std::uint64_t>(alea.entre(100000, 999999)) * 10 + 5, alea.entre(-330, 310)),
                     alea.entre(-3, 3));
        break;
    case Genre::retenue:
        v = deplacer(decimal(9999995, alea.entre(-330, 305)), alea.entre(-3, 3));
        break;
    case Genre::moitieExacte: {
        // D * 10^(i - 6) with D of seven digits ending in 5 is a double only
        // as t * 2^-j, D = t * 5^j (t odd, j <= 10, since 5^j <= D), or as
        // D * 5^i * 2^i with D * 5^i < 2^53 (i <= 14).
        if (alea() & 1) {
            const int j = alea.entre(1, 10);
            std::uint64_t cinq = 1;
            for (int n = 0; n < j; ++n)
                cinq *= 5;
            const std::uint64_t min = (1000000 + cinq - 1) / cinq, max = (10000000 - 1) / cinq;
            std::uint64_t t = min + alea() % (max - min + 1);
            if (t % 2 == 0)
                t = t + 1 <= max ? t + 1 : t - 1;
            v = std::ldexp(static_cast<double>(t), -j);
        } else {
            const int i = alea.entre(0, 14);
            std::uint64_t produit;
            do {
                produit = static_cast<std::uint64_t>(alea.entre(100000, 999999)) * 10 + 5;
                for (int n = 0; n < i; ++n)
                    produit *= 5;
            } while (produit >= std::uint64_t{1} << 53);
            v = std::ldexp(static_cast<double>(produit), i);
        }
        v = deplacer(v, alea.entre(-1, 1) * static_cast<int>(alea() % 2));
        break;
    }
    case Genre::subnormal:
        v = std::bit_cast<double>(alea() & ((std::uint64_t{1} << 52) - 1));
        break;
    case Genre::enorme:
        v = std::bit_cast<double>(static_cast<std::uint64_t>(alea.entre(2000, 2046)) << 52 |
                                  (alea() & ((std::uint64_t{1} << 52) - 1)));
        break;
    case Genre::flottant:
        return static_cast<double>(std::bit_cast<float>(static_cast<std::uint32_t>(alea())));
    case Genre::profil: {
        const double unite = static_cast<double>(alea() >> 11) * 0x1p-53;
        v = unite * std::pow(10.0, -alea.entre(0, 6));
        break;
    }
    case Genre::nombreGenres:
        break;
    }
    return negatif ? -v : v;
}

} // namespace echantillons

#include "format.h"

#include "format_interne.h"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

// The six digits of a value v = m * 2^e (m its integer significand) are
// round(v * 10^q) for q = 5 - floor(log10 v). 10^q comes from a table as a
// truncated binary approximation, so the scaled value is known to lie in
// [R, R + 2) units of its last bit; the rounding is decided unless that
// interval holds a half. Exact halves are recognised exactly (their binary
// form is known) and go to the even neighbour; anything else that close is
// left to an exact method, which no float needs (tools/verifier_format
// checks them all) and no double of its large sample did.

namespace {

using format::Decimal;

// ---------------------------------------------------------------------------
// Powers of ten 10^i, puissanceMin <= i <= puissanceMax: enough for the scale
// factors 10^q of every double (-303 <= q <= 329) and for the thresholds
// 10^(k+1) that fix the decimal exponent k (-323 <= k + 1 <= 308).

constexpr int puissanceMin = -324;
constexpr int puissanceMax = 330;
constexpr int nombrePuissances = puissanceMax - puissanceMin + 1;

struct TablePuissances {
    // 10^i lies in [P, P + 1) * 2^(exposant - 127), P = haut * 2^64 + bas,
    // 2^127 <= P < 2^128: P is 10^i's leading 128 bits, truncated. haut
    // alone is the same truncated to 64 bits.
    std::uint64_t haut[nombrePuissances];
    std::uint64_t bas[nombrePuissances];
    // floor(log2 10^i).
    std::int16_t exposant[nombrePuissances];
    // The bits of the smallest double >= 10^i (infinity's above DBL_MAX):
    // for a positive double, |v| >= 10^i exactly when its bits are at least
    // these, as positive doubles order like their bit patterns.
    std::uint64_t plafond[nombrePuissances];
};

// The table is built at compile time from exact integers, so that it is
// right by construction and needs no generated literal.
namespace construction {

// Unsigned integers of 42 * 32 bits (10^330 needs 1097, 2^1320 a few more),
// little-endian limbs: only what building the table needs.
constexpr int limbes = 42;
struct Grand {
    std::uint32_t l[limbes];
};

constexpr int longueur(const Grand& g)
{
    for (int i = limbes - 1; i >= 0; --i)
        if (g.l[i] != 0)
            return 32 * i + std::bit_width(g.l[i]);
    return 0;
}

// Bits pos ... pos + 31 of g, zeros below bit 0.
constexpr std::uint32_t morceau(const Grand& g, int pos)
{
    if (pos <= -32)
        return 0;
    if (pos < 0)
        return g.l[0] << -pos;
    const int i = pos / 32, s = pos % 32;
    std::uint64_t v = g.l[i] >> s;
    if (s != 0 && i + 1 < limbes)
        v |= std::uint64_t{g.l[i + 1]} << (32 - s);
    return static_cast<std::uint32_t>(v);
}

// Whether any bit of g below bit pos is set.
constexpr bool bitsSous(const Grand& g, int pos)
{
    if (pos <= 0)
        return false;
    const int i = pos / 32, s = pos % 32;
    for (int k = 0; k < i; ++k)
        if (g.l[k] != 0)
            return true;
    return s != 0 && (g.l[i] & ((1u << s) - 1)) != 0;
}

constexpr void multiplierPar10(Grand& g)
{
    std::uint64_t retenue = 0;
    for (auto& l : g.l) {
        const std::uint64_t x = std::uint64_t{l} * 10 + retenue;
        l = static_cast<std::uint32_t>(x);
        retenue = x >> 32;
    }
}

constexpr void diviserPar10(Grand& g)
{
    std::uint64_t reste = 0;
    for (int i = limbes - 1; i >= 0; --i) {
        const std::uint64_t x = reste << 32 | g.l[i];
        g.l[i] = static_cast<std::uint32_t>(x / 10);
        reste = x % 10;
    }
}

// The bits of the smallest double >= P * 2^(E - 127) (+ a positive fraction
// of the last unit when inexact), 2^127 <= P < 2^128.
constexpr std::uint64_t plafondDouble(std::uint64_t haut, std::uint64_t bas, int E, bool inexact)
{
    constexpr std::uint64_t infini = 0x7FF0000000000000;
    if (E > 1023)
        return infini;
    // The significand in units of the double's last place is P >> s.
    const int s = E >= -1022 ? 75 : -E - 947;
    std::uint64_t mantisse = 0;
    bool reste = true;
    if (s < 128) {
        mantisse = haut >> (s - 64);
        reste = inexact || bas != 0 || (haut & ((std::uint64_t{1} << (s - 64)) - 1)) != 0;
    }
    mantisse += reste;
    if (E < -1022)
        return mantisse; // subnormal; 2^52 is DBL_MIN's pattern
    std::uint64_t biaise = static_cast<std::uint64_t>(E + 1023);
    if (mantisse == std::uint64_t{1} << 53) {
        mantisse >>= 1;
        ++biaise;
    }
    if (biaise >= 2047)
        return infini;
    return biaise << 52 | (mantisse & ((std::uint64_t{1} << 52) - 1));
}

// Entry i from 10^i = (g + f) * 2^exposantBase, 0 <= f < 1, f = 0 unless
// inexact.
constexpr void remplir(TablePuissances& t, int i, const Grand& g, int exposantBase, bool inexact)
{
    const int b = longueur(g);
    const int dernier = b - 128;
    const std::uint64_t haut = std::uint64_t{morceau(g, dernier + 96)} << 32 | morceau(g, dernier + 64);
    const std::uint64_t bas = std::uint64_t{morceau(g, dernier + 32)} << 32 | morceau(g, dernier);
    inexact = inexact || bitsSous(g, dernier);
    const int E = b - 1 + exposantBase;
    const int n = i - puissanceMin;
    t.haut[n] = haut;
    t.bas[n] = bas;
    t.exposant[n] = static_cast<std::int16_t>(E);
    t.plafond[n] = plafondDouble(haut, bas, E, inexact);
}

constexpr TablePuissances construire()
{
    TablePuissances t{};
    Grand g{};
    g.l[0] = 1;
    for (int i = 0; i <= puissanceMax; ++i) {
        if (i > 0)
            multiplierPar10(g);
        remplir(t, i, g, 0, false);
    }
    // 10^-j = floor(2^M / 10^j) * 2^-M plus less than one unit: successive
    // integer divisions by 10 give floor(2^M / 10^j) exactly, with at least
    // 128 significant bits down to j = 324.
    constexpr int M = 1320;
    Grand d{};
    d.l[M / 32] = std::uint32_t{1} << (M % 32);
    for (int j = 1; j <= -puissanceMin; ++j) {
        diviserPar10(d);
        remplir(t, -j, d, -M, true);
    }
    return t;
}

} // namespace construction

constexpr TablePuissances table = construction::construire();

constexpr int exposantPuissance(int i)
{
    return table.exposant[i - puissanceMin];
}

// log10Puissance2(e) is floor(log10 2^e) for every binary exponent of a
// double: 10^k <= 2^e < 10^(k + 1). 10^k is a power of two only for k = 0, so
// 10^k <= 2^e reads floor(log2 10^k) < e, and 2^e < 10^(k+1) reads
// e <= floor(log2 10^(k+1)).
constexpr bool estimationExacte()
{
    for (int e = -1074; e <= 1023; ++e) {
        const int k = format::log10Puissance2(e);
        const bool minore = k == 0 ? e >= 0 : exposantPuissance(k) < e;
        const bool majore = k + 1 == 0 ? e < 0 : e <= exposantPuissance(k + 1);
        if (!minore || !majore)
            return false;
    }
    return true;
}
static_assert(estimationExacte());
static_assert(table.plafond[0 - puissanceMin] == 0x3FF0000000000000);    // 1
static_assert(table.plafond[1 - puissanceMin] == 0x4024000000000000);    // 10
static_assert(table.plafond[22 - puissanceMin] == 0x4480F0CF064DD592);   // 1e22, exact
static_assert(table.plafond[23 - puissanceMin] == 0x44B52D02C7E14AF7);   // above the double 1e23
static_assert(table.plafond[-1 - puissanceMin] == 0x3FB999999999999A);   // the double 0.1 is above
static_assert(table.plafond[309 - puissanceMin] == 0x7FF0000000000000);  // beyond DBL_MAX
static_assert(table.plafond[-324 - puissanceMin] == 1);                  // the least subnormal
static_assert(table.haut[0 - puissanceMin] == std::uint64_t{1} << 63 && table.bas[0 - puissanceMin] == 0);

// 5^j for the exact halves of values above 10^6 (m < 2^53 < 5^23).
constexpr auto puissances5 = [] {
    std::array<std::uint64_t, 23> p{};
    p[0] = 1;
    for (std::size_t j = 1; j < p.size(); ++j)
        p[j] = p[j - 1] * 5;
    return p;
}();

// Whether m * 2^e * 10^q is exactly an integer plus a half. For q >= 0 it is
// m * 5^q * 2^(e + q), an odd multiple of 1/2 when m's trailing zeros make
// e + q up to -1; for q < 0 it is m * 2^(e + q) / 5^-q, which also needs
// 5^-q to divide m.
bool moitieExacte(std::uint64_t m, int e, int q)
{
    if (std::countr_zero(m) + e + q != -1)
        return false;
    if (q >= 0)
        return true;
    return -q < static_cast<int>(puissances5.size()) && m % puissances5[static_cast<std::size_t>(-q)] == 0;
}

// The decimal exponent of a positive finite value: k0 or k0 + 1, decided by
// comparing its double bits with the smallest double >= 10^(k0 + 1).
int exposantDecimal(int e2, std::uint64_t bitsDouble)
{
    const int k0 = format::log10Puissance2(e2);
    return k0 + (bitsDouble >= table.plafond[k0 + 1 - puissanceMin]);
}

// The six digits and exponent of entier, the value rounded at the sixth
// digit (a carry to 10^6 moves the exponent).
bool terminer(std::uint32_t entier, int k, Decimal& resultat)
{
    if (entier == 1000000) {
        entier = 100000;
        ++k;
    }
    resultat = {entier, k};
    return true;
}

// Rounds the scaled value, known to lie in [R, R + 2) units of 2^-sh, when R
// is next to a half: entier = floor(R / 2^sh), fraction = R mod 2^sh, and
// moitie - 2 < fraction <= moitie. The value may be the half itself, or on
// either side of it: only an exact half is decided, to the even digit.
// False when undecided.
bool arrondirPresDeLaMoitie(std::uint32_t entier, bool surLaMoitie, std::uint64_t m, int e, int q, int k,
                            Decimal& resultat)
{
    if (moitieExacte(m, e, q))
        return terminer(entier + (entier & 1), k, resultat);
    if (surLaMoitie) // R is the half, and the value is not: above
        return terminer(entier + 1, k, resultat);
    return false;
}

bool decimalFlottantBits(std::uint32_t bits, Decimal& resultat)
{
    std::uint32_t m = bits & 0x7FFFFF;
    const int exposantBiaise = static_cast<int>(bits >> 23);
    int e2; // v = m * 2^(e2 - 23), 2^23 <= m < 2^24
    if (exposantBiaise == 0) {
        const int decalage = std::countl_zero(m) - 8;
        m <<= decalage;
        e2 = -126 - decalage;
    } else {
        m |= 0x800000;
        e2 = exposantBiaise - 127;
    }
    // The same value as a double, for the threshold of the exponent.
    const std::uint64_t bitsDouble =
        static_cast<std::uint64_t>(e2 + 1023) << 52 | std::uint64_t{m & 0x7FFFFF} << 29;
    const int k = exposantDecimal(e2, bitsDouble);
    const int q = 5 - k;
    const int n = q - puissanceMin;
    // 10^q in [P, P + 1) * 2^(E - 63) with P = haut: m * P has at most 88
    // bits; its top 64 (from two 24 x 32-bit products) R = floor(m * P / 2^24)
    // put v * 10^q in [R, R + 2) * 2^(e2 + E - 62). v * 10^q lies in
    // [10^5, 10^6), so e2 + E is 15 ... 19 and 43 <= sh <= 47.
    const std::uint64_t P = table.haut[n];
    const std::uint64_t R = (std::uint64_t{m} * (P >> 32) << 8) + ((std::uint64_t{m} * (P & 0xFFFFFFFF)) >> 24);
    const int sh = 62 - e2 - table.exposant[n];
    const std::uint32_t entier = static_cast<std::uint32_t>(R >> sh);
    const std::uint64_t fraction = R & ((std::uint64_t{1} << sh) - 1), moitie = std::uint64_t{1} << (sh - 1);
    // Unless fraction is moitie - 1 or moitie, the value is on the side of
    // the half where R is.
    if (fraction + 1 - moitie > 1)
        return terminer(entier + (fraction > moitie), k, resultat);
    return arrondirPresDeLaMoitie(entier, fraction == moitie, m, e2 - 23, q, k, resultat);
}

#if RESOLUTION_FORMAT_DOUBLE_RAPIDE
__extension__ typedef unsigned __int128 u128;

bool decimalDoubleBits(std::uint64_t bits, Decimal& resultat)
{
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    const int exposantBiaise = static_cast<int>(bits >> 52);
    int e2; // v = m * 2^(e2 - 52), 2^52 <= m < 2^53
    if (exposantBiaise == 0) {
        const int decalage = std::countl_zero(m) - 11;
        m <<= decalage;
        e2 = -1022 - decalage;
    } else {
        m |= std::uint64_t{1} << 52;
        e2 = exposantBiaise - 1023;
    }
    const int k = exposantDecimal(e2, bits);
    const int q = 5 - k;
    const int n = q - puissanceMin;
    // 10^q in [P, P + 1) * 2^(E - 127): R = floor(m * P / 2^64) puts
    // v * 10^q in [R, R + 2) * 2^(e2 + E - 115), so 96 <= sh <= 100.
    const int sh = 115 - e2 - table.exposant[n];
    // First m * haut alone, one product instead of two: it is below R by
    // less than m < 2^53 units, so its high word tells the side of the half
    // unless that word is next to the half's.
    const u128 approche = u128{m} * table.haut[n];
    const std::uint64_t mot = static_cast<std::uint64_t>(approche >> 64);
    const int s = sh - 64;
    const std::uint32_t entier = static_cast<std::uint32_t>(mot >> s);
    const std::uint64_t fractionMot = mot & ((std::uint64_t{1} << s) - 1), moitieMot = std::uint64_t{1} << (s - 1);
    if (fractionMot + 1 - moitieMot > 1)
        return terminer(entier + (fractionMot > moitieMot), k, resultat);
    // Next to the half: R itself.
    const u128 R = approche + ((u128{m} * table.bas[n]) >> 64);
    const u128 fraction = R & ((u128{1} << sh) - 1), moitie = u128{1} << (sh - 1);
    if (fraction + 1 - moitie > 1)
        return terminer(static_cast<std::uint32_t>(R >> sh) + (fraction > moitie), k, resultat);
    return arrondirPresDeLaMoitie(static_cast<std::uint32_t>(R >> sh), fraction == moitie, m, e2 - 52, q, k,
                                  resultat);
}
#endif

// "00" ... "99".
constexpr auto paires = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        t[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// "00" ... "99" of i as a 16-bit word, the first character in the low byte.
std::uint64_t paire(std::uint32_t i)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::uint16_t mot;
        std::memcpy(&mot, &paires[2 * i], 2);
        return mot;
    } else {
        return static_cast<unsigned char>(paires[2 * i]) | std::uint64_t{static_cast<unsigned char>(paires[2 * i + 1])} << 8;
    }
}

// Stores the low bytes of mot at p, lowest first: one store of the word
// where the memory order is that one.
void stocker8(char* p, std::uint64_t mot)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &mot, 8);
    } else {
        for (int i = 0; i < 8; ++i)
            p[i] = static_cast<char>(mot >> (8 * i));
    }
}

void stocker2(char* p, std::uint64_t mot)
{
    p[0] = static_cast<char>(mot);
    p[1] = static_cast<char>(mot >> 8);
}

// "0.000000", '0' in the low byte.
constexpr std::uint64_t zerosDecimaux = 0x3030303030302E30;

char* ecrireSpecial(char* p, bool infini)
{
    std::memcpy(p, infini ? "inf" : "nan", 3);
    return p + 3;
}

} // namespace

bool format::decimalFlottant(float v, Decimal& resultat)
{
    return decimalFlottantBits(std::bit_cast<std::uint32_t>(v) & 0x7FFFFFFF, resultat);
}

bool format::decimalDouble(double v, Decimal& resultat)
{
#if RESOLUTION_FORMAT_DOUBLE_RAPIDE
    return decimalDoubleBits(std::bit_cast<std::uint64_t>(v) & ~(std::uint64_t{1} << 63), resultat);
#else
    (void)v;
    (void)resultat;
    return false;
#endif
}

namespace {

// Inlined into both formaterReel: the text's end, on which the next number's
// place depends, then comes out of a short chain of predicted branches.
[[gnu::always_inline]] inline char* ecrire(char* p, Decimal d)
{
    // The six digits as the bytes of one word, then stores of the whole word
    // put them in place around the point: no copy of fewer bytes, no loop.
    // The text's end is set by the significant digits, so the stores may
    // write past it, within 15 characters.
    const std::uint32_t tete = d.chiffres / 10000, reste = d.chiffres % 10000;
    const std::uint64_t chiffres = paire(tete) | paire(reste / 100) << 16 | paire(reste % 100) << 32;
    // The last significant digit is the highest byte that is not '0'.
    int significatifs = 6;
    for (std::uint32_t x = d.chiffres; x % 10 == 0; x /= 10)
        --significatifs;
    const int X = d.exposant;
    if (X >= 0 && X < 6) { // X + 1 digits before the point
        stocker8(p, chiffres);
        p[X + 1] = '.';
        stocker8(p + X + 2, chiffres >> (8 * (X + 1)));
        return p + (significatifs > X + 1 ? significatifs + 1 : X + 1);
    }
    if (X < 0 && X >= -4) { // "0." and -X - 1 zeros before the digits
        stocker8(p, zerosDecimaux);
        stocker8(p + 1 - X, chiffres);
        return p + 1 - X + significatifs;
    }
    p[0] = static_cast<char>(chiffres);
    p[1] = '.';
    stocker8(p + 2, chiffres >> 8);
    p += significatifs > 1 ? significatifs + 1 : 1;
    p[0] = 'e';
    p[1] = X < 0 ? '-' : '+';
    const unsigned a = static_cast<unsigned>(X < 0 ? -X : X);
    if (a < 100) {
        stocker2(p + 2, paire(a));
        return p + 4;
    }
    p[2] = static_cast<char>('0' + a / 100);
    stocker2(p + 3, paire(a % 100));
    return p + 5;
}

} // namespace

char* format::ecrireDecimal(char* p, Decimal d)
{
    return ecrire(p, d);
}

char* format::formaterReelBibliotheque(char* p, double v)
{
    // std::to_chars spells NaN by its sign bit only; printf on glibc does the
    // same ("nan", "-nan"), so both agree on every value.
    auto [fin, ec] = std::to_chars(p, p + tailleMaxReel, v, std::chars_format::general, 6);
    (void)ec; // cannot fail: tailleMaxReel covers the longest text
    return fin;
}

char* formaterReel(char* p, double v)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
    *p = '-';
    p += bits >> 63;
    const std::uint64_t absolu = bits & ~(std::uint64_t{1} << 63);
    if (absolu >= 0x7FF0000000000000)
        return ecrireSpecial(p, absolu == 0x7FF0000000000000);
    if (absolu == 0) {
        *p = '0';
        return p + 1;
    }
#if RESOLUTION_FORMAT_DOUBLE_RAPIDE
    Decimal d;
    if (decimalDoubleBits(absolu, d))
        return ecrire(p, d);
#endif
    return format::formaterReelBibliotheque(p, std::bit_cast<double>(absolu));
}

char* formaterReel(char* p, float v)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(v);
    *p = '-';
    p += bits >> 31;
    const std::uint32_t absolu = bits & 0x7FFFFFFF;
    if (absolu >= 0x7F800000)
        return ecrireSpecial(p, absolu == 0x7F800000);
    if (absolu == 0) {
        *p = '0';
        return p + 1;
    }
    Decimal d;
    if (decimalFlottantBits(absolu, d))
        return ecrire(p, d);
    return formaterReel(p, static_cast<double>(std::bit_cast<float>(absolu)));
}

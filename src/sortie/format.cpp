#include "format.h"

#include "bits.h"
#include "format_interne.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

// The six digits of a value v = m * 2^e (m its integer significand) are
// round(v * 10^q) for q = 5 - floor(log10 v). 10^q comes from a table as a
// truncated binary approximation, so the scaled value is known to lie in
// [R, R + 2) units of its last bit; the rounding is decided unless that
// interval holds a half. Exact halves are recognised exactly (their binary
// form is known) and go to the even neighbour; anything else that close is
// left to an exact method, which no float needs (tests/verifier_format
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

// The float path goes by the float's own binary exponent e2 (v = m *
// 2^(e2 - 23), 2^23 <= m < 2^24, -149 <= e2 <= 127): its decimal exponent is
// k0 = floor(log10 2^e2) or k0 + 1, the latter exactly when m reaches a
// threshold, and each of the two has its scale factor 10^(5 - k) already
// shifted for that e2, so that one 24 x 64-bit product puts the integer part
// of v * 10^(5 - k) in its high word and the fraction in its low word.
constexpr int e2Min = -149;
constexpr int e2Max = 127;

struct EchelleFlottant {
    // floor(10^q * 2^(e2 + 41)) for q = 5 - k0 and 5 - k0 - 1: m times it,
    // over 2^64, falls short of v * 10^q by less than m / 2^64.
    std::uint64_t facteur[2];
    // The least m for which v >= 10^(k0 + 1) (2^24 when none is).
    std::uint32_t seuil;
    std::int32_t k0;
};

constexpr std::uint64_t facteurFlottant(int q, int e2)
{
    // 10^q lies in [P, P + 1) * 2^(E - 127): the factor is P shifted right
    // by 86 - E - e2, 67 to 71 bits, so the high word alone gives it, and
    // exactly, the fraction below P never reaching a unit of the result.
    const int n = q - puissanceMin;
    const int s = 86 - table.exposant[n] - e2;
    return table.haut[n] >> (s - 64);
}

constexpr std::uint32_t seuilFlottant(int k0, int e2)
{
    // v >= 10^(k0 + 1) exactly when v's bits as a double reach the smallest
    // double >= 10^(k0 + 1); with v's exponent fixed, a bound on m.
    const std::uint64_t plafond = table.plafond[k0 + 1 - puissanceMin];
    const int ePlafond = static_cast<int>(plafond >> 52) - 1023;
    if (ePlafond > e2)
        return std::uint32_t{1} << 24;
    const std::uint64_t mantisse = (plafond & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
    return static_cast<std::uint32_t>((mantisse + ((std::uint64_t{1} << 29) - 1)) >> 29);
}

constexpr auto echellesFlottant = [] {
    std::array<EchelleFlottant, e2Max - e2Min + 1> t{};
    for (int e2 = e2Min; e2 <= e2Max; ++e2) {
        const int k0 = format::log10Puissance2(e2);
        auto& c = t[static_cast<std::size_t>(e2 - e2Min)];
        c.facteur[0] = facteurFlottant(5 - k0, e2);
        c.facteur[1] = facteurFlottant(4 - k0, e2);
        c.seuil = seuilFlottant(k0, e2);
        c.k0 = k0;
    }
    return t;
}();
// The threshold of e2 = 3 (8 <= v < 16) is 10 * 2^20.
static_assert(echellesFlottant[3 - e2Min].seuil == 10u << 20 && echellesFlottant[3 - e2Min].k0 == 0);

// The high and low words of m * f.
struct Produit {
    std::uint64_t haut, bas;
};

Produit multiplier(std::uint32_t m, std::uint64_t f)
{
#if defined(__SIZEOF_INT128__) && !defined(RESOLUTION_SANS_INT128)
    __extension__ const unsigned __int128 p = static_cast<unsigned __int128>(m) * f;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    const std::uint64_t a = std::uint64_t{m} * (f & 0xFFFFFFFF), b = std::uint64_t{m} * (f >> 32);
    const std::uint64_t bas = a + (b << 32);
    return {(b >> 32) + (bas < a), bas};
#endif
}

// The digits of v = m * 2^(e2 - 23), 2^23 <= m < 2^24: the whole work for a
// normal float, inlined into formaterReel.
[[gnu::always_inline]] inline bool decimalFlottantNormalise(std::uint32_t m, int e2, Decimal& resultat)
{
    const EchelleFlottant& c = echellesFlottant[static_cast<std::size_t>(e2 - e2Min)];
    const bool audessus = m >= c.seuil;
    const int k = c.k0 + audessus;
    // v * 10^(5 - k) lies in [haut + bas / 2^64, haut + (bas + m) / 2^64):
    // the rounding is decided unless bas is within 2^24 below the half.
    const Produit r = multiplier(m, c.facteur[audessus]);
    constexpr std::uint64_t moitie = std::uint64_t{1} << 63;
    const std::uint32_t entier = static_cast<std::uint32_t>(r.haut);
    if (r.bas - (moitie - (std::uint64_t{1} << 24) + 1) >= (std::uint64_t{1} << 24)) [[likely]]
        return terminer(entier + (r.bas > moitie), k, resultat);
    return arrondirPresDeLaMoitie(entier, r.bas == moitie, m, e2 - 23, 5 - k, k, resultat);
}

bool decimalFlottantBits(std::uint32_t bits, Decimal& resultat)
{
    std::uint32_t m = bits & 0x7FFFFF;
    const int exposantBiaise = static_cast<int>(bits >> 23);
    if (exposantBiaise == 0) {
        const int decalage = std::countl_zero(m) - 8;
        return decimalFlottantNormalise(m << decalage, -126 - decalage, resultat);
    }
    return decimalFlottantNormalise(m | 0x800000, exposantBiaise - 127, resultat);
}

#if RESOLUTION_FORMAT_DOUBLE_RAPIDE
__extension__ typedef unsigned __int128 u128;

// The decimal exponent of a positive finite value: k0 or k0 + 1, decided by
// comparing its double bits with the smallest double >= 10^(k0 + 1).
int exposantDecimal(int e2, std::uint64_t bitsDouble)
{
    const int k0 = format::log10Puissance2(e2);
    return k0 + (bitsDouble >= table.plafond[k0 + 1 - puissanceMin]);
}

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
    return decimalFlottantBits(copieBits<std::uint32_t>(v) & 0x7FFFFFFF, resultat);
}

bool format::decimalDouble(double v, Decimal& resultat)
{
#if RESOLUTION_FORMAT_DOUBLE_RAPIDE
    return decimalDoubleBits(copieBits<std::uint64_t>(v) & ~(std::uint64_t{1} << 63), resultat);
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
    // The pairs come from chiffres / 10^4 in fixed point with 44 fraction
    // bits: each next pair is the integer part of 100 times the fraction,
    // one product each instead of a division and a remainder. ceil(2^44 /
    // 10^4) overestimates 1 / 10^4 by under 2^-44, so the fraction is
    // (chiffres % 10^4) / 10^4 plus less than 4e-8, which does not reach the
    // next unit even times 10^4.
    constexpr std::uint64_t masque = (std::uint64_t{1} << 44) - 1;
    const std::uint64_t y = std::uint64_t{d.chiffres} * 1759218605;
    const std::uint64_t y2 = (y & masque) * 100, y3 = (y2 & masque) * 100;
    const std::uint64_t chiffres = paire(static_cast<std::uint32_t>(y >> 44)) |
                                   paire(static_cast<std::uint32_t>(y2 >> 44)) << 16 |
                                   paire(static_cast<std::uint32_t>(y3 >> 44)) << 32;
    // The last significant digit is the highest byte that is not '0'. Most
    // often it is the sixth, a test that the prediction carries; a count of
    // the digits would put the text's end, on which the next number's place
    // depends, behind the digits' whole computation.
    int significatifs = 6;
    if ((chiffres >> 40 & 0xFF) == '0') [[unlikely]]
        significatifs = (std::bit_width(chiffres - 0x303030303030) + 7) >> 3;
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

char* format::formaterGeneralPrintf(char* p, double v, int chiffres)
{
    // NaN by its sign bit, as to_chars spells it (not every printf does).
    if (std::isnan(v)) {
        *p = '-';
        return ecrireSpecial(p + std::signbit(v), false);
    }
    // printf's general conversion in the classic locale: the programs never
    // change the decimal point (they look at LC_CTYPE only, and put it back).
    char texte[48];
    const int n = std::snprintf(texte, sizeof texte, "%.*g", chiffres, v);
    std::memcpy(p, texte, static_cast<std::size_t>(n));
    return p + n;
}

std::string format::texteCourtPrintf(double v)
{
    if (std::isnan(v))
        return std::signbit(v) ? "-nan" : "nan";
    char texte[48];
    if (!std::isfinite(v) || v == 0) {
        std::snprintf(texte, sizeof texte, "%g", v);
        return texte;
    }
    // The fewest significant digits that read back as v: correctly rounded,
    // they are also the nearest to v of that many.
    int n = 1;
    for (; n < 17; ++n) {
        std::snprintf(texte, sizeof texte, "%.*e", n - 1, v);
        if (std::strtod(texte, nullptr) == v)
            break;
    }
    std::snprintf(texte, sizeof texte, "%.*e", n - 1, v);
    // "[-]d[.ddd]e(+|-)XX": the sign, the digits, the exponent.
    const std::string_view e(texte);
    const bool negatif = e.front() == '-';
    const std::size_t marque = e.find('e');
    std::string chiffres;
    for (char c : e.substr(negatif, marque - negatif))
        if (c != '.')
            chiffres += c;
    while (chiffres.size() > 1 && chiffres.back() == '0')
        chiffres.pop_back();
    const int exposant = std::atoi(texte + marque + 1);
    const int longueur = static_cast<int>(chiffres.size());
    // Scientific as printf writes it: at least two digits of exponent.
    std::string scientifique(1, chiffres[0]);
    if (longueur > 1)
        scientifique.append(".").append(chiffres, 1);
    char puissance[16];
    std::snprintf(puissance, sizeof puissance, "e%c%02d", exposant < 0 ? '-' : '+', exposant < 0 ? -exposant : exposant);
    scientifique.append(puissance);
    std::string fixe;
    if (exposant < 0) {
        fixe.append("0.").append(static_cast<std::size_t>(-exposant - 1), '0').append(chiffres);
    } else if (longueur <= exposant + 1) {
        // No fraction: v is that integer, whose digits to_chars writes
        // exactly, as %.0f does, past the shortest ones; exposant + 1 of
        // them, which only matter where they are not longer.
        if (exposant + 1 <= static_cast<int>(scientifique.size())) {
            std::snprintf(texte, sizeof texte, "%.0f", std::fabs(v));
            fixe = texte;
        } else {
            fixe.assign(static_cast<std::size_t>(exposant + 1), '0');
        }
    } else {
        const auto entiers = static_cast<std::size_t>(exposant + 1);
        fixe.append(chiffres, 0, entiers).append(".").append(chiffres, entiers);
    }
    // The shorter of the two, fixed on a tie.
    std::string resultat(negatif ? "-" : "");
    return resultat.append(fixe.size() <= scientifique.size() ? fixe : scientifique);
}

// std::to_chars where the standard library converts floating point (it
// spells NaN by its sign bit only, as printf does: "nan", "-nan"); printf
// itself where it does not (the WebAssembly build's).
#if defined(__cpp_lib_to_chars)
char* format::formaterReelBibliotheque(char* p, double v)
{
    auto [fin, ec] = std::to_chars(p, p + tailleMaxReel, v, std::chars_format::general, 6);
    (void)ec; // cannot fail: tailleMaxReel covers the longest text
    return fin;
}
#else
char* format::formaterReelBibliotheque(char* p, double v)
{
    return formaterGeneralPrintf(p, v, 6);
}
#endif

char* formaterReel(char* p, double v)
{
    const std::uint64_t bits = copieBits<std::uint64_t>(v);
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
    return format::formaterReelBibliotheque(p, copieBits<double>(absolu));
}

char* formaterReel(char* p, float v)
{
    const std::uint32_t bits = copieBits<std::uint32_t>(v);
    *p = '-';
    p += bits >> 31;
    const std::uint32_t absolu = bits & 0x7FFFFFFF;
    Decimal d;
    bool decide;
    // One test lets the normal floats through; zero, the subnormals,
    // infinities and NaNs are sorted out behind it.
    if (absolu - 0x800000 < 0x7F000000) [[likely]] {
        decide = decimalFlottantNormalise((absolu & 0x7FFFFF) | 0x800000, static_cast<int>(absolu >> 23) - 127, d);
    } else {
        if (absolu >= 0x7F800000)
            return ecrireSpecial(p, absolu == 0x7F800000);
        if (absolu == 0) {
            *p = '0';
            return p + 1;
        }
        decide = decimalFlottantBits(absolu, d);
    }
    if (decide) [[likely]]
        return ecrire(p, d);
    return formaterReel(p, static_cast<double>(copieBits<float>(absolu)));
}

// Other precisions go through std::to_chars, which rounds exactly as printf
// does (its general format is %.*g's), six digits through the paths above.
char* formaterReel(char* p, double v, int chiffres)
{
    if (chiffres == chiffresParDefaut)
        return formaterReel(p, v);
#if defined(__cpp_lib_to_chars)
    auto [fin, ec] = std::to_chars(p, p + tailleMaxReelChiffres(chiffres), v, std::chars_format::general, chiffres);
    (void)ec; // cannot fail: the room covers the longest text
    return fin;
#else
    return format::formaterGeneralPrintf(p, v, chiffres);
#endif
}

char* formaterReel(char* p, float v, int chiffres)
{
    if (chiffres == chiffresParDefaut)
        return formaterReel(p, v);
    return formaterReel(p, static_cast<double>(v), chiffres);
}

std::string texteCourt(double v)
{
#if defined(__cpp_lib_to_chars)
    char texte[32];
    return std::string(texte, std::to_chars(texte, texte + sizeof texte, v).ptr);
#else
    return format::texteCourtPrintf(v);
#endif
}

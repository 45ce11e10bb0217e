// Extended precision computed in software: the x87 extended format (sign,
// 15-bit exponent, 64-bit significand with its integer bit explicit), with
// the arithmetic of an x87 unit set to 64-bit precision, rounding to nearest
// (ties to even) and every exception masked.
//
// What that means, operation by operation:
// - +, -, *, / give the exact result rounded once to 64 bits, or to the
//   denormal grid (lowest bit 2^-16445) when it is that small; beyond the
//   largest finite value they give an infinity.
// - x + (-x) is +0; the sign of a zero follows the usual rules.
// - An invalid operation (inf - inf, 0 * inf, 0 / 0, inf / inf) gives the
//   unit's default NaN: negative, quiet, significand 0xC000000000000000.
//   A NaN operand is passed on made quiet; of two NaN operands, a quiet one
//   before a signalling one, then the one with the larger significand, then
//   the positive one.
// - x / 0 with x finite and non-zero is an infinity with the sign of the
//   quotient.
// - Conversions from int, integer types of up to 64 bits, float and double
//   are exact; a NaN keeps its sign and payload and is made quiet.
// - Conversions to double and float round once from the extended value,
//   ties to even, with subnormal results and overflow to infinity; a NaN
//   keeps its sign and the high bits of its payload, made quiet.
// - Conversions to integers truncate toward zero; a NaN, an infinity or a
//   value outside the target type gives the unit's "integer indefinite", the
//   most negative value of the type.
//
// Every operation works on the integer significands with 128-bit integers.
#pragma once

#include "bits.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

// The 128-bit unsigned integers the operations work with: the compiler's
// where it has them, otherwise (MSVC) two 64-bit halves.
// RESOLUTION_SANS_INT128 forces the halves, to test them.
#if defined(__SIZEOF_INT128__) && !defined(RESOLUTION_SANS_INT128)
namespace etendu_detail {
__extension__ typedef unsigned __int128 Entier128;

constexpr Entier128 produit(std::uint64_t a, std::uint64_t b) { return Entier128{a} * b; }
// n / d and n % d, d non-zero.
constexpr void diviser(Entier128 n, std::uint64_t d, Entier128& q, Entier128& r)
{
    q = n / d;
    r = n % d;
}
} // namespace etendu_detail
#else
namespace etendu_detail {
class Entier128 {
public:
    constexpr Entier128() = default;
    constexpr Entier128(std::uint64_t v) : bas_(v) {}
    explicit constexpr operator std::uint64_t() const { return bas_; }

    // Shifts by 0 to 127 bits.
    friend constexpr Entier128 operator<<(Entier128 a, int k)
    {
        if (k == 0)
            return a;
        if (k >= 64)
            return deux(a.bas_ << (k - 64), 0);
        return deux((a.haut_ << k) | (a.bas_ >> (64 - k)), a.bas_ << k);
    }
    friend constexpr Entier128 operator>>(Entier128 a, int k)
    {
        if (k == 0)
            return a;
        if (k >= 64)
            return deux(0, a.haut_ >> (k - 64));
        return deux(a.haut_ >> k, (a.bas_ >> k) | (a.haut_ << (64 - k)));
    }
    friend constexpr Entier128 operator&(Entier128 a, Entier128 b) { return deux(a.haut_ & b.haut_, a.bas_ & b.bas_); }
    friend constexpr Entier128 operator|(Entier128 a, Entier128 b) { return deux(a.haut_ | b.haut_, a.bas_ | b.bas_); }
    friend constexpr Entier128 operator~(Entier128 a) { return deux(~a.haut_, ~a.bas_); }
    friend constexpr Entier128 operator+(Entier128 a, Entier128 b)
    {
        const std::uint64_t bas = a.bas_ + b.bas_;
        return deux(a.haut_ + b.haut_ + (bas < a.bas_ ? 1 : 0), bas);
    }
    friend constexpr Entier128 operator-(Entier128 a, Entier128 b)
    {
        return deux(a.haut_ - b.haut_ - (a.bas_ < b.bas_ ? 1 : 0), a.bas_ - b.bas_);
    }
    friend constexpr bool operator==(Entier128 a, Entier128 b) { return a.haut_ == b.haut_ && a.bas_ == b.bas_; }
    friend constexpr bool operator<(Entier128 a, Entier128 b)
    {
        return a.haut_ != b.haut_ ? a.haut_ < b.haut_ : a.bas_ < b.bas_;
    }
    friend constexpr bool operator>(Entier128 a, Entier128 b) { return b < a; }
    friend constexpr bool operator>=(Entier128 a, Entier128 b) { return !(a < b); }
    constexpr Entier128& operator<<=(int k) { return *this = *this << k; }
    constexpr Entier128& operator|=(Entier128 b) { return *this = *this | b; }
    constexpr Entier128& operator-=(Entier128 b) { return *this = *this - b; }

    static constexpr Entier128 deux(std::uint64_t haut, std::uint64_t bas)
    {
        Entier128 e;
        e.haut_ = haut;
        e.bas_ = bas;
        return e;
    }

private:
    std::uint64_t haut_ = 0;
    std::uint64_t bas_ = 0;
};

// The full product, from 32-bit halves.
constexpr Entier128 produit(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32, b0 = b & 0xFFFFFFFF, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t milieu = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
    return Entier128::deux(p11 + (p01 >> 32) + (p10 >> 32) + (milieu >> 32), (milieu << 32) | (p00 & 0xFFFFFFFF));
}

// n / d and n % d, d non-zero: one bit at a time.
constexpr void diviser(Entier128 n, std::uint64_t d, Entier128& q, Entier128& r)
{
    q = 0;
    r = 0;
    for (int i = 127; i >= 0; --i) {
        // r < d < 2^64 before the shift, so r fits in 65 bits after it.
        r = (r << 1) | ((n >> i) & Entier128{1});
        q <<= 1;
        if (r >= Entier128{d}) {
            r -= d;
            q |= 1;
        }
    }
}
} // namespace etendu_detail
#endif

class EtenduLogiciel {
public:
    // The stored fields, as the x87 unit stores them in memory.
    struct Bits {
        std::uint64_t significande; // integer bit included (bit 63)
        std::uint16_t signeExposant; // sign in bit 15, biased exponent below
    };

    constexpr EtenduLogiciel() = default;
    constexpr EtenduLogiciel(int v) : EtenduLogiciel(depuisEntier(v < 0, magnitude(v))) {}
    constexpr EtenduLogiciel(long v) : EtenduLogiciel(depuisEntier(v < 0, magnitude(v))) {}
    constexpr EtenduLogiciel(long long v) : EtenduLogiciel(depuisEntier(v < 0, magnitude(v))) {}
    constexpr EtenduLogiciel(unsigned v) : EtenduLogiciel(depuisEntier(false, v)) {}
    constexpr EtenduLogiciel(unsigned long v) : EtenduLogiciel(depuisEntier(false, v)) {}
    constexpr EtenduLogiciel(unsigned long long v) : EtenduLogiciel(depuisEntier(false, v)) {}
    constexpr EtenduLogiciel(double v) : EtenduLogiciel(depuisDouble(v)) {}
    constexpr EtenduLogiciel(float v) : EtenduLogiciel(depuisFloat(v)) {}
    // Not from long double: its format differs between targets (write the
    // constant as a double, or build it from its bits).
    EtenduLogiciel(long double) = delete;

    static constexpr EtenduLogiciel depuisBits(Bits b)
    {
        EtenduLogiciel e;
        e.significande_ = b.significande;
        e.signeExposant_ = b.signeExposant;
        return e;
    }
    constexpr Bits bits() const { return {significande_, signeExposant_}; }

    explicit constexpr operator double() const;
    explicit constexpr operator float() const;
    explicit constexpr operator int() const { return static_cast<int>(tronquer(31)); }
    explicit constexpr operator long() const { return static_cast<long>(tronquer(sizeof(long) * 8 - 1)); }
    explicit constexpr operator long long() const { return tronquer(63); }

    friend constexpr EtenduLogiciel operator-(EtenduLogiciel a)
    {
        a.signeExposant_ ^= 0x8000;
        return a;
    }
    friend constexpr EtenduLogiciel operator+(EtenduLogiciel a) { return a; }
    friend constexpr EtenduLogiciel operator+(const EtenduLogiciel& a, const EtenduLogiciel& b)
    {
        return additionner(a, b, false);
    }
    friend constexpr EtenduLogiciel operator-(const EtenduLogiciel& a, const EtenduLogiciel& b)
    {
        return additionner(a, b, true);
    }
    friend constexpr EtenduLogiciel operator*(const EtenduLogiciel& a, const EtenduLogiciel& b)
    {
        return multiplier(a, b);
    }
    friend constexpr EtenduLogiciel operator/(const EtenduLogiciel& a, const EtenduLogiciel& b)
    {
        return diviser(a, b);
    }
    EtenduLogiciel& operator+=(const EtenduLogiciel& b) { return *this = *this + b; }
    EtenduLogiciel& operator-=(const EtenduLogiciel& b) { return *this = *this - b; }
    EtenduLogiciel& operator*=(const EtenduLogiciel& b) { return *this = *this * b; }
    EtenduLogiciel& operator/=(const EtenduLogiciel& b) { return *this = *this / b; }

    // Ordered comparisons are false, and != true, when either side is a NaN;
    // -0 equals +0.
    friend constexpr bool operator==(const EtenduLogiciel& a, const EtenduLogiciel& b)
    {
        return !a.estNaN() && !b.estNaN() && comparer(a, b) == 0;
    }
    friend constexpr bool operator<(const EtenduLogiciel& a, const EtenduLogiciel& b)
    {
        return !a.estNaN() && !b.estNaN() && comparer(a, b) < 0;
    }
    friend constexpr bool operator>(const EtenduLogiciel& a, const EtenduLogiciel& b) { return b < a; }
    friend constexpr bool operator<=(const EtenduLogiciel& a, const EtenduLogiciel& b)
    {
        return !a.estNaN() && !b.estNaN() && comparer(a, b) <= 0;
    }
    friend constexpr bool operator>=(const EtenduLogiciel& a, const EtenduLogiciel& b) { return b <= a; }

    constexpr bool estNaN() const { return exposant() == exposantMax && (significande_ << 1) != 0; }
    constexpr bool estInfini() const { return exposant() == exposantMax && (significande_ << 1) == 0; }
    constexpr bool estNegatif() const { return (signeExposant_ & 0x8000) != 0; }

private:
    using u128 = etendu_detail::Entier128;

    static constexpr int exposantMax = 0x7FFF;
    static constexpr int biais = 16383;
    // Exponent of the lowest bit of a denormal: 2^(1 - 16383 - 63).
    static constexpr int lsbMin = 1 - biais - 63;
    static constexpr std::uint64_t bitEntier = std::uint64_t{1} << 63;
    static constexpr std::uint64_t bitCalme = std::uint64_t{1} << 62;
    static constexpr std::uint64_t nanParDefaut = bitEntier | bitCalme;

    std::uint64_t significande_ = 0;
    std::uint16_t signeExposant_ = 0;

    constexpr int exposant() const { return signeExposant_ & 0x7FFF; }

    template <typename T> static constexpr std::uint64_t magnitude(T v)
    {
        // Two's complement: the magnitude of the most negative value too.
        return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    }

    static constexpr EtenduLogiciel construire(bool negatif, int champExposant, std::uint64_t m)
    {
        EtenduLogiciel e;
        e.significande_ = m;
        e.signeExposant_ = static_cast<std::uint16_t>((negatif ? 0x8000 : 0) | champExposant);
        return e;
    }
    static constexpr EtenduLogiciel zero(bool negatif) { return construire(negatif, 0, 0); }
    static constexpr EtenduLogiciel infini(bool negatif) { return construire(negatif, exposantMax, bitEntier); }
    static constexpr EtenduLogiciel nanInvalide() { return construire(true, exposantMax, nanParDefaut); }

    // A finite non-zero value as m * 2^e with the top bit of m set.
    struct Decompose {
        bool negatif;
        int e;
        std::uint64_t m;
    };
    constexpr Decompose decomposer() const
    {
        const int ex = exposant();
        if (ex == 0) { // denormal (never zero here)
            const int decalage = std::countl_zero(significande_);
            return {estNegatif(), lsbMin - decalage, significande_ << decalage};
        }
        return {estNegatif(), ex - biais - 63, significande_};
    }
    constexpr bool estZero() const { return significande_ == 0 && exposant() == 0; }

    // Rounding of s * 2^e (plus a little more when collant: the exact value
    // lies strictly between s and s + 1 in units of 2^e) to a format of
    // `precision` bits whose lowest bit is at least 2^lsb, ties to even.
    // Returns the rounded significand M and the exponent f of its lowest
    // bit; M < 2^precision.
    struct Arrondi {
        std::uint64_t M;
        int f;
    };
    static constexpr Arrondi arrondir(u128 s, int e, bool collant, int precision, int lsb)
    {
        const int longueur = 128 - (static_cast<std::uint64_t>(s >> 64) != 0
                                        ? std::countl_zero(static_cast<std::uint64_t>(s >> 64))
                                        : 64 + std::countl_zero(static_cast<std::uint64_t>(s)));
        int decalage = longueur - precision;
        if (lsb - e > decalage)
            decalage = lsb - e;
        if (decalage <= 0) // exact (collant is never set then)
            return {static_cast<std::uint64_t>(s << -decalage), e + decalage};
        u128 garde, reste;
        u128 garde0 = 0;
        if (decalage >= 129) {
            garde = 0;
            reste = s;
        } else if (decalage == 128) {
            garde = s >> 127;
            reste = s & ~(u128{1} << 127);
            garde0 = 0;
        } else {
            garde0 = s >> decalage;
            garde = (s >> (decalage - 1)) & 1;
            reste = s & ((u128{1} << (decalage - 1)) - 1);
        }
        std::uint64_t M = static_cast<std::uint64_t>(garde0);
        const bool plus = garde != 0 && (reste != 0 || collant || (M & 1) != 0);
        int f = e + decalage;
        if (plus) {
            ++M;
            if (precision < 64 ? M == (std::uint64_t{1} << precision) : M == 0) {
                M = std::uint64_t{1} << (precision - 1);
                ++f;
            }
        }
        return {M, f};
    }

    // s * 2^e rounded into the extended format.
    static constexpr EtenduLogiciel empaqueter(bool negatif, u128 s, int e, bool collant)
    {
        if (s == 0)
            return zero(negatif);
        const Arrondi a = arrondir(s, e, collant, 64, lsbMin);
        if (a.M == 0)
            return zero(negatif);
        if ((a.M & bitEntier) == 0)
            return construire(negatif, 0, a.M); // denormal: a.f == lsbMin
        const int champ = a.f + 63 + biais;
        if (champ >= exposantMax)
            return infini(negatif);
        return construire(negatif, champ, a.M);
    }

    static constexpr EtenduLogiciel depuisEntier(bool negatif, std::uint64_t m)
    {
        return empaqueter(negatif, m, 0, false);
    }

    static constexpr EtenduLogiciel depuisDouble(double v)
    {
        const auto b = copieBits<std::uint64_t>(v);
        const bool negatif = (b >> 63) != 0;
        const int ex = static_cast<int>((b >> 52) & 0x7FF);
        const std::uint64_t fraction = b & ((std::uint64_t{1} << 52) - 1);
        if (ex == 0x7FF)
            return fraction == 0 ? infini(negatif)
                                 : construire(negatif, exposantMax, nanParDefaut | (fraction << 11));
        if (ex == 0)
            return empaqueter(negatif, fraction, -1074, false);
        return empaqueter(negatif, fraction | (std::uint64_t{1} << 52), ex - 1075, false);
    }

    static constexpr EtenduLogiciel depuisFloat(float v)
    {
        const auto b = copieBits<std::uint32_t>(v);
        const bool negatif = (b >> 31) != 0;
        const int ex = static_cast<int>((b >> 23) & 0xFF);
        const std::uint64_t fraction = b & ((std::uint32_t{1} << 23) - 1);
        if (ex == 0xFF)
            return fraction == 0 ? infini(negatif)
                                 : construire(negatif, exposantMax, nanParDefaut | (fraction << 40));
        if (ex == 0)
            return empaqueter(negatif, fraction, -149, false);
        return empaqueter(negatif, fraction | (std::uint64_t{1} << 23), ex - 150, false);
    }

    // The value rounded to a binary format of `precision` bits (hidden bit
    // included), `bitsExposant` exponent bits; returns its bit pattern.
    constexpr std::uint64_t versBinaire(int precision, int bitsExposant) const
    {
        const int biaisCible = (1 << (bitsExposant - 1)) - 1;
        const int champMax = (1 << bitsExposant) - 1;
        const int bitsFraction = precision - 1;
        const std::uint64_t signe = estNegatif() ? std::uint64_t{1} << (bitsFraction + bitsExposant) : 0;
        const std::uint64_t masqueFraction = (std::uint64_t{1} << bitsFraction) - 1;
        const std::uint64_t infiniCible = static_cast<std::uint64_t>(champMax) << bitsFraction;
        if (exposant() == exposantMax) {
            if (!estNaN())
                return signe | infiniCible;
            // The high bits of the payload, made quiet.
            const std::uint64_t charge = (significande_ >> (64 - precision)) & masqueFraction;
            return signe | infiniCible | charge | (std::uint64_t{1} << (bitsFraction - 1));
        }
        if (estZero())
            return signe;
        const Decompose d = decomposer();
        const Arrondi a = arrondir(d.m, d.e, false, precision, 2 - biaisCible - precision);
        if (a.M == 0)
            return signe;
        if ((a.M >> bitsFraction) == 0)
            return signe | a.M; // subnormal
        const int champ = a.f + bitsFraction + biaisCible;
        if (champ >= champMax)
            return signe | infiniCible;
        return signe | (static_cast<std::uint64_t>(champ) << bitsFraction) | (a.M & masqueFraction);
    }

    // Truncation toward zero to a signed integer of bitsValeur value bits.
    constexpr long long tronquer(int bitsValeur) const
    {
        const long long indefini = static_cast<long long>(~std::uint64_t{0} << bitsValeur);
        if (exposant() == exposantMax)
            return indefini;
        if (estZero())
            return 0;
        const Decompose d = decomposer();
        if (d.e <= -64)
            return 0;
        if (d.e >= 0)
            return indefini; // at least 2^63
        const std::uint64_t q = d.m >> -d.e;
        const std::uint64_t limite = std::uint64_t{1} << bitsValeur;
        if (q > limite || (q == limite && !d.negatif))
            return indefini;
        return d.negatif ? static_cast<long long>(std::uint64_t{0} - q) : static_cast<long long>(q);
    }

    // The NaN that an operation with at least one NaN operand gives.
    static constexpr EtenduLogiciel nanPropage(const EtenduLogiciel& a, const EtenduLogiciel& b)
    {
        EtenduLogiciel r;
        if (a.estNaN() && b.estNaN()) {
            const std::uint64_t ma = a.significande_, mb = b.significande_;
            if ((ma & bitCalme) != (mb & bitCalme))
                r = (ma & bitCalme) != 0 ? a : b; // a quiet NaN before a signalling one
            else if (ma != mb)
                r = mb > ma ? b : a;
            else
                r = b.estNegatif() ? a : b; // equal payloads: the positive one
        } else {
            r = a.estNaN() ? a : b;
        }
        r.significande_ |= bitCalme;
        return r;
    }

    static constexpr EtenduLogiciel additionner(const EtenduLogiciel& a, EtenduLogiciel b, bool soustraire)
    {
        if (a.estNaN() || b.estNaN())
            return nanPropage(a, b);
        if (soustraire)
            b = -b;
        if (a.estInfini() || b.estInfini()) {
            if (a.estInfini() && b.estInfini())
                return a.estNegatif() == b.estNegatif() ? a : nanInvalide();
            return a.estInfini() ? a : b;
        }
        if (a.estZero() || b.estZero()) {
            if (a.estZero() && b.estZero())
                return zero(a.estNegatif() && b.estNegatif());
            return a.estZero() ? b : a;
        }
        Decompose x = a.decomposer();
        Decompose y = b.decomposer();
        if (y.e > x.e || (y.e == x.e && y.m > x.m)) {
            const Decompose t = x;
            x = y;
            y = t;
        }
        // x is the larger in magnitude. Its significand sits at bits 126..63
        // so that a carry fits, with 63 guard bits below it.
        const int ecart = x.e - y.e;
        const u128 sx = u128{x.m} << 63;
        const u128 syPlein = u128{y.m} << 63;
        u128 sy;
        bool collant;
        if (ecart >= 127) {
            sy = 0;
            collant = true;
        } else {
            sy = syPlein >> ecart;
            collant = (sy << ecart) != syPlein;
        }
        const int e = x.e - 63;
        if (x.negatif == y.negatif)
            return empaqueter(x.negatif, sx + sy, e, collant);
        u128 s = sx - sy;
        if (s == 0)
            return zero(false);
        if (collant)
            s -= 1; // the exact difference lies between s - 1 and s
        return empaqueter(x.negatif, s, e, collant);
    }

    static constexpr EtenduLogiciel multiplier(const EtenduLogiciel& a, const EtenduLogiciel& b)
    {
        if (a.estNaN() || b.estNaN())
            return nanPropage(a, b);
        const bool negatif = a.estNegatif() != b.estNegatif();
        if (a.estInfini() || b.estInfini()) {
            if (a.estZero() || b.estZero())
                return nanInvalide();
            return infini(negatif);
        }
        if (a.estZero() || b.estZero())
            return zero(negatif);
        const Decompose x = a.decomposer();
        const Decompose y = b.decomposer();
        return empaqueter(negatif, etendu_detail::produit(x.m, y.m), x.e + y.e, false);
    }

    static constexpr EtenduLogiciel diviser(const EtenduLogiciel& a, const EtenduLogiciel& b)
    {
        if (a.estNaN() || b.estNaN())
            return nanPropage(a, b);
        const bool negatif = a.estNegatif() != b.estNegatif();
        if (a.estInfini())
            return b.estInfini() ? nanInvalide() : infini(negatif);
        if (b.estInfini())
            return zero(negatif);
        if (b.estZero())
            return a.estZero() ? nanInvalide() : infini(negatif);
        if (a.estZero())
            return zero(negatif);
        const Decompose x = a.decomposer();
        const Decompose y = b.decomposer();
        // (x.m * 2^64) / y.m has 64 or 65 bits; one more bit from the
        // remainder gives at least 65 bits and the rest is sticky.
        const u128 n = u128{x.m} << 64;
        u128 q, r;
        etendu_detail::diviser(n, y.m, q, r);
        q <<= 1;
        r <<= 1;
        if (r >= y.m) {
            q |= 1;
            r -= y.m;
        }
        return empaqueter(negatif, q, x.e - y.e - 65, r != 0);
    }

    static constexpr int comparer(const EtenduLogiciel& a, const EtenduLogiciel& b)
    {
        if (a.estZero() && b.estZero())
            return 0;
        const auto cle = [](const EtenduLogiciel& v) {
            // Magnitude order: exponent field, then significand.
            return (u128{static_cast<std::uint64_t>(v.exposant())} << 64) | v.significande_;
        };
        const u128 ka = cle(a), kb = cle(b);
        const bool na = a.estNegatif() && !a.estZero();
        const bool nb = b.estNegatif() && !b.estZero();
        if (na != nb)
            return na ? -1 : 1;
        if (ka == kb)
            return 0;
        return (ka < kb) != na ? -1 : 1;
    }
};

constexpr EtenduLogiciel::operator double() const
{
    return copieBits<double>(versBinaire(53, 11));
}

constexpr EtenduLogiciel::operator float() const
{
    return copieBits<float>(static_cast<std::uint32_t>(versBinaire(24, 8)));
}

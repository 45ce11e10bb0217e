// Comparison of the software extended type with the x87 unit's long double,
// bit for bit, shared by the unit tests and the large verification run: the
// operations by name, random operands, and (where there is an x87 unit) the
// unit's own results.
#pragma once

#include "etendu_logiciel.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace comparaison {

// The four operations, by name.
enum class Operation { addition, soustraction, multiplication, division };
inline const char* nom(Operation o)
{
    switch (o) {
    case Operation::addition: return "+";
    case Operation::soustraction: return "-";
    case Operation::multiplication: return "*";
    case Operation::division: return "/";
    }
    return "?";
}

inline EtenduLogiciel logiciel(Operation o, EtenduLogiciel a, EtenduLogiciel b)
{
    switch (o) {
    case Operation::addition: return a + b;
    case Operation::soustraction: return a - b;
    case Operation::multiplication: return a * b;
    case Operation::division: return a / b;
    }
    return 0;
}

inline bool memesBits(EtenduLogiciel a, EtenduLogiciel b)
{
    return a.bits().significande == b.bits().significande && a.bits().signeExposant == b.bits().signeExposant;
}

inline std::string hex(EtenduLogiciel e)
{
    char texte[40];
    std::snprintf(texte, sizeof texte, "%04x:%016llx", static_cast<unsigned>(e.bits().signeExposant),
                  static_cast<unsigned long long>(e.bits().significande));
    return texte;
}

// Random extended values that reach every kind of case: zeros, infinities,
// quiet NaNs with payloads, denormals, both ends of the exponent range,
// values near 1 (where sums overlap) and significands with many trailing
// zeros (where roundings fall on ties).
class Generateur {
public:
    explicit Generateur(std::uint64_t graine) : alea_(graine) {}

    std::uint64_t bits64() { return alea_(); }
    unsigned entre(unsigned bas, unsigned haut) { return bas + static_cast<unsigned>(alea_() % (haut - bas + 1)); }

    std::uint64_t significande()
    {
        std::uint64_t m = alea_() | (std::uint64_t{1} << 63);
        switch (alea_() % 5) {
        case 0: m &= ~std::uint64_t{0} << entre(1, 63); break; // trailing zeros
        case 1: m |= (std::uint64_t{1} << entre(1, 63)) - 1; break; // trailing ones
        case 2: m = (std::uint64_t{1} << 63) | (alea_() >> entre(1, 63) >> entre(0, 63)); break; // sparse
        default: break;
        }
        return m;
    }

    // A value whose exponent field is near `centre` (within ecart).
    EtenduLogiciel autourDe(int centre, int ecart)
    {
        int ex = centre + static_cast<int>(entre(0, 2 * static_cast<unsigned>(ecart))) - ecart;
        if (ex < 1)
            ex = 1;
        if (ex > 0x7FFE)
            ex = 0x7FFE;
        return construire(ex, significande());
    }

    EtenduLogiciel valeur()
    {
        const unsigned cas = entre(0, 99);
        if (cas < 55)
            return autourDe(16383, 70);
        if (cas < 70)
            return construire(static_cast<int>(entre(1, 0x7FFE)), significande());
        if (cas < 78) { // denormal
            std::uint64_t m = significande() >> entre(1, 63);
            return construire(0, m == 0 ? 1 : m);
        }
        if (cas < 82)
            return autourDe(1, 70);
        if (cas < 86)
            return autourDe(0x7FFE, 70);
        if (cas < 90)
            return construire(0, 0);
        if (cas < 94)
            return construire(0x7FFF, std::uint64_t{1} << 63);
        return construire(0x7FFF, (std::uint64_t{3} << 62) | (alea_() >> entre(2, 63)));
    }

    // A second operand for a: often with an exponent close to a's.
    EtenduLogiciel partenaire(EtenduLogiciel a)
    {
        const int ex = a.bits().signeExposant & 0x7FFF;
        if (ex != 0 && ex != 0x7FFF && entre(0, 1) == 0)
            return autourDe(ex, 130);
        return valeur();
    }

private:
    std::mt19937_64 alea_;

    EtenduLogiciel construire(int ex, std::uint64_t m)
    {
        const auto signe = static_cast<std::uint16_t>((alea_() & 1) << 15);
        return EtenduLogiciel::depuisBits({m, static_cast<std::uint16_t>(signe | ex)});
    }
};

} // namespace comparaison

// Builds where long double is the x87 extended type can compare with it.
#if defined(__i386__) || defined(__x86_64__)
#define ETENDU_MATERIEL_X87 1
static_assert(std::numeric_limits<long double>::digits == 64);

namespace comparaison {

// The ten stored bytes of a long double (the rest is padding).
inline EtenduLogiciel depuisMateriel(long double x)
{
    EtenduLogiciel::Bits b{};
    std::memcpy(&b.significande, &x, 8);
    std::memcpy(&b.signeExposant, reinterpret_cast<const char*>(&x) + 8, 2);
    return EtenduLogiciel::depuisBits(b);
}

inline long double versMateriel(EtenduLogiciel e)
{
    long double x = 0;
    const EtenduLogiciel::Bits b = e.bits();
    std::memcpy(&x, &b.significande, 8);
    std::memcpy(reinterpret_cast<char*>(&x) + 8, &b.signeExposant, 2);
    return x;
}

// The operations on the unit itself, through volatile operands so that
// nothing is folded at compile time.
inline long double materiel(Operation o, long double a, long double b)
{
    volatile long double x = a, y = b;
    switch (o) {
    case Operation::addition: return x + y;
    case Operation::soustraction: return x - y;
    case Operation::multiplication: return x * y;
    case Operation::division: return x / y;
    }
    return 0;
}

} // namespace comparaison
#endif

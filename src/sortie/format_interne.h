// The parts of the number text behind formaterReel, for the checks that
// compare them with the C library one by one: the six rounded digits of a
// value, how they are spelled, and the library conversion kept as the
// reference and as the way out of the rare undecided cases.
#pragma once

#include <cstdint>
#include <string>

// Whether the double path has its own digits (it needs 128-bit products);
// without them every double goes through the library conversion.
#if defined(__SIZEOF_INT128__) && !defined(RESOLUTION_SANS_INT128)
#define RESOLUTION_FORMAT_DOUBLE_RAPIDE 1
#else
#define RESOLUTION_FORMAT_DOUBLE_RAPIDE 0
#endif

namespace format {

// A positive finite non-zero value rounded to six significant digits:
// chiffres * 10^(exposant - 5), 100000 <= chiffres <= 999999.
struct Decimal {
    std::uint32_t chiffres;
    int exposant;
};

// The six digits of |v| (v finite, non-zero), rounded to nearest from its
// exact binary value, ties to even. False when the approximation of the
// power of ten cannot tell on which side of a half the value lies and the
// value is not an exact half: the caller then asks an exact method.
bool decimalFlottant(float v, Decimal& resultat);
bool decimalDouble(double v, Decimal& resultat);

// The %g text of a positive rounded value at p; returns its end. Writes up
// to 15 characters from p, some of them past the end it returns.
char* ecrireDecimal(char* p, Decimal d);

// The same text as formaterReel, by std::to_chars (printf where the
// standard library has no floating-point to_chars): the exact reference.
char* formaterReelBibliotheque(char* p, double v);

// What std::to_chars gives, by printf and strtod: formaterReel(p, v,
// chiffres), and texteCourt. The build whose standard library has no
// floating-point to_chars uses them; the tests hold them to to_chars.
char* formaterGeneralPrintf(char* p, double v, int chiffres);
std::string texteCourtPrintf(double v);

// floor(log10(2^e)) for -1100 <= e <= 1100, as the digit paths estimate it.
constexpr int log10Puissance2(int e)
{
    // 315653 / 2^20 is log10(2) to within 8e-8: exact over this range (the
    // table's construction checks it at compile time).
    return (e * 315653) >> 20;
}

} // namespace format

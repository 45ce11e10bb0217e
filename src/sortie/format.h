// Number text of the result tables: the %g conversion with precision 6 in
// the classic locale, whatever the platform (two-digit exponents, inf, -inf,
// nan, -nan, -0); or, on request, with another precision from 1 to 17
// significant digits ("%.*g").
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

// Room formaterReel needs at p. The longest text is 13 characters
// ("-1.23457e-308"); the conversion writes its digits with copies of fixed
// size, which may reach up to 16 characters from p, past the text's end.
inline constexpr std::size_t tailleMaxReel = 16;

// Writes the text of v at p (no terminating NUL) and returns its end. p must
// have room for tailleMaxReel characters; those between the end returned and
// p + tailleMaxReel may be overwritten.
char* formaterReel(char* p, double v);
// The same text as formaterReel(p, double(v)), for the values stored as
// float, faster.
char* formaterReel(char* p, float v);

// ---- Other numbers of significant digits ------------------------------------

// The tables' own precision, and the range another may take: 17 digits
// tell every double from its neighbours.
inline constexpr int chiffresParDefaut = 6;
inline constexpr int chiffresMin = 1;
inline constexpr int chiffresMax = 17;

// Room formaterReel(p, v, chiffres) needs at p. The longest text has
// chiffres + 7 characters ("-1.2345678901234567e-308": sign, digits, point,
// exponent), 7 with one digit ("-1e-308", "-0.0001"); never less than
// tailleMaxReel, which the six-digit conversion needs.
constexpr std::size_t tailleMaxReelChiffres(int chiffres)
{
    return std::max(tailleMaxReel, static_cast<std::size_t>(chiffres) + 7);
}

// The text printf("%.*g", chiffres, v) writes in the classic locale, with
// NaN spelled by its sign bit: chiffres significant digits (1 ... 17)
// rounded to nearest from the exact binary value, ties to even, trailing
// zeros removed. At six digits, formaterReel(p, v) itself; for a float, the
// text of the same value as a double. p must have room for
// tailleMaxReelChiffres(chiffres) characters; those between the end returned
// and that bound may be overwritten.
char* formaterReel(char* p, double v, int chiffres);
char* formaterReel(char* p, float v, int chiffres);

// ---- The shortest text --------------------------------------------------------

// The shortest text that reads back as v ("0.5", "0.1"): how the messages
// write the steps a user gave.
std::string texteCourt(double v);

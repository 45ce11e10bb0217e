// Number text of the result tables: the %g conversion with precision 6 in
// the classic locale, whatever the platform (two-digit exponents, inf, -inf,
// nan, -nan, -0).
#pragma once

#include <cstddef>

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

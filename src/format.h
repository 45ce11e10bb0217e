// Number text of the result tables: the %g conversion with precision 6 in
// the classic locale, whatever the platform (two-digit exponents, inf, -inf,
// nan, -nan, -0).
#pragma once

#include <cstddef>

// Longest text formaterReel can produce ("-1.23457e-308" is 13 characters).
inline constexpr std::size_t tailleMaxReel = 16;
// Longest record of a table: three numbers, two tabs, a blank and two line
// feeds.
inline constexpr std::size_t tailleMaxEnregistrement = 3 * tailleMaxReel + 5;

// Writes the text of v at p (no terminating NUL) and returns its end. p must
// have room for tailleMaxReel characters.
char* formaterReel(char* p, double v);

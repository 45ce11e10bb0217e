// Number text of the result tables: the %g conversion with precision 6 in
// the classic locale, whatever the platform (two-digit exponents, inf, -inf,
// nan, -nan, -0).
#pragma once

#include <cstddef>

// Room formaterReel needs: the longest text is 13 characters
// ("-1.23457e-308"); 16 keeps the coordinate texts of a table aligned.
inline constexpr std::size_t tailleMaxReel = 16;

// Writes the text of v at p (no terminating NUL) and returns its end. p must
// have room for tailleMaxReel characters.
char* formaterReel(char* p, double v);

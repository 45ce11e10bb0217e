// Extended precision as the solvers use it.
//
// Every intermediate value of the solvers is held with a 64-bit significand
// and rounded to double or float only where it is stored; those roundings are
// part of the printed tables. On x86 and x86-64 with GCC, Clang and MinGW,
// long double is exactly that format (the x87 extended type) and etendu is
// long double. Elsewhere (a long double of 53 or 113 bits), or when the build
// asks for it with RESOLUTION_SOFT_EXTENDED, etendu is EtenduLogiciel, the
// same format and arithmetic computed in software: both give the same bits.
//
// What the numerics may do with an etendu: construct it from int, the
// integer types up to 64 bits, float and double (implicitly or as etendu{v});
// +, -, *, / and unary minus, also with one side an int, float or double
// (converted exactly first); ==, !=, <, <=, >, >=; static_cast to double,
// float, int and long long. Nothing else (no <cmath> function takes it, and
// it never converts to double implicitly).
#pragma once

#include <cstddef>
#include <limits>

#if defined(RESOLUTION_SOFT_EXTENDED)
#include "etendu_logiciel.h"
using etendu = EtenduLogiciel;
#else
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double does not have a 64-bit significand here: "
              "build with RESOLUTION_SOFT_EXTENDED");
using etendu = long double;
#endif

// A grid coordinate: index times step, formed in extended precision and
// rounded once to double.
inline double pointGrille(std::size_t indice, double pas)
{
    return static_cast<double>(static_cast<etendu>(indice) * static_cast<etendu>(pas));
}

// Puts the x87 unit into the state the arithmetic assumes: 64-bit precision,
// rounding to nearest, every exception masked. A no-op where there is no x87.
void initialiserUniteFlottante();

// Extended precision as the solvers use it.
//
// Every intermediate value of the solvers is held with a 64-bit significand
// and rounded to double or float only where it is stored; those roundings are
// part of the printed tables. On x86 and x86-64 with GCC, Clang and MinGW,
// long double is exactly that format (the x87 extended type).
#pragma once

#include <cstddef>
#include <limits>

using etendu = long double;

static_assert(std::numeric_limits<etendu>::digits == 64,
              "long double must have a 64-bit significand (x87 extended): "
              "other formats give other tables");

// A grid coordinate: index times step, formed in extended precision and
// rounded once to double.
inline double pointGrille(std::size_t indice, double pas)
{
    return static_cast<double>(static_cast<etendu>(indice) * static_cast<etendu>(pas));
}

// Puts the x87 unit into the state the arithmetic assumes: 64-bit precision,
// rounding to nearest, every exception masked. A no-op where there is no x87.
void initialiserUniteFlottante();

// The texts of the Python module, each written here once and nowhere else.
// Latin-1 (é is the single byte 0xE9), as the programs write them; where
// each goes and in which encoding is the console's (src/sortie/console.h).
//
// A message that a program completes has a hole "{}" for each piece it
// puts in, in order (see remplir, base/remplir.h); the pieces are named
// beside it.
#pragma once

#include "remplir.h"

#include <string>
#include <string_view>

namespace texte {

// ---- The Python module --------------------------------------------------------------------------
//
// Python's str.format fills the holes the module leaves to it.

// The precision asked for, as given.
inline constexpr std::string_view precisionInconnue =
    "pr\xE9" "cision inconnue : \"{}\" ; le sch\xE9ma calcule en pr\xE9" "cision \"simple\" ou \"double\".";
inline constexpr std::string_view nomAvecOctetNul = "le nom de fichier contient un octet nul.";
// The shapes of x and t, as Python writes them.
inline constexpr std::string_view formesIncompatibles = "les formes de x {} et de t {} ne se diffusent pas ensemble.";
// A series whose memory has no figure that a long double holds: its
// dimension as given.
inline constexpr std::string_view memoireSerieSansTaille = "m\xE9moire insuffisante pour la s\xE9rie de dimension {}.";

} // namespace texte

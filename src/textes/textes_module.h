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
// The arguments of a function that takes the scheme's settings, refused as
// Python refuses a call's arguments (TypeError, in its words): the
// function, then the keyword, the counts of positional arguments or the
// types.
inline constexpr std::string_view motCleInattendu = "{}() got an unexpected keyword argument '{}'";
inline constexpr std::string_view valeursMultiples = "{}() got multiple values for argument '{}'";
inline constexpr std::string_view tropDePositionnels =
    "{}() takes from {} to {} positional arguments but {} were given";
inline constexpr std::string_view typeReglage = "{}(): argument '{}' must be {}, not {}";
inline constexpr std::string_view typeMots = "str";
inline constexpr std::string_view typeEntier = "int";
inline constexpr std::string_view typeReel = "float";
// The grid asked for, as given.
inline constexpr std::string_view grilleInconnue =
    "grille inconnue : \"{}\" ; la grille du sch\xE9ma est \"tronquee\" ou \"exacte\".";
inline constexpr std::string_view nomAvecOctetNul = "le nom de fichier contient un octet nul.";
// The shapes of x and t, as Python writes them.
inline constexpr std::string_view formesIncompatibles = "les formes de x {} et de t {} ne se diffusent pas ensemble.";
// A series whose memory has no figure that a long double holds: its
// dimension as given.
inline constexpr std::string_view memoireSerieSansTaille = "m\xE9moire insuffisante pour la s\xE9rie de dimension {}.";

} // namespace texte

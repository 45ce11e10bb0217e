// The fields of a table's text, as the tables' reader takes them
// (sortie/lecture_table.h).
#pragma once

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <version>

// Whether the whole field is a number as strtod reads it, its value in
// valeur. from_chars reads a part of strtod's syntax to the same correctly
// rounded value, much faster; what it refuses (a leading +, hexadecimal, a
// value out of range) strtod decides, and every field where the standard
// library has no floating-point from_chars.
inline bool champNombre(std::string_view champ, double& valeur)
{
#if defined(__cpp_lib_to_chars)
    const char* const fin = champ.data() + champ.size();
    const auto [arret, erreur] = std::from_chars(champ.data(), fin, valeur);
    if (erreur == std::errc() && arret == fin)
        return true;
#endif
    const std::string texte(champ);
    char* finLue = nullptr;
    valeur = std::strtod(texte.c_str(), &finLue);
    return finLue != texte.c_str() && finLue == texte.c_str() + texte.size();
}

// The fields of a table's text, as the tables' reader takes them
// (sortie/lecture_table.h).
#pragma once

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>
#include <version>

// The field's value when it is a plain decimal ([+-]digits[.digits][e[+-]digits])
// of at most 15 significant digits whose power of ten is within 10^22:
// the digits and the power are then exact doubles, and one division or
// product, correctly rounded, gives strtod's value (Clinger's fast path).
// False for anything else, which strtod is to read. Where the standard
// library has no from_chars, it reads a table's fields (six significant
// digits by default) in a few operations instead of strtod's.
inline bool champDecimalCourt(std::string_view champ, double& valeur)
{
    constexpr double puissances[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    std::size_t i = 0;
    const std::size_t n = champ.size();
    const bool negatif = i < n && champ[i] == '-';
    if (i < n && (champ[i] == '-' || champ[i] == '+'))
        ++i;
    std::uint64_t chiffres = 0;
    int significatifs = 0, apresVirgule = 0, lus = 0;
    bool virgule = false;
    for (; i < n; ++i) {
        const char c = champ[i];
        if (c == '.' && !virgule) {
            virgule = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        ++lus;
        if (chiffres != 0 || c != '0')
            ++significatifs;
        if (significatifs > 15)
            return false;
        chiffres = chiffres * 10 + static_cast<std::uint64_t>(c - '0');
        apresVirgule += virgule;
    }
    if (lus == 0)
        return false;
    int exposant = 0;
    if (i < n && (champ[i] == 'e' || champ[i] == 'E')) {
        ++i;
        const bool moins = i < n && champ[i] == '-';
        if (i < n && (champ[i] == '-' || champ[i] == '+'))
            ++i;
        if (i == n)
            return false;
        for (; i < n; ++i) {
            if (champ[i] < '0' || champ[i] > '9' || exposant > 1000)
                return false;
            exposant = exposant * 10 + (champ[i] - '0');
        }
        if (moins)
            exposant = -exposant;
    }
    if (i != n)
        return false;
    exposant -= apresVirgule;
    const double m = static_cast<double>(chiffres);
    if (chiffres == 0)
        valeur = 0;
    else if (exposant >= 0 && exposant <= 22)
        valeur = m * puissances[exposant];
    else if (exposant < 0 && exposant >= -22)
        valeur = m / puissances[-exposant];
    else
        return false;
    if (negatif)
        valeur = -valeur;
    return true;
}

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
#else
    if (champDecimalCourt(champ, valeur))
        return true;
#endif
    const std::string texte(champ);
    char* finLue = nullptr;
    valeur = std::strtod(texte.c_str(), &finLue);
    return finLue != texte.c_str() && finLue == texte.c_str() + texte.size();
}

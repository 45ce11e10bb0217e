#include "console.h"

#include "echec.h"

#include <cctype>
#include <iostream>
#include <string>

void afficher(std::string_view message)
{
    std::cout << message << std::endl;
    if (!std::cout)
        throw Echec("impossible d'\xE9" "crire sur la sortie standard.");
}

namespace {

// What the input holds where the read stopped, for the message: at most one
// short line, with anything unprintable shown as '?'.
std::string apercu(std::istream& entree)
{
    std::string vu;
    for (int i = 0; i < 24; ++i) {
        const auto c = entree.get();
        if (c == std::char_traits<char>::eof() || c == '\n' || c == '\r')
            break;
        vu += std::isprint(c) || c >= 0xA0 ? static_cast<char>(c) : '?';
    }
    return vu;
}

[[noreturn]] void echecLecture(std::istream& entree, std::string_view quoi, std::string_view attendu,
                               bool horsLimites)
{
    const bool fin = entree.eof();
    entree.clear();
    const std::string vu = apercu(entree);
    std::string message;
    if (horsLimites) {
        message = "valeur hors limites pour ";
        message += quoi;
        message += " (";
        message += attendu;
        message += ").";
    } else if (fin && vu.empty()) {
        message = "fin de l'entr\xE9" "e avant ";
        message += quoi;
        message += '.';
    } else {
        message = "valeur illisible pour ";
        message += quoi;
        message += " : ";
        message += attendu;
        message += " est attendu";
        if (!vu.empty()) {
            message += ", l'entr\xE9" "e donne \"";
            message += vu;
            message += '"';
        }
        message += '.';
    }
    if (vu.find(',') != std::string::npos)
        message += " Le s\xE9parateur d\xE9" "cimal est le point : tapez 0.01 et non 0,01.";
    throw Echec(message);
}

template <typename Nombre>
Nombre lire(std::istream& entree, std::string_view quoi, std::string_view attendu)
{
    Nombre valeur{};
    entree >> valeur;
    if (entree && entree.peek() != ',')
        return valeur;
    // A failed extraction stores 0, except for a number beyond the range of
    // its type, which stores the largest value of that sign.
    const bool horsLimites = !entree && valeur != 0;
    // A number cut short by a comma would silently lose its decimals: that
    // is a failed read too.
    echecLecture(entree, quoi, attendu, horsLimites);
}

} // namespace

int lireEntier(std::istream& entree, std::string_view quoi)
{
    return lire<int>(entree, quoi, "un nombre entier");
}

double lireReel(std::istream& entree, std::string_view quoi)
{
    return lire<double>(entree, quoi, "un nombre");
}

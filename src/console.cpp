#include "console.h"

#include "echec.h"

#include <cctype>
#include <iostream>
#include <string>

#ifndef _WIN32
#include <clocale>
#include <langinfo.h>
#include <unistd.h>
#endif

namespace {

// Set once by configurerConsole, read by every output.
bool sortieUtf8 = false;
bool erreursUtf8 = false;

#ifndef _WIN32
bool localeUtf8()
{
    const char* avant = std::setlocale(LC_CTYPE, nullptr);
    const std::string ancienne = avant != nullptr ? avant : "C";
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        const std::string_view jeu = nl_langinfo(CODESET);
        utf8 = jeu == "UTF-8" || jeu == "utf-8" || jeu == "UTF8" || jeu == "utf8";
    }
    // The reads and the messages depend on the C locale (isprint): it stays
    // the one the program started with.
    std::setlocale(LC_CTYPE, ancienne.c_str());
    return utf8;
}
#endif

} // namespace

void configurerConsole()
{
#ifndef _WIN32
    const bool sortieTerminal = isatty(STDOUT_FILENO) == 1;
    const bool erreursTerminal = isatty(STDERR_FILENO) == 1;
    const bool utf8 = (sortieTerminal || erreursTerminal) && localeUtf8();
    sortieUtf8 = sortieTerminal && utf8;
    erreursUtf8 = erreursTerminal && utf8;
#endif
}

bool sortieEnUtf8()
{
    return sortieUtf8;
}

bool erreursEnUtf8()
{
    return erreursUtf8;
}

std::string latin1VersUtf8(std::string_view texte)
{
    std::string r;
    r.reserve(texte.size() + texte.size() / 8);
    for (const char c : texte) {
        const auto octet = static_cast<unsigned char>(c);
        if (octet < 0x80) {
            r += c;
        } else {
            r += static_cast<char>(0xC0 | (octet >> 6));
            r += static_cast<char>(0x80 | (octet & 0x3F));
        }
    }
    return r;
}

std::string pourErreurs(std::string_view texte)
{
    return erreursUtf8 ? latin1VersUtf8(texte) : std::string(texte);
}

void afficher(std::string_view message)
{
    if (sortieUtf8)
        std::cout << latin1VersUtf8(message) << std::endl;
    else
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

#include "console.h"

#include "echec.h"
#include "localisation.h"
#include "terminal.h"

#include <iostream>
#include <limits>
#include <sstream>
#include <string>

namespace {

// Set once by configurerConsole, read by every output.
bool sortieUtf8 = false;
bool messagesUtf8 = false;
std::ostream* sortieDialogue = &std::cout;

} // namespace

void configurerConsole(bool dialogueSurErreur)
{
    sortieDialogue = dialogueSurErreur ? &std::cerr : &std::cout;
    const bool utf8 = localeEnUtf8();
    sortieUtf8 = estUnTerminal(dialogueSurErreur ? FluxStandard::erreurs : FluxStandard::sortie) && utf8;
    messagesUtf8 = utf8;
}

bool sortieEnUtf8()
{
    return sortieUtf8;
}

bool messagesEnUtf8()
{
    return messagesUtf8;
}

bool entreeTerminal()
{
    return estUnTerminal(FluxStandard::entree);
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

std::string pourMessages(std::string_view texte)
{
    return messagesUtf8 ? latin1VersUtf8(texte) : std::string(texte);
}

std::string nomPourMessages(std::string_view nom)
{
    std::string r(nom);
    for (char& c : r) {
        const auto octet = static_cast<unsigned char>(c);
        if (octet < 0x20 || octet == 0x7F)
            c = '?';
    }
    return r;
}

std::string pourMessages(const Echec& e)
{
    const std::string_view message = e.what();
    return pourMessages(message.substr(0, e.debutNom)) +
           nomPourMessages(message.substr(e.debutNom, e.finNom - e.debutNom)) + pourMessages(message.substr(e.finNom));
}

namespace {

void ecrireLigne(std::ostream& flux, const std::string& texte)
{
    flux << texte << std::endl;
    if (!flux)
        throw Echec(&flux == &std::cout ? "impossible d'\xE9" "crire sur la sortie standard."
                                        : "impossible d'\xE9" "crire sur la sortie d'erreur.");
}

std::string pourDialogue(std::string_view message)
{
    return sortieUtf8 ? latin1VersUtf8(message) : std::string(message);
}

} // namespace

void afficher(std::string_view message)
{
    ecrireLigne(*sortieDialogue, pourDialogue(message));
}

void afficher(std::string_view message, std::string_view nom)
{
    ecrireLigne(*sortieDialogue, pourDialogue(message) + nomPourMessages(nom));
}

void afficherMessage(std::string_view message)
{
    ecrireLigne(std::cout, pourMessages(message));
}

void afficherMessageErreur(std::string_view message)
{
    ecrireLigne(std::cerr, pourMessages(message));
}

// ---- Quotations -----------------------------------------------------------------

namespace {

bool suiteUtf8(unsigned char octet)
{
    return (octet & 0xC0) == 0x80;
}

} // namespace

std::string citation(std::string_view octets)
{
    std::size_t longueur = octets.size();
    if (longueur > longueurCitee) {
        longueur = longueurCitee;
        while (messagesUtf8 && longueur > 0 && suiteUtf8(static_cast<unsigned char>(octets[longueur])))
            --longueur;
    }
    std::string r = "\"";
    for (std::size_t i = 0; i < longueur; ++i) {
        const auto octet = static_cast<unsigned char>(octets[i]);
        const bool controle = octet < 0x20 || octet == 0x7F || (!messagesUtf8 && octet >= 0x80 && octet < 0xA0);
        r += controle ? '?' : octets[i];
    }
    if (longueur < octets.size())
        r += "...";
    return r + '"';
}


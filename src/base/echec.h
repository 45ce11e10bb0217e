// The one way a run can fail: a message (Latin-1, in French, without the
// "resolution : " prefix) that main writes on standard error before exiting
// with status 1.
#pragma once

#include "remplir.h"

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

struct Echec : std::runtime_error {
    explicit Echec(const std::string& message) : std::runtime_error(message) {}

    // A message that names something by the user's own bytes (a file name
    // given on the command line): avant, nom, apres. The name is in the
    // user's encoding already, so that the message's conversion to the
    // encoding of the messages must leave it alone: what() holds the three
    // pieces, and debutNom and finNom say where the name lies.
    Echec(const std::string& avant, std::string_view nom, const std::string& apres)
        : std::runtime_error(avant + std::string(nom) + apres), debutNom(avant.size()),
          finNom(avant.size() + nom.size())
    {
    }

    std::size_t debutNom = 0;
    std::size_t finNom = 0; // equal to debutNom: no name
};

// The failure of modele (from the catalogue, src/textes/), whose first hole
// is the user's name nom and the others the pieces.
inline Echec echecNomme(std::string_view modele, std::string_view nom, std::initializer_list<std::string_view> pieces)
{
    const std::size_t trou = modele.find("{}");
    return Echec(std::string(modele.substr(0, trou)), nom, texte::remplir(modele.substr(trou + 2), pieces));
}

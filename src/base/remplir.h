// Filling the holes "{}" of a message of the catalogue (src/textes/).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace texte {

// modele with each hole "{}" replaced by the next of pieces, its own text
// passed through convertir (to the encoding of the messages: see composer
// in console.h), the pieces as they are. A hole without a piece stays
// empty.
template <typename Convertir>
std::string remplir(std::string_view modele, std::initializer_list<std::string_view> pieces,
                    const Convertir& convertir)
{
    std::string r;
    const std::string_view* piece = pieces.begin();
    for (std::size_t trou; (trou = modele.find("{}")) != std::string_view::npos;) {
        r += convertir(modele.substr(0, trou));
        if (piece != pieces.end())
            r += *piece++;
        modele.remove_prefix(trou + 2);
    }
    return r += convertir(modele);
}

// The same, the text left as it is: a message in Latin-1, as every Echec's.
inline std::string remplir(std::string_view modele, std::initializer_list<std::string_view> pieces)
{
    return remplir(modele, pieces, [](std::string_view t) { return t; });
}

} // namespace texte

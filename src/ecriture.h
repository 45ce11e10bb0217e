// Pieces of result tables formatted away from the file: the texts of the
// grid coordinates, formatted once each, and whole records written into a
// caller's buffer. The bytes are those TableResultat::ecrire writes.
#pragma once

#include "format.h"

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

// The texts of the coordinates indice * pas (pointGrille) for indice = 0 ...
// nombre - 1. Beyond limite coordinates nothing is kept and each text is
// formatted where it is asked for, so that a very long axis costs no memory.
inline constexpr std::size_t limiteTextesGrille = std::size_t{1} << 20;

class TextesGrille {
public:
    TextesGrille(std::size_t nombre, double pas, std::size_t limite = limiteTextesGrille);

    // Writes the text of coordinate indice at p and returns its end.
    char* ecrire(char* p, std::size_t indice) const
    {
        if (longueurs_.empty())
            return formaterReel(p, coordonnee(indice));
        const std::size_t n = longueurs_[indice];
        std::memcpy(p, caracteres_.data() + indice * tailleMaxReel, n);
        return p + n;
    }

private:
    double coordonnee(std::size_t indice) const;

    double pas_;
    std::vector<char> caracteres_;           // tailleMaxReel a coordinate
    std::vector<unsigned char> longueurs_;
};

// Writes the record "x\tt\tU \n\n" at p, x and t from their texts, and
// returns its end; room for tailleMaxEnregistrement characters is needed.
inline char* ecrireEnregistrement(char* p, const TextesGrille& x, std::size_t i, const TextesGrille& t,
                                  std::size_t j, double U)
{
    p = x.ecrire(p, i);
    *p++ = '\t';
    p = t.ecrire(p, j);
    *p++ = '\t';
    p = formaterReel(p, U);
    std::memcpy(p, " \n\n", 3);
    return p + 3;
}

// The record of a result table, defined here once: the text of x, a tab,
// the text of t, a tab, the text of U, a blank and two line feeds
// ("x\tt\tU \n\n"), each number as formaterReel writes it. Records are
// formatted into a caller's buffer; which table they go to, and how, is the
// caller's business.
#pragma once

#include "format.h"

#include <concepts>
#include <cstddef>
#include <cstring>
#include <vector>

// Longest record: three numbers, two tabs, a blank and two line feeds.
inline constexpr std::size_t tailleMaxEnregistrement = 3 * tailleMaxReel + 5;

// Shortest record, "0\t0\t0 \n\n": a digit for each number and the same
// five separators, two of them line feeds. A table of N records takes at
// least N times that, whatever its values: what is checked against the
// space left before any is computed.
inline constexpr std::size_t tailleMinEnregistrement = 3 + 5;
inline constexpr std::size_t finsDeLigneEnregistrement = 2;

namespace detail {

// The layout, for any way of writing the coordinates: ecrireX(p) and
// ecrireT(p) write x and t at p and return their end. U is a double, or a
// float whose text is that of the same value as a double.
template <typename EcrireX, typename EcrireT, typename Valeur>
inline char* enregistrement(char* p, const EcrireX& ecrireX, const EcrireT& ecrireT, Valeur U)
{
    p = ecrireX(p);
    *p++ = '\t';
    p = ecrireT(p);
    *p++ = '\t';
    p = formaterReel(p, U);
    std::memcpy(p, " \n\n", 3);
    return p + 3;
}

} // namespace detail

// Writes the record (x, t, U) at p and returns its end; room for
// tailleMaxEnregistrement characters is needed.
inline char* ecrireEnregistrement(char* p, double x, double t, double U)
{
    return detail::enregistrement(
        p, [x](char* q) { return formaterReel(q, x); }, [t](char* q) { return formaterReel(q, t); }, U);
}

// The texts of the coordinates indice * pas (pointGrille) for indice = 0 ...
// nombre - 1, formatted once each: a table repeats every x and every t many
// times. Beyond limite coordinates nothing is kept and each text is
// formatted where it is asked for, so that a very long axis costs no memory
// (2^20 texts of tailleMaxReel bytes: 16 MiB at most).
inline constexpr std::size_t limiteTextesGrille = std::size_t{1} << 20;

class TextesGrille {
public:
    TextesGrille(std::size_t nombre, double pas, std::size_t limite = limiteTextesGrille);

    // Writes the text of coordinate indice at p and returns its end. Like
    // formaterReel, it may overwrite the tailleMaxReel characters from p
    // beyond that end: a copy of fixed size is one load and one store.
    char* ecrire(char* p, std::size_t indice) const
    {
        if (longueurs_.empty())
            return formaterReel(p, coordonnee(indice));
        std::memcpy(p, caracteres_.data() + indice * tailleMaxReel, tailleMaxReel);
        return p + longueurs_[indice];
    }

private:
    double coordonnee(std::size_t indice) const;

    double pas_;
    std::vector<char> caracteres_;           // tailleMaxReel a coordinate
    std::vector<unsigned char> longueurs_;
};

// Writes the record of grid point (i, j) at p, x and t from their texts, and
// returns its end; the same bytes as ecrireEnregistrement(p, x_i, t_j, U).
// A value stored as a float is best passed as such: its text is formed
// faster than that of the widened double.
template <typename Valeur>
    requires std::same_as<Valeur, double> || std::same_as<Valeur, float>
inline char* ecrireEnregistrement(char* p, const TextesGrille& x, std::size_t i, const TextesGrille& t,
                                  std::size_t j, Valeur U)
{
    return detail::enregistrement(
        p, [&x, i](char* q) { return x.ecrire(q, i); }, [&t, j](char* q) { return t.ecrire(q, j); }, U);
}

// The record of a result table, defined here once: the text of x, a tab,
// the text of t, a tab, the text of U, a blank and two line feeds
// ("x\tt\tU \n\n"), each number as formaterReel writes it: with six
// significant digits, or, where the record is asked for with another
// number of digits (chiffres, 1 ... 17), every number with that many.
// Records are formatted into a caller's buffer; which table they go to, and
// how, is the caller's business.
#pragma once

#include "format.h"
#include "maillage.h"

#include <concepts>
#include <cstddef>
#include <cstring>
#include <vector>

// Longest record: three numbers, two tabs, a blank and two line feeds.
inline constexpr std::size_t tailleMaxEnregistrement = 3 * tailleMaxReel + 5;
// The same with chiffres significant digits (tailleMaxEnregistrement at six).
constexpr std::size_t tailleMaxEnregistrementChiffres(int chiffres)
{
    return 3 * tailleMaxReelChiffres(chiffres) + 5;
}

// Shortest record, "0\t0\t0 \n\n": a digit for each number and the same
// five separators, two of them line feeds. A table of N records takes at
// least N times that, whatever its values: what is checked against the
// space left before any is computed.
inline constexpr std::size_t tailleMinEnregistrement = 3 + 5;
inline constexpr std::size_t finsDeLigneEnregistrement = 2;

namespace detail {

// The layout, for any way of writing the numbers: ecrireX(p), ecrireT(p)
// and ecrireU(p) write x, t and U at p and return their end.
template <typename EcrireX, typename EcrireT, typename EcrireU>
inline char* enregistrement(char* p, const EcrireX& ecrireX, const EcrireT& ecrireT, const EcrireU& ecrireU)
{
    p = ecrireX(p);
    *p++ = '\t';
    p = ecrireT(p);
    *p++ = '\t';
    p = ecrireU(p);
    std::memcpy(p, " \n\n", 3);
    return p + 3;
}

} // namespace detail

// Writes the record (x, t, U) at p and returns its end; room for
// tailleMaxEnregistrement characters is needed.
inline char* ecrireEnregistrement(char* p, double x, double t, double U)
{
    return detail::enregistrement(
        p, [x](char* q) { return formaterReel(q, x); }, [t](char* q) { return formaterReel(q, t); },
        [U](char* q) { return formaterReel(q, U); });
}

// The same with chiffres significant digits for every number; room for
// tailleMaxEnregistrementChiffres(chiffres) characters is needed.
inline char* ecrireEnregistrement(char* p, double x, double t, double U, int chiffres)
{
    return detail::enregistrement(
        p, [x, chiffres](char* q) { return formaterReel(q, x, chiffres); },
        [t, chiffres](char* q) { return formaterReel(q, t, chiffres); },
        [U, chiffres](char* q) { return formaterReel(q, U, chiffres); });
}

// The texts of the nodes of an axis (Axe::point: indice * pas, or the
// parts of a shared axis) for indice = 0 ... nombre - 1, formatted once each: a table repeats every x and every t many
// times. Beyond limite coordinates nothing is kept and each text is
// formatted where it is asked for, so that a very long axis costs no memory
// (2^20 texts of tailleMaxReel bytes: 16 MiB at most).
inline constexpr std::size_t limiteTextesGrille = std::size_t{1} << 20;

// With chiffres significant digits, each text takes tailleMaxReelChiffres
// bytes: up to 9 digits, tailleMaxReel as at six.
class TextesGrille {
public:
    TextesGrille(const Axe& axe, std::size_t limite = limiteTextesGrille, int chiffres = chiffresParDefaut);
    // The axis of nombre nodes indice * pas.
    TextesGrille(std::size_t nombre, double pas, std::size_t limite = limiteTextesGrille,
                 int chiffres = chiffresParDefaut);

    // Writes the text of coordinate indice at p and returns its end. Like
    // formaterReel, it may overwrite the tailleMaxReelChiffres(chiffres)
    // characters from p beyond that end: a copy of fixed size is one load
    // and one store.
    char* ecrire(char* p, std::size_t indice) const
    {
        if (longueurs_.empty())
            return formaterReel(p, coordonnee(indice), chiffres_);
        if (largeur_ > tailleMaxReel) [[unlikely]]
            return ecrireLarge(p, indice);
        std::memcpy(p, caracteres_.data() + indice * largeur_, tailleMaxReel);
        return p + longueurs_[indice];
    }

    std::size_t nombre() const { return nombre_; }
    int chiffres() const { return chiffres_; }

    // The first coordinate (1 ... nombre - 1) whose text is the one before
    // it: from there on two points of the axis are written alike. nombre
    // when all texts differ. Rounding to a number of digits keeps the order,
    // so that texts that all differ from their neighbours all differ: the
    // neighbours alone are compared. For a step that is not positive, the
    // neighbours all the same.
    std::size_t premiereConfondue() const;

    // The node indice, as the texts write it.
    double coordonnee(std::size_t indice) const;

private:
    // ecrire for the texts wider than tailleMaxReel.
    char* ecrireLarge(char* p, std::size_t indice) const;

    std::size_t nombre_;
    Axe axe_;
    int chiffres_;
    std::size_t largeur_;                    // bytes a coordinate
    std::vector<char> caracteres_;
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
        p, [&x, i](char* q) { return x.ecrire(q, i); }, [&t, j](char* q) { return t.ecrire(q, j); },
        [U](char* q) { return formaterReel(q, U); });
}

// The same with chiffres significant digits for U; x and t with the digits
// of their texts, which should be the same. The same bytes as
// ecrireEnregistrement(p, x_i, t_j, U, chiffres); room for
// tailleMaxEnregistrementChiffres(chiffres) characters is needed.
template <typename Valeur>
    requires std::same_as<Valeur, double> || std::same_as<Valeur, float>
inline char* ecrireEnregistrement(char* p, const TextesGrille& x, std::size_t i, const TextesGrille& t,
                                  std::size_t j, Valeur U, int chiffres)
{
    return detail::enregistrement(
        p, [&x, i](char* q) { return x.ecrire(q, i); }, [&t, j](char* q) { return t.ecrire(q, j); },
        [U, chiffres](char* q) { return formaterReel(q, U, chiffres); });
}

// The scheme's settings: their defaults, their values checked, the scheme
// they make.

#include "reglages_schema.h"

#include "format.h"
#include "remplir.h"

#include <algorithm>
#include <stdexcept>

// The kinds never convert: a value holding the int 1 gives nothing from reel(), so callers learn
// the kind from which accessor answers.
std::optional<int> ValeurReglage::entier() const
{
    if (const int* i = std::get_if<int>(this))
        return *i;
    return std::nullopt;
}

std::optional<double> ValeurReglage::reel() const
{
    if (const double* x = std::get_if<double>(this))
        return *x;
    return std::nullopt;
}

std::vector<ValeurReglage> valeursParDefaut(std::span<const ReglageSchema> table)
{
    std::vector<ValeurReglage> valeurs;
    for (const ReglageSchema& r : table)
        valeurs.push_back(r.parDefaut);
    return valeurs;
}

// The match is exact, case included. The place returned is the setting's value: "exacte" in
// motsGrille gives 1, which appliquerGrille uses as an index.
std::optional<int> placeDuMot(const ReglageSchema& r, std::string_view mot)
{
    const auto trouve = std::find(r.mots.begin(), r.mots.end(), mot);
    if (trouve == r.mots.end())
        return std::nullopt;
    return static_cast<int>(trouve - r.mots.begin());
}

bool valeurPermise(const ReglageSchema& r, const ValeurReglage& v)
{
    if (r.genre == Genre::reel) {
        const std::optional<double> x = v.reel();
        // A NaN fails both comparisons, so it is refused like a value of the wrong kind.
        return x && r.reelMin <= *x && *x <= r.reelMax;
    }
    const std::optional<int> i = v.entier();
    // For --demarrage (0 to 1000, multiple 2), 4 passes but 3 is refused, since 3 % 2 is 1.
    return i && r.minimum <= *i && *i <= r.maximum && *i % r.multiple == 0;
}

std::string motsEnListe(const ReglageSchema& r)
{
    std::string liste;
    for (std::size_t i = 0; i < r.mots.size(); ++i) {
        // The last word takes listeOu, the middle ones listeEntre; with two words, only listeOu
        // appears.
        if (i != 0)
            liste += i + 1 == r.mots.size() ? texte::listeOu : texte::listeEntre;
        liste += r.mots[i];
    }
    return liste;
}

std::string texteHorsLimites(const ReglageSchema& r)
{
    if (r.genre == Genre::reel)
        return texte::remplir(texte::reglageReelHorsLimites, {r.quoi, texteCourt(r.reelMin), texteCourt(r.reelMax)});
    return texte::remplir(r.multiple == 2 ? texte::reglagePairHorsLimites : texte::reglageHorsLimites,
                          {r.quoi, std::to_string(r.minimum), std::to_string(r.maximum)});
}

ValeursCalcul calculDe(std::span<const ValeurReglage> valeurs, std::span<const ReglageSchema> table)
{
    // Values and settings pair by index alone, and valeurs[i] below has no bounds check.
    if (valeurs.size() != table.size())
        throw std::invalid_argument("calculDe: one value for each setting");
    ValeursCalcul calcul;
    // appliquer rechecks no bounds, and its std::get throws on the wrong kind, so values must
    // already satisfy valeurPermise.
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i].appliquer(calcul, valeurs[i]);
    return calcul;
}

Schema schemaDe(std::span<const ValeurReglage> valeurs, std::span<const ReglageSchema> table)
{
    return calculDe(valeurs, table).schema;
}

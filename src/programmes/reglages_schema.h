// The settings of the scheme, each described once: its option, its name in
// the messages, its kind and values, its default and what it does to the
// run's values. Every front end (the program's command line,
// resolution-convergence's, the Python module's keywords) is made from
// this table: a variant of the scheme is one more entry here, with its
// numerics, its field of Schema and its texts; no front end names it.
#pragma once

#include "Resolution_numerique.h"
#include "textes_commun.h"
#include "textes_module.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What a setting takes: one of its words (its value being the word's
// place), an int within bounds, a real within bounds.
enum class Genre { mots, entier, reel };

// The value of one setting: an int for words and ints, a double for reals.
struct ValeurReglage : std::variant<int, double> {
    using std::variant<int, double>::variant;
    std::optional<int> entier() const;
    std::optional<double> reel() const;
};
// An int setting compares with its int, a real one with its double.
constexpr bool operator==(const ValeurReglage& v, int i)
{
    return std::holds_alternative<int>(v) && std::get<int>(v) == i;
}
constexpr bool operator==(const ValeurReglage& v, double x)
{
    return std::holds_alternative<double>(v) && std::get<double>(v) == x;
}

// What the settings of a run set: the scheme it takes. What sets the grid
// (its counting) sits beside it, so that one table holds the settings of
// both.
struct ValeursCalcul {
    Schema schema;
    Comptage comptage = Comptage::quotientTronque;
};

struct ReglageSchema {
    std::string_view option; // the option that sets it, "--precision"
    std::string_view quoi;   // its name in the messages
    Genre genre;
    // Its values: the words it takes (mots), the ints from minimum to
    // maximum (entier, words' places for mots), the reals from reelMin to
    // reelMax (reel).
    std::span<const std::string_view> mots;
    int minimum, maximum;
    double reelMin, reelMax;
    ValeurReglage parDefaut;
    // What the Python module says of a word that is none of its words, its
    // hole left to Python's str.format for the value given.
    std::string_view motInconnu;
    // Puts a value of its kind, within its bounds, into the run's values.
    void (*appliquer)(ValeursCalcul& calcul, const ValeurReglage& valeur);
    // The ints it takes are multiples of this (2: the even ones).
    int multiple = 1;
    // The fewest letters its option may be shortened to after "--": above
    // 1 for a setting added beside options whose abbreviations it must not
    // take (TableOptions, conventions.h).
    std::size_t abregeDes = 1;
};

// The words of --precision, in the order of Precision.
inline constexpr std::string_view motsPrecision[] = {"simple", "double"};
static_assert(static_cast<int>(Precision::simple) == 0 && static_cast<int>(Precision::double_) == 1,
              "motsPrecision follows the order of Precision");

constexpr void appliquerPrecision(ValeursCalcul& calcul, const ValeurReglage& valeur)
{
    calcul.schema.precision = static_cast<Precision>(std::get<int>(valeur));
}

// The words of --grille, in the order of comptagesGrille (maillage.h): the
// program's counting, truncated, or the grid that ends at L and at T.
inline constexpr std::string_view motsGrille[] = {"tronquee", "exacte"};
static_assert(std::size(motsGrille) == std::size(comptagesGrille), "motsGrille follows comptagesGrille");

// The place of comptage among comptagesGrille, its word's among motsGrille.
constexpr int placeDuComptage(Comptage comptage)
{
    for (std::size_t i = 0; i < std::size(comptagesGrille); ++i) {
        if (comptagesGrille[i] == comptage)
            return static_cast<int>(i);
    }
    return 0;
}

constexpr void appliquerGrille(ValeursCalcul& calcul, const ValeurReglage& valeur)
{
    calcul.comptage = comptagesGrille[static_cast<std::size_t>(std::get<int>(valeur))];
}

constexpr void appliquerTheta(ValeursCalcul& calcul, const ValeurReglage& valeur)
{
    calcul.schema.theta = std::get<double>(valeur);
}

constexpr void appliquerDemarrage(ValeursCalcul& calcul, const ValeurReglage& valeur)
{
    calcul.schema.demarrage = std::get<int>(valeur);
}

constexpr void appliquerGradation(ValeursCalcul& calcul, const ValeurReglage& valeur)
{
    calcul.schema.gradation = std::get<double>(valeur);
}

// The steepest gradation: t_1 = T / m^gradationMax already far below any
// step a run takes.
inline constexpr double gradationMax = 10;

// The most half-steps a start takes: far more than the few that damp the
// stiff modes.
inline constexpr int demarrageMax = 1000;

// Every setting of the scheme, in the order in which the program's command
// line and its --help list them.
inline constexpr ReglageSchema reglagesSchema[] = {
    {"--precision", texte::quoiPrecision, Genre::mots, motsPrecision, 0, 1, 0, 0,
     static_cast<int>(Precision::simple), texte::precisionInconnue, appliquerPrecision},
    {"--grille", texte::quoiGrille, Genre::mots, motsGrille, 0, 1, 0, 0, 0, texte::grilleInconnue, appliquerGrille},
    {"--theta", texte::quoiTheta, Genre::reel, {}, 0, 0, 0.0, 1.0, 0.5, {}, appliquerTheta, 1, 2},
    {"--demarrage", texte::quoiDemarrage, Genre::entier, {}, 0, demarrageMax, 0, 0, 0, {}, appliquerDemarrage, 2, 2},
    {"--gradation", texte::quoiGradation, Genre::reel, {}, 0, 0, 1.0, gradationMax, 1.0, {}, appliquerGradation, 1, 3},
};
inline constexpr std::size_t nombreReglagesSchema = std::size(reglagesSchema);

// One entry coherent: an option, its words' places its ints, its default
// of its kind and among its values.
constexpr bool reglageCoherent(const ReglageSchema& r)
{
    if (r.option.size() < 3 || r.option.substr(0, 2) != "--" || r.abregeDes < 1 || r.abregeDes > r.option.size() - 2)
        return false;
    // Every int, or the even ones (the messages word no other multiple).
    if ((r.multiple != 1 && r.multiple != 2) || (r.multiple != 1 && r.genre != Genre::entier))
        return false;
    switch (r.genre) {
    case Genre::mots:
        if (r.mots.empty() || r.minimum != 0 || r.maximum + 1 != static_cast<int>(r.mots.size()))
            return false;
        [[fallthrough]];
    case Genre::entier:
        return std::holds_alternative<int>(r.parDefaut) && r.minimum <= std::get<int>(r.parDefaut) &&
               std::get<int>(r.parDefaut) <= r.maximum && std::get<int>(r.parDefaut) % r.multiple == 0 &&
               r.minimum % r.multiple == 0 && r.maximum % r.multiple == 0;
    case Genre::reel:
        return r.mots.empty() && std::holds_alternative<double>(r.parDefaut) && r.reelMin <= std::get<double>(r.parDefaut) &&
               std::get<double>(r.parDefaut) <= r.reelMax;
    }
    return false;
}

// Every entry coherent, each applying its value to the run's, no option
// twice.
constexpr bool reglagesSchemaCoherents(std::span<const ReglageSchema> table)
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!reglageCoherent(table[i]) || table[i].appliquer == nullptr)
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (table[j].option == table[i].option)
                return false;
        }
    }
    return true;
}
static_assert(reglagesSchemaCoherents(reglagesSchema), "every scheme setting is coherent, each option once");

// The defaults of the entries of table, in its order.
std::vector<ValeurReglage> valeursParDefaut(std::span<const ReglageSchema> table = reglagesSchema);

// The place of mot among r's words, if one of them.
std::optional<int> placeDuMot(const ReglageSchema& r, std::string_view mot);

// Whether v is of r's kind and within its values.
bool valeurPermise(const ReglageSchema& r, const ValeurReglage& v);

// r's words as a message lists them: "simple ou double", "a, b ou c".
std::string motsEnListe(const ReglageSchema& r);

// The message of a value outside r's values (an int or a real setting):
// texte::reglageHorsLimites, texte::reglagePairHorsLimites (ints of
// multiple 2) or texte::reglageReelHorsLimites.
std::string texteHorsLimites(const ReglageSchema& r);

// The run's values from the values of the entries of table, in its order
// (one each, permitted): the defaults of Schema, each entry applied in
// turn.
ValeursCalcul calculDe(std::span<const ValeurReglage> valeurs, std::span<const ReglageSchema> table = reglagesSchema);
Schema schemaDe(std::span<const ValeurReglage> valeurs, std::span<const ReglageSchema> table = reglagesSchema);

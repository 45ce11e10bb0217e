// Two settings of the scheme of the tests' own, beside the table's: a real
// one, as a weight of the implicit side would be, and an int one, as a
// number of implicit half-steps at the start would be. Each records what
// its entry was last applied with, so that a test sees a value reach the
// scheme's making (schemaDe).
#pragma once

#include "reglages_schema.h"

#include <initializer_list>
#include <iterator>
#include <optional>
#include <vector>

namespace essai {

inline std::optional<double> poidsRecu;
inline std::optional<int> demiPasRecus;

inline void appliquerPoids(ValeursCalcul&, const ValeurReglage& v)
{
    poidsRecu = v.reel();
}
inline void appliquerDemiPas(ValeursCalcul&, const ValeurReglage& v)
{
    demiPasRecus = v.entier();
}

inline constexpr ReglageSchema poids{"--poids", "le poids", Genre::reel, {}, 0, 0, 0.0, 1.0, 0.5, {}, appliquerPoids};
inline constexpr ReglageSchema demiPas{
    "--demi-pas", "le nombre de demi-pas", Genre::entier, {}, 0, 4, 0, 0, 2, {}, appliquerDemiPas};

// The table of the scheme's settings, then essais.
inline std::vector<ReglageSchema> tableAvec(std::initializer_list<ReglageSchema> essais)
{
    std::vector<ReglageSchema> t(std::begin(reglagesSchema), std::end(reglagesSchema));
    t.insert(t.end(), essais);
    return t;
}

} // namespace essai

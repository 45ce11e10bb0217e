// The rules of the programs' domains, each on the values it is about,
// checked before anything is touched, and the order the programs check
// them in, with the answers each rule is about. As values: which rule broke
// and the numbers its message needs; the programs word it
// (src/programmes/domaines.h).
#pragma once

#include "maillage.h"

#include <cstddef>
#include <optional>
#include <vector>

// The answers the programs take, one a question of the dialogue (see the
// questions of src/programmes/methodes.h, in this order).
enum class Donnee : std::size_t { pasT, pasX, dimension, T };

// The problem's interval [0, L].
inline constexpr double longueurDomaine = 1;
// The scheme needs that many space intervals at least; the series that
// dimension at least.
inline constexpr int intervallesMin = 2;
inline constexpr int dimensionMin = 1;

// The rules. The scheme's: pasT > 0; pasX > 0 with L / pasX giving from
// intervallesMin to INT_MAX intervals; T >= 0 and, for a positive pasT,
// T / pasT giving at most INT_MAX steps; the counts as the grid's counting
// gives them (compteSelon, maillage.h). The series': DIMENSION >=
// dimensionMin.
enum class Regle {
    pasTNonPositif,
    pasXNonPositif,
    pasXTropPetit,      // limite: the largest count
    pasXTropGrand,      // limite: the fewest intervals; pasMax: the largest step that gives them
    TNegatif,
    pasTTropPetit,      // limite: the largest count
    dimensionTropPetite // limite: the least dimension
};

// A rule broken, the numbers its message needs, and the answers it is about.
struct Faute {
    Regle regle;
    std::vector<Donnee> donnees;
    long long limite = 0;
    double pasMax = 0;
};

// The first rule the value breaks, each on its own values.
std::optional<Faute> fautePasT(double pasT);
std::optional<Faute> fautePasX(double pasX, double L, Comptage comptage = Comptage::quotientTronque);
std::optional<Faute> fauteT(double T, double pasT, Comptage comptage = Comptage::quotientTronque);
std::optional<Faute> fauteDimension(int DIMENSION);

// The rules above on the answers of each method, in the order the program
// checks them: the first one broken. An answer not known yet (nullopt) is
// left out, with every rule it is part of: what a dialogue can check of the
// answers it has.
std::optional<Faute> fauteAnalytique(std::optional<int> DIMENSION);
std::optional<Faute> fauteNumerique(std::optional<double> pasX, std::optional<double> pasT, std::optional<double> T,
                                    double L, Comptage comptage = Comptage::quotientTronque);

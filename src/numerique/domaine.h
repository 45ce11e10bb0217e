// The rules of the programs' domains, each on the values it is about,
// checked before anything is touched, and the order the programs check
// them in, with the answers each rule is about.
#pragma once

#include "echec.h"

#include <cstddef>
#include <optional>
#include <string>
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

// Each returns the message (Latin-1, as every Echec's) of the first rule
// the value breaks, or an empty string. The scheme's: pasT > 0; pasX > 0
// with L / pasX giving from intervallesMin to INT_MAX intervals; T >= 0
// and, for a positive pasT, T / pasT giving at most INT_MAX steps. The
// series': DIMENSION >= dimensionMin.
std::string horsDomainePasT(double pasT);
std::string horsDomainePasX(double pasX, double L);
std::string horsDomaineT(double T, double pasT);
std::string horsDomaineDimension(int DIMENSION);

// ---- The domains of the programs ------------------------------------------------

// A value outside a program's domain: the message (Latin-1, as every
// Echec's) and the answers it is about.
struct HorsDomaine : Echec {
    HorsDomaine(std::vector<Donnee> d, const std::string& message) : Echec(message), donnees(std::move(d)) {}
    std::vector<Donnee> donnees;
};

// The rules above on the answers of each program, in the order the
// program checks them: throws HorsDomaine for the first one broken. An
// answer not known yet (nullopt) is left out, with every rule it is part
// of: what a dialogue can check of the answers it has.
void verifierAnalytique(std::optional<int> DIMENSION);
void verifierNumerique(std::optional<double> pasX, std::optional<double> pasT, std::optional<double> T, double L);

// The domains of the two programs.
//
// The rules the programs check before anything is touched, each with the
// answers of the dialogue it depends on, so that a dialogue can check an
// answer as soon as it is read and name the answers a refusal is about.
#pragma once

#include "echec.h"

#include <optional>
#include <string>
#include <vector>

// The answers of the dialogue a program takes.
enum class Donnee { pasT, pasX, dimension, T };

// A value outside a program's domain: the message (Latin-1, as every
// Echec's) and the answers it depends on.
struct HorsDomaine : Echec {
    HorsDomaine(std::vector<Donnee> d, const std::string& message) : Echec(message), donnees(std::move(d)) {}
    std::vector<Donnee> donnees;
};

// Each returns the message of the first rule the answer breaks, or an empty
// string. The numeric method's rules: pasT > 0; pasX > 0 with L / pasX
// giving from 2 to INT_MAX intervals; T >= 0 and, for a positive pasT,
// T / pasT giving at most INT_MAX steps. The series': DIMENSION >= 1.
std::string horsDomainePasT(double pasT);
std::string horsDomainePasX(double pasX, double L);
std::string horsDomaineT(double T, double pasT);
std::string horsDomaineDimension(int DIMENSION);

// The same rules on all the answers of a program at once, in the order the
// program itself checks them: throws HorsDomaine for the first one broken.
// An answer not known yet (nullopt) is left out, with every rule it is part
// of: what a dialogue can check of the answers it has.
void verifierAnalytique(int DIMENSION);
void verifierNumerique(std::optional<double> pasX, std::optional<double> pasT, std::optional<double> T, double L);

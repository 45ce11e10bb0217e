// The rules of the programs' domains, each on the values it is about,
// checked before anything is touched. Which answers of the dialogue a rule
// is about, and the order the programs check them in, are the methods'
// (src/programmes/methodes.h).
#pragma once

#include <string>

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

// The program as its entry point runs it: the command line, then the
// console dialogue. main only prepares the floating-point unit and hands
// over, so that the whole run can also be driven in-process.
#pragma once

#include "resolution.h"

#include <istream>

// The programs the dialogue hands over to: the fast ones (the resolution
// program) or their straightforward twins (resolution_reference).
struct Methodes {
    void (*analytique)(double pasX, double pasT, int DIMENSION);
    void (*numerique)(double pasX, double pasT, double T, double L);
};
inline constexpr Methodes methodesRapides{startAnalytique, startNumerique};
inline constexpr Methodes methodesReference{startAnalytiqueReference, startNumeriqueReference};

// Banner, menu, the reads of the choice and the two steps, then one of the
// two methods. Throws Echec on every failure (read, domain, file).
void dialogue(std::istream& entree, const Methodes& methodes = methodesRapides);

// The whole run for the command line argc, argv: no argument runs the
// dialogue on entree; "--help" writes the usage on standard output and
// "--version" the name and version; anything else writes the usage on
// standard error. Returns the exit status: 0, 1 after a failure (its message
// on standard error), 2 for a wrong command line.
int programme(int argc, const char* const argv[], std::istream& entree,
              const Methodes& methodes = methodesRapides);

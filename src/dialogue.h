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
//
// terminal: the answers are typed at a terminal. Then an answer that cannot
// be read, or that its method refuses, gets its message on standard error,
// the rest of its line is dropped and the question is asked again, until an
// answer fits or the input ends. A rule on two answers is checked on the
// later one: the number of time steps, which T / pasT gives, asks for T
// again. Otherwise the first failure ends the dialogue, and the values are
// checked once all are read, in the order the programs check them.
//
// Text left after the last answer on its line, which nothing reads, gets a
// warning on standard error before the method runs.
void dialogue(std::istream& entree, const Methodes& methodes = methodesRapides, bool terminal = false);

// The whole run for the command line argc, argv: no argument runs the
// dialogue on entree, typed at a terminal when entree is std::cin and
// standard input is a terminal; "--help" writes the usage on standard output
// and "--version" the name and version; anything else names the first
// argument that is wrong and writes the usage on standard error. Returns the
// exit status: 0, 1 after a failure (its message on standard error), 2 for a
// wrong command line.
int programme(int argc, const char* const argv[], std::istream& entree,
              const Methodes& methodes = methodesRapides);

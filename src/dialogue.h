// The program as its entry point runs it: the command line, then the
// console dialogue. main only prepares the floating-point unit and hands
// over, so that the whole run can also be driven in-process.
#pragma once

#include <istream>

// Banner, menu, the reads of the choice and the two steps, then one of the
// two methods. Throws Echec on every failure (read, domain, file).
void dialogue(std::istream& entree);

// The whole run for the command line argc, argv: no argument runs the
// dialogue on entree; "--help" writes the usage on standard output and
// "--version" the name and version; anything else writes the usage on
// standard error. Returns the exit status: 0, 1 after a failure (its message
// on standard error), 2 for a wrong command line.
int programme(int argc, const char* const argv[], std::istream& entree);

// What every program of the project (resolution, resolution-compare,
// resolution-convergence, and the script resolution-plot in its own words)
// writes alike on its command line:
//
//   --version   the name and version, the copyright, the licence, no
//               warranty;
//   --help      the program's usage, then a blank line, where to report
//               problems and the home page, as the build is configured;
//   a wrong command line
//               the fault in one line, "<program> : <fault>", then a line
//               that points to --help; status 2.
//
// The texts are the catalogue's (textes.h), Latin-1, without a final line
// feed: the program writes them in the encoding of the messages.
#pragma once

#include <string>
#include <string_view>

// "--version" of programme ("resolution-compare").
std::string texteVersion(std::string_view programme);

// The last lines of "--help", after a blank line.
std::string texteFinAide();

// The line after the fault of a command line: "Essayez « programme --help »
// pour plus d'informations."
std::string texteRenvoiAide(std::string_view programme);

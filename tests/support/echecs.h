// The checks of a failed run: what it shows, and the tables it must leave
// as they were.
#pragma once

#include "programme.h"

#include <string>
#include <string_view>

// Tables left in place before a run, to see what the run does to them; the
// analytic one is longer than the small tables written over it, so that one
// not emptied first shows.
inline const std::string ancienneAnalytique = "ancienne table analytique, bien plus longue que la nouvelle\n";
inline const std::string ancienneNumerique = "ancienne table numerique\n";

// Puts both old tables into dossier.
void placerAnciennesTables(const Dossier& dossier);

// Both tables of dossier as placerAnciennesTables left them, byte for byte,
// but the one named ecrite (a device or a pipe the run wrote into, as it
// writes there directly), and no hidden file left behind.
void verifierAnciennesTables(const Dossier& dossier, std::string_view ecrite = {});

// A failed run: status 1, on standard error the warnings avertissements
// (those of a grid that stops short, written before the computation) then
// one line, "resolution : " then a text holding message, and no
// confirmation on standard output.
void verifierEchec(const Execution& r, std::string_view message, std::string_view avertissements = {});

// The program as its entry point runs it: the command line, then the
// console dialogue. main only prepares the floating-point unit and hands
// over, so that the whole run can also be driven in-process.
#pragma once

#include "ligne_commande.h"
#include "methodes.h"

#include <istream>
#include <span>

// The methods the dialogue offers, and which program of each it runs: the
// fast one (the resolution program) or its straightforward twin
// (resolution_reference, with voie = &Methode::reference).
//
// The settings of the scheme are those of schema (reglagesSchema by
// default): their options on the command line, their values to the
// programs (Reglages::schema).
struct Programmes {
    std::span<const Methode> table = methodes();
    Programme Methode::*voie = &Methode::rapide;
    std::span<const ReglageSchema> schema = reglagesSchema;
};

// Banner, menu, the reads of the choice and of the common questions, then
// the method chosen: its heading and its own questions, in the order its
// entry says, and its program. Throws Echec on every failure (read,
// domain, file).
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
//
// donnees: what the command line gives. Its values are read first, whole
// (see lireOption), and checked as soon as their method is known, in
// the order the programs check them, with the messages of the dialogue's
// answers; only the questions of the others are asked, and when none is
// left no text of the dialogue is written but the confirmation. A choice of
// method given that is no method's number is refused (EchecReponse); a
// value given for a question that the method chosen does not ask is an
// EchecLigneCommande. The table is donnees.sortie, by default the method's
// own name.
void dialogue(std::istream& entree, const Programmes& programmes = {}, bool terminal = false,
              const LigneCommande& donnees = {});

// The whole run for the command line argc, argv (see ligne_commande.h): the
// dialogue on entree with what the options give, typed at a terminal when
// entree is std::cin and standard input is a terminal; "--help" writes the
// usage on standard output and "--version" the name and version (see
// conventions.h); a wrong command line gets its message and the line that
// points to --help on standard error. With the
// table on standard output ("-o -") the dialogue goes to standard error.
// Returns the exit status: 0, 1 after a failure (its message on standard
// error), 2 for a wrong command line.
int programme(int argc, const char* const argv[], std::istream& entree, const Programmes& programmes = {});

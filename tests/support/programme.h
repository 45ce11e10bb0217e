// Runs the real executable, or a shell command, in a scratch directory with
// answers on its standard input, and collects what it wrote.
#pragma once

#include "fichiers.h"

#include "plateforme.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct Execution {
    int statut = -1;
    std::string sortie;
    std::string erreurs;
};

// Runs programme (the program under test unless another is named) in
// dossier with entree as its whole standard input and arguments as its
// command line.
Execution executer(const Dossier& dossier, std::string_view entree, const std::vector<std::string>& arguments = {},
                   const char* programme = RESOLUTION_EXE);

// e without the lines in which the memory checker warns of every allocation
// it refuses, even when it is told to return nothing instead: such a
// refusal is the fault a test injects, not a report. Any real report
// aborts the program (src/options_asan.cpp), so only these lines are
// dropped. e itself in a build without the checker.
Execution sansAvertissementsAllocation(Execution e);

// The table named nom that a run of the program under test with these
// answers writes, in a scratch directory of its own; throws when the run
// fails.
std::string tableEcrite(std::string_view reponses, const char* nom);

#if RESOLUTION_WINDOWS
// Runs the program under test as executer does and ends it from outside
// (TerminateProcess, what the task manager does, with status
// statutTermine) as soon as quand() holds, looked at every millisecond.
// Returns whether it was ended so; false if it ended first.
inline constexpr unsigned statutTermine = 9;
bool executerEtTerminer(const Dossier& dossier, std::string_view entree, const std::function<bool()>& quand,
                        Execution& e);
#endif

#if RESOLUTION_POSIX
// s single-quoted for the shell.
std::string cite(const std::string& s);
// The shell words that start executable (under its emulator in a cross
// build).
std::string commandeProgramme(const char* executable = RESOLUTION_EXE);

// The exit status of a process as the shell gives it: 128 plus the signal
// for one that a signal ended.
int statutDe(int brut);

// Runs the shell text commande in dossier, in the C locale (LC_ALL=C, which
// commande may set otherwise for itself), with entree as its whole standard
// input. Standard output goes to sortie (shell text such as ">/dev/full"),
// or is captured into Execution::sortie when sortie is empty; standard
// error is captured. The captures live beside dossier, so that the command
// sees only what the test put there.
Execution executerCommande(const Dossier& dossier, std::string_view entree, const std::string& commande,
                           const std::string& sortie = "");

// How the program is started, for the runs that inject a fault. Each piece
// is shell text.
struct Conditions {
    // Run first, in the program's directory, e.g. "cd sous && rmdir ../sous &&".
    std::string avant;
    // Put before the program on its command line, e.g. "prlimit --as=...";
    // a wrapper given the program as "$0" "$@" runs it.
    std::string lanceur;
    // Where standard output goes, e.g. ">/dev/full" or ">&-"; captured into
    // Execution::sortie when empty.
    std::string sortie;
};

// Runs the program under test in dossier with entree as its whole standard
// input and no argument, started as conditions say.
Execution executerSous(const Dossier& dossier, std::string_view entree, const Conditions& conditions);
#endif

// Whether the program under test is built with the memory checker, which
// cannot run under an address-space limit.
constexpr bool sousVerificateur =
#ifdef RESOLUTION_SANITIZE
    true;
#else
    false;
#endif

// Whether the program under test runs under an emulator (a cross build): an
// address-space limit would bound the emulator, not the program.
constexpr bool sousEmulateur =
#ifdef RESOLUTION_LANCEUR
    true;
#else
    false;
#endif

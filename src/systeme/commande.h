// Running a program of the system: found by its name in the directories of
// PATH, as execvp finds it, given a text on its standard input, its
// standard output into a stream of this process or nowhere, its standard
// error this process's. One implementation a platform: commande_posix.cpp,
// commande_windows.cpp (where no program is run).
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// How the program ended, or why it did not run.
struct IssueCommande {
    enum class Etat {
        reussie,      // it ended with status 0
        echouee,      // it ended otherwise: another status, a signal
        introuvable,  // no program of that name on PATH
        impossible,   // it could not be started: erreur says why
        indisponible, // this platform runs no program
    };
    Etat etat;
    int erreur = 0; // errno's value for impossible
};

// Runs the program nom (a name without a slash) with entree on its
// standard input, closed once written, and its standard output into sortie
// (flushed first; nullptr: nowhere), and waits for its end. A program that
// ends before reading all of entree is no fault of the writes: a closed
// pipe raises no signal in this process.
IssueCommande executerProgramme(const std::string& nom, std::string_view entree, std::FILE* sortie);

// What a program wrote, and how it ended.
struct ProduitCommande {
    IssueCommande issue;
    std::string sortie;  // its standard output, whole
    std::string erreurs; // its standard error, whole
};

// Runs the program nom as executerProgramme does, but in the C locale
// (LC_ALL=C: the numbers it reads and writes never take a decimal comma),
// and keeps what it writes on its standard output and on its standard error
// in memory, read as it comes while entree is written. While it runs, an
// interruption ends it (signaux.h, suivreProgramme).
ProduitCommande executerProgrammeCapture(const std::string& nom, std::string_view entree);

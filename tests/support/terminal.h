// Runs the real executable with its standard output and standard error each
// on a pipe or on a pseudo-terminal of its own (raw mode: the bytes arrive
// as written), standard input from a file or from a pseudo-terminal of its
// own, in a chosen environment.
#pragma once

#include "programme.h"

#include <chrono>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// One output channel, a pipe or a pseudo-terminal in raw mode: the end the
// test reads and the end given to the writer.
struct Canal {
    int parent = -1;
    int enfant = -1;
};
Canal ouvrirCanal(bool terminal);

struct Branchement {
    bool sortieTerminal = false;
    bool erreursTerminal = false;
    // Standard input a terminal in canonical mode, as typed answers come:
    // the program reads a line at a time, "\x04" at the start of a line
    // ends the input. Without echo, so that the input shows on no output.
    bool entreeTerminal = false;
};

// How the program is started, beyond its standard streams and environment.
struct Lancement {
    // Its command line.
    std::vector<std::string> arguments{};
    // The program under test unless another is named.
    const char* programme = RESOLUTION_EXE;
    // A command the program is handed to as its next word (its first word an
    // absolute path), run as the same process, e.g.
    // {"/usr/bin/unshare", "-rm", "/bin/sh", "-c", "... && exec \"$0\""}.
    std::vector<std::string> lanceur{};
    // The one processor the program runs on, or -1 for those of the test.
    int processeur = -1;
};

class ProgrammeLance {
public:
    // environnement: the whole environment, "NOM=valeur" each; PATH is
    // /usr/bin:/bin unless it gives its own.
    ProgrammeLance(const Dossier& dossier, std::string_view entree, Branchement branchement,
                   const std::vector<std::string>& environnement, const Lancement& lancement = {});
    ~ProgrammeLance();
    ProgrammeLance(const ProgrammeLance&) = delete;
    ProgrammeLance& operator=(const ProgrammeLance&) = delete;

    // Collects both outputs until standard error holds motif, or until
    // limite has passed (a safeguard against a hung test, not a measure).
    // Returns whether motif was seen.
    bool attendreErreurs(std::string_view motif, std::chrono::seconds limite = std::chrono::seconds(60));
    // The same, until standard output holds motif.
    bool attendreSortie(std::string_view motif, std::chrono::seconds limite = std::chrono::seconds(60));

    // Collects both outputs to their end and waits for the exit status.
    Execution finir();

    // The process, for the signals a test sends it; its pid is the
    // program's, whatever the launcher (each one replaces itself with the
    // next).
    pid_t pid() const { return pid_; }

    // What standard error has brought so far.
    const std::string& erreursRecues() const { return e_.erreurs; }

private:
    bool pomper(int attenteMs);

    pid_t pid_ = -1;
    int clavier_ = -1; // the test's end of a terminal standard input
    int sortie_ = -1;
    int erreurs_ = -1;
    std::string entree_;
    Execution e_;
};

// Convenience: the whole run at once.
Execution executerBranche(const Dossier& dossier, std::string_view entree, Branchement branchement,
                          const std::vector<std::string>& environnement, const Lancement& lancement = {});

// Runs the real executable with its standard output and standard error each
// on a pipe or on a pseudo-terminal of its own (raw mode: the bytes arrive
// as written), standard input from a file, in a chosen environment.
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
};

class ProgrammeLance {
public:
    // environnement: the whole environment, "NOM=valeur" each, PATH aside.
    // lanceur: a command the program is handed to as its last argument
    // (its first word an absolute path), run as the same process, e.g.
    // {"/usr/bin/unshare", "-rm", "/bin/sh", "-c", "... && exec \"$0\""}.
    // processeur: the one processor the program runs on, or -1 for those
    // of the test.
    ProgrammeLance(const Dossier& dossier, std::string_view entree, Branchement branchement,
                   const std::vector<std::string>& environnement, const std::vector<std::string>& lanceur = {},
                   int processeur = -1);
    ~ProgrammeLance();
    ProgrammeLance(const ProgrammeLance&) = delete;
    ProgrammeLance& operator=(const ProgrammeLance&) = delete;

    // Collects both outputs until standard error holds motif, or until
    // limite has passed (a safeguard against a hung test, not a measure).
    // Returns whether motif was seen.
    bool attendreErreurs(std::string_view motif, std::chrono::seconds limite = std::chrono::seconds(60));

    // Collects both outputs to their end and waits for the exit status.
    Execution finir();

    // The process, for the signals a test sends it; its pid is the
    // program's, whatever the launcher (each one replaces itself with the
    // next).
    pid_t pid() const { return pid_; }

private:
    bool pomper(int attenteMs);

    pid_t pid_ = -1;
    int sortie_ = -1;
    int erreurs_ = -1;
    std::string entree_;
    Execution e_;
};

// Convenience: the whole run at once.
Execution executerBranche(const Dossier& dossier, std::string_view entree, Branchement branchement,
                          const std::vector<std::string>& environnement);

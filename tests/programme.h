// Runs the real executable in a scratch directory with answers on its
// standard input, and collects what it wrote.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct Execution {
    int statut = -1;
    std::string sortie;
    std::string erreurs;
};

// A fresh directory, removed with everything in it at the end of the test.
class Dossier {
public:
    Dossier();
    ~Dossier();
    Dossier(const Dossier&) = delete;
    Dossier& operator=(const Dossier&) = delete;

    const std::filesystem::path& chemin() const { return chemin_; }
    std::filesystem::path operator/(std::string_view nom) const { return chemin_ / nom; }

private:
    std::filesystem::path chemin_;
};

// Runs programme (the program under test unless another is named) in
// dossier with entree as its whole standard input and arguments as its
// command line.
Execution executer(const Dossier& dossier, std::string_view entree, const std::vector<std::string>& arguments = {},
                   const char* programme = RESOLUTION_EXE);

#ifndef _WIN32
// s single-quoted for the shell.
std::string cite(const std::string& s);
// The shell words that start executable (under its emulator in a cross
// build).
std::string commandeProgramme(const char* executable = RESOLUTION_EXE);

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

// The line end that text streams store on this platform: CR LF on Windows,
// LF elsewhere.
#ifdef _WIN32
inline constexpr std::string_view finDeLigne = "\r\n";
#else
inline constexpr std::string_view finDeLigne = "\n";
#endif

// texte as a text stream of this platform stores it: every line feed
// becomes finDeLigne.
std::string enModeTexte(std::string_view texte);

std::string lireFichier(const std::filesystem::path& chemin);
void ecrireFichier(const std::filesystem::path& chemin, std::string_view contenu);

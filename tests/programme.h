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

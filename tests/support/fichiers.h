// Scratch directories and whole files, for the tests that write tables or
// run the program.
#pragma once

#include "plateforme.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A fresh directory, removed with everything in it at the end of the test.
class Dossier {
public:
    Dossier();
    ~Dossier();
    Dossier(const Dossier&) = delete;
    Dossier& operator=(const Dossier&) = delete;

    const std::filesystem::path& chemin() const { return chemin_; }
    std::filesystem::path operator/(std::string_view nom) const { return chemin_ / nom; }
    // The same path as text, for the writers that take a file name.
    std::string nom(std::string_view nom) const { return (chemin_ / nom).string(); }

private:
    std::filesystem::path chemin_;
};

// The whole file, byte for byte; throws when it cannot be read, so that a
// missing file never passes for an empty one.
std::string lireFichier(const std::filesystem::path& chemin);
void ecrireFichier(const std::filesystem::path& chemin, std::string_view contenu);

// The names in the directory chemin starting with a dot: the hidden files
// a table is made in, which no run may leave behind.
std::vector<std::string> fichiersCaches(const std::filesystem::path& chemin);

#if RESOLUTION_POSIX
// The name a run leaves the file chemin under, killed while the file bears
// a hidden name of the table named table in its directory: "." + table +
// ".resolution-" + the file's inode number in base 36 (for a table's name
// short enough not to be cut).
std::string nomLaisse(const std::filesystem::path& chemin, std::string_view table);
#endif

// The line end that text streams store on this platform: CR LF on Windows,
// LF elsewhere.
#if RESOLUTION_WINDOWS
inline constexpr std::string_view finDeLigne = "\r\n";
#else
inline constexpr std::string_view finDeLigne = "\n";
#endif

// texte as a text stream of this platform stores it: every line feed
// becomes finDeLigne.
std::string enModeTexte(std::string_view texte);

// A Latin-1 text in UTF-8, written out here apart from the program's own
// conversion, which the tests check against it.
std::string enUtf8(std::string_view latin1);

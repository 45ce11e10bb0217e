// A file opened for reading by its name: a regular file of known size, read
// at any position by several threads at once, or anything else (a pipe, a
// device, a file of /proc whose size the system does not tell) read as a
// stream, in order. One implementation a platform: fichier_posix.cpp,
// fichier_windows.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A read the system refused: its error number (errno's), which the caller
// words (raisons.h).
struct EchecFichierLu {
    int erreur;
};

class FichierLu {
public:
    // Opens chemin for reading, without waiting for a pipe's writer. Throws
    // EchecFichierLu: ENOENT, EACCES, EISDIR for a directory, ...
    explicit FichierLu(const std::string& chemin);
    ~FichierLu();
    FichierLu(const FichierLu&) = delete;
    FichierLu& operator=(const FichierLu&) = delete;

    // The size of a regular file of known size; nothing for a stream.
    std::optional<std::uint64_t> taille() const { return taille_; }

    // A regular file: up to n bytes from position into destination, fewer
    // only where the file ends (shorter than it was, if it shrank). Any
    // number of threads at once. Throws EchecFichierLu.
    std::size_t lireA(std::uint64_t position, char* destination, std::size_t n) const;

    // A stream: its next bytes, up to n, into destination; 0 at its end.
    // Where the platform can wait in waits that end (attente.h), enAttente,
    // if given, is called every attenteMillisecondes while the stream has
    // nothing to give, and may throw to end the read (an interruption); a
    // pipe that no writer has opened yet is waited for so. Throws
    // EchecFichierLu, and what enAttente throws.
    std::size_t lire(char* destination, std::size_t n, int attenteMillisecondes,
                     const std::function<void()>& enAttente = {});

private:
    struct Etat;
    Etat* etat_;
    std::optional<std::uint64_t> taille_;
};

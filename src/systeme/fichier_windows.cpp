// A file read on Windows: every file is read as a stream, through the C
// run-time in binary mode; a directory is told apart before it is opened,
// which the run-time would refuse as EACCES.

#include "fichier.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

struct FichierLu::Etat {
    std::FILE* f = nullptr;
};

FichierLu::FichierLu(const std::string& chemin) : etat_(new Etat)
{
    std::error_code ignore;
    if (std::filesystem::is_directory(chemin, ignore)) {
        delete etat_;
        throw EchecFichierLu{EISDIR};
    }
    errno = 0;
    etat_->f = std::fopen(chemin.c_str(), "rb");
    if (etat_->f == nullptr) {
        const int e = errno != 0 ? errno : ENOENT;
        delete etat_;
        throw EchecFichierLu{e};
    }
}

FichierLu::~FichierLu()
{
    std::fclose(etat_->f);
    delete etat_;
}

std::size_t FichierLu::lireA(std::uint64_t, char*, std::size_t) const
{
    // taille() is never known here: the reader reads a stream.
    throw EchecFichierLu{EINVAL};
}

std::size_t FichierLu::lire(char* destination, std::size_t n, int, const std::function<void()>&)
{
    // The run-time's streams give nothing to wait on: the read blocks.
    const std::size_t lu = std::fread(destination, 1, n, etat_->f);
    if (lu < n && std::ferror(etat_->f))
        throw EchecFichierLu{EIO};
    return lu;
}

// A file read on a POSIX system: open, fstat, pread for a regular file,
// read for a stream, each retried when a signal interrupts it. The file is
// opened without blocking: the open of a pipe that no writer has opened
// yet returns at once, and every read of a stream waits in
// lectureDisponible, whose waits end (a regular file is read as ever).

#include "fichier.h"

#include "attente.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

struct FichierLu::Etat {
    int fd = -1;
};

FichierLu::FichierLu(const std::string& chemin) : etat_(new Etat)
{
    int fd;
    do
        fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int e = errno;
        delete etat_;
        throw EchecFichierLu{e};
    }
    etat_->fd = fd;
    struct stat etat;
    const bool lu = ::fstat(fd, &etat) == 0;
    if (!lu || S_ISDIR(etat.st_mode)) {
        const int e = lu ? EISDIR : errno;
        ::close(fd);
        delete etat_;
        throw EchecFichierLu{e};
    }
    if (S_ISREG(etat.st_mode) && etat.st_size > 0)
        taille_ = static_cast<std::uint64_t>(etat.st_size);
}

FichierLu::~FichierLu()
{
    ::close(etat_->fd);
    delete etat_;
}

std::size_t FichierLu::lireA(std::uint64_t position, char* destination, std::size_t n) const
{
    std::size_t fait = 0;
    while (fait < n) {
        const ssize_t lu = ::pread(etat_->fd, destination + fait, n - fait, static_cast<off_t>(position + fait));
        if (lu < 0 && errno == EINTR)
            continue;
        if (lu < 0)
            throw EchecFichierLu{errno};
        if (lu == 0)
            break;
        fait += static_cast<std::size_t>(lu);
    }
    return fait;
}

std::size_t FichierLu::lire(char* destination, std::size_t n, int attenteMillisecondes,
                            const std::function<void()>& enAttente)
{
    for (;;) {
        // A pipe no writer has opened yet has nothing to give, and no end:
        // it is waited for as a blocking open waits.
        if (!lectureDisponible(etat_->fd, attenteMillisecondes)) {
            if (enAttente)
                enAttente();
            continue;
        }
        const ssize_t lu = ::read(etat_->fd, destination, n);
        if (lu < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (lu < 0)
            throw EchecFichierLu{errno};
        return static_cast<std::size_t>(lu);
    }
}

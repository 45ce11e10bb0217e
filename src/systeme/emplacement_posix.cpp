// The placement of a table on a POSIX system: the name followed through its
// links, the new file made in the directory of the file it replaces (on
// Linux without a name, O_TMPFILE, where the file system and /proc allow),
// locked until it is in place, put in place by renameat.

#include "emplacement.h"

#include "plateforme.h"
#include "signaux.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

using Etape = EchecEmplacement::Etape;

[[noreturn]] void echec(Etape etape, int erreur)
{
    throw EchecEmplacement{etape, erreur};
}

// Where the name leads once its symbolic links are followed; relative
// targets are relative to their link's directory, as the system reads them.
constexpr int liensMax = 40;

std::string lireLien(const std::string& chemin)
{
    std::string cible(256, '\0');
    for (;;) {
        const ssize_t n = readlink(chemin.c_str(), cible.data(), cible.size());
        if (n < 0)
            echec(Etape::creation, errno);
        if (static_cast<std::size_t>(n) < cible.size()) {
            cible.resize(static_cast<std::size_t>(n));
            return cible;
        }
        cible.resize(cible.size() * 2);
    }
}

// The name of the descriptor fd in /proc, through which a file without a
// name gets one.
std::string lienProcessus(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

std::string repertoireDe(const std::string& chemin)
{
    const auto barre = chemin.rfind('/');
    if (barre == std::string::npos)
        return ".";
    return barre == 0 ? "/" : chemin.substr(0, barre);
}

std::string baseDe(const std::string& chemin)
{
    const auto barre = chemin.rfind('/');
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// The absolute name of a directory, its links followed; empty if it has none.
std::string cheminReel(const std::string& chemin)
{
    char* const reel = realpath(chemin.c_str(), nullptr);
    if (reel == nullptr)
        return {};
    std::string r = reel;
    std::free(reel);
    return r;
}

// The descriptor that chemin names as an entry of this process's directory
// of descriptors, each of whose entries is an open descriptor itself: on
// Linux /proc/self/fd (where /dev/fd leads) or the calling thread's
// /proc/thread-self/fd, elsewhere /dev/fd. -1 for any other name; the
// number as the directory spells it (decimal, no leading zero).
int descripteurNomme(const std::string& chemin)
{
    const std::string base = baseDe(chemin);
    if (base.empty() || base.size() > 9 || base.find_first_not_of("0123456789") != std::string::npos ||
        (base.size() > 1 && base.front() == '0'))
        return -1;
    const std::string dossier = cheminReel(repertoireDe(chemin));
    if (dossier.empty())
        return -1;
    for (const char* descripteurs : {"/proc/self/fd", "/proc/thread-self/fd", "/dev/fd"})
        if (cheminReel(descripteurs) == dossier)
            return std::stoi(base);
    return -1;
}

} // namespace

struct Emplacement::Etat {
    int dossier = -1;       // the directory of the file replaced
    std::string base;       // the name of the file replaced in it
    std::string prefixe;    // the hidden names' beginning (see prefixeCache)
    bool existant = false;
    struct stat ancien {};  // the file replaced, if existant
    bool sansNom = false;   // the new file has no name (O_TMPFILE)
    std::uint64_t inode = 0; // then, its inode number
    std::string provisoire; // else, its hidden name in dossier
    int verrou = -1;        // the new file, locked until it is in place
    bool suivi = false;     // the signals follow this table
    int descripteur = -1;   // the open descriptor that the name is, if it is one

    ~Etat();

    // Follows nom to the file it designates and checks that it can be
    // replaced; true for a device, a pipe or an open descriptor, written
    // into directly.
    bool trouver(const std::string& nom);
    bool prefixeCache(std::size_t longueurMax);
    std::string nomLaisse(std::uint64_t ino) const;
    void retirerLaisses() const;
    void nommerSelonInode(const std::string& cree);
    int creer();
    bool verrouiller(int fd);
};

bool Emplacement::Etat::trouver(const std::string& nom)
{
    std::string chemin = nom;
    for (int liens = 0;; ++liens) {
        if (const int fd = descripteurNomme(chemin); fd >= 0) {
            // The name is that descriptor itself (/dev/stdout, /dev/fd/3):
            // its stream takes the table as it was opened, at its offset,
            // appending where it appends. The file behind it is no table to
            // replace: a rename would take it from whoever opened it (the
            // shell's `>> journal`), and opening it anew would write over
            // its beginning. A descriptor not open for writing takes none.
            const int mode = fcntl(fd, F_GETFL);
            if (mode < 0 || (mode & O_ACCMODE) == O_RDONLY)
                echec(Etape::creation, EBADF);
            descripteur = fd;
            return true;
        }
        struct stat st {};
        if (lstat(chemin.c_str(), &st) != 0) {
            if (errno != ENOENT)
                echec(Etape::creation, errno);
            break; // a new table
        }
        if (S_ISLNK(st.st_mode)) {
            // The link stays; what it leads to is the table.
            if (liens == liensMax)
                echec(Etape::creation, ELOOP);
            const std::string cible = lireLien(chemin);
            chemin = !cible.empty() && cible.front() == '/' ? cible : repertoireDe(chemin) + "/" + cible;
            continue;
        }
        if (S_ISDIR(st.st_mode))
            echec(Etape::creation, EISDIR);
        if (!S_ISREG(st.st_mode)) {
            // Nothing to keep in a device or a pipe, and no rename could
            // put a file in its place without removing it.
            return true;
        }
        existant = true;
        ancien = st;
        break;
    }
    base = baseDe(chemin);
    // A name ending in "/" names a directory; one that exists was refused
    // above: this one does not.
    if (base.empty())
        echec(Etape::creation, ENOENT);
#ifdef O_PATH
    // A descriptor that only names the directory: one without read
    // permission serves as well.
    dossier = open(repertoireDe(chemin).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#else
    dossier = open(repertoireDe(chemin).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
    if (dossier < 0)
        echec(Etape::creation, errno);
    struct stat rep {};
    const bool decrit = fstat(dossier, &rep) == 0;
    // A directory removed while it is the working one takes no new file:
    // said as creating a named one says it (an unnamed one gets EPERM).
    if (decrit && rep.st_nlink == 0)
        echec(Etape::creation, ENOENT);
    const long limite = fpathconf(dossier, _PC_NAME_MAX);
    if (!prefixeCache(limite > 0 ? static_cast<std::size_t>(limite) : 255))
        echec(Etape::creation, ENAMETOOLONG);
    if (!existant)
        return false;

    // What the table's own permissions, the file system or the directory
    // refuse would only show at the rename, after the whole computation.
    if (faccessat(dossier, base.c_str(), W_OK, AT_EACCESS) != 0)
        echec(Etape::creation, errno);
    if (decrit) {
        // A file mounted over its name cannot be renamed over.
        if (rep.st_dev != ancien.st_dev)
            echec(Etape::creation, EBUSY);
        // In a sticky directory (/tmp) only the file's or the directory's
        // owner may replace it.
        if ((rep.st_mode & S_ISVTX) != 0 && geteuid() != 0 && ancien.st_uid != geteuid() &&
            rep.st_uid != geteuid())
            echec(Etape::creation, EPERM);
    }
    return false;
}

// The hidden names are prefixe ("." + the table's name + "." + marqueCache)
// + a part of at most longueurPartieMax letters or digits (see
// emplacement.h). A name the file
// system takes (up to 255 bytes on most) may leave no room for the rest: its
// beginning is taken then, cut before a byte that continues a UTF-8
// character, so that every hidden name fits and still begins as the
// table's. False where not even the dots, the mark and the part fit.
bool Emplacement::Etat::prefixeCache(std::size_t longueurMax)
{
    constexpr std::size_t reste = 2 + marqueCache.size() + longueurPartieMax;
    if (longueurMax < reste)
        return false;
    std::size_t garde = std::min(base.size(), longueurMax - reste);
    while (garde > 0 && garde < base.size() && (static_cast<unsigned char>(base[garde]) & 0xC0) == 0x80)
        --garde;
    prefixe.assign(1, '.');
    prefixe.append(base, 0, garde);
    prefixe += '.';
    prefixe += marqueCache;
    return true;
}

namespace {

constexpr std::string_view chiffresBase36 = "0123456789abcdefghijklmnopqrstuvwxyz";

// The inode number in base 36, as it ends a name that a run may leave.
std::string enBase36(std::uint64_t n)
{
    std::string s;
    do {
        s.insert(s.begin(), chiffresBase36[n % 36]);
        n /= 36;
    } while (n != 0);
    return s;
}

// The number that partie writes in base 36, as enBase36 writes it (no
// leading zero, no more than 64 bits); nothing for any other text.
std::optional<std::uint64_t> deBase36(std::string_view partie)
{
    if (partie.empty() || partie.size() > Emplacement::longueurPartieMax || (partie.size() > 1 && partie[0] == '0'))
        return std::nullopt;
    std::uint64_t n = 0;
    for (const char c : partie) {
        const auto chiffre = chiffresBase36.find(c);
        if (chiffre == std::string_view::npos || n > (std::numeric_limits<std::uint64_t>::max() - chiffre) / 36)
            return std::nullopt;
        n = n * 36 + chiffre;
    }
    return n;
}

} // namespace

// The name of the file of inode ino: the one a complete table is linked
// under before its rename (or a table without /proc/self/fd is written
// under from the start), and so the one a killed run can leave behind.
std::string Emplacement::Etat::nomLaisse(std::uint64_t ino) const
{
    return prefixe + enBase36(ino);
}

// A run killed while its complete file has a hidden name (between the two
// system calls that name it and rename it, or, without /proc/self/fd,
// during the whole run) leaves that name behind. The next run of the same
// table removes such files, and never a file it did not make. The names a
// user gives (.numerique.dat.backup, .numerique.dat.ABCDEF, a copy of a
// leftover under its name...) are told from a run's own by the name's end,
// which is the file's own inode number: a run names its file so only once
// it has it, and no other file of the directory can have that number while
// it lives. A file is removed only if, opened without following a link, it
// is a regular file whose inode is the one its name says, it belongs to
// whoever runs the program, its lock is free (each run holds its file's
// lock from before it has that name until it is in place, so a file of a
// run under way is never taken), and the name still leads to it once the
// lock is had.
void Emplacement::Etat::retirerLaisses() const
{
    const int lecture = openat(dossier, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lecture < 0)
        return; // a directory that cannot be listed: nothing is looked for
    DIR* const repertoire = fdopendir(lecture);
    if (repertoire == nullptr) {
        close(lecture);
        return;
    }
    while (const dirent* entree = readdir(repertoire)) {
        const std::string_view n = entree->d_name;
        if (n.compare(0, prefixe.size(), prefixe) != 0)
            continue;
        const std::optional<std::uint64_t> ino = deBase36(n.substr(prefixe.size()));
        if (!ino)
            continue;
        const int fd = openat(dossier, entree->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat ouvert {}, nomme {};
        if (fstat(fd, &ouvert) == 0 && S_ISREG(ouvert.st_mode) && static_cast<std::uint64_t>(ouvert.st_ino) == *ino &&
            ouvert.st_uid == geteuid() && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dossier, entree->d_name, &nomme, AT_SYMLINK_NOFOLLOW) == 0 && nomme.st_dev == ouvert.st_dev &&
            nomme.st_ino == ouvert.st_ino)
            unlinkat(dossier, entree->d_name, 0);
        close(fd);
    }
    closedir(repertoire);
}

// The file created as cree, locked, takes the name of its inode
// (nomLaisse), which replaces nothing: where the system cannot do that
// without replacing, or a file holds that name already, it keeps cree,
// which no run removes. The name it has is provisoire.
void Emplacement::Etat::nommerSelonInode(const std::string& cree)
{
    provisoire = cree;
    struct stat st {};
    if (fstat(verrou, &st) != 0)
        return;
    const std::string nom = nomLaisse(static_cast<std::uint64_t>(st.st_ino));
#if RESOLUTION_LINUX && defined(RENAME_NOREPLACE)
    if (renameat2(dossier, cree.c_str(), dossier, nom.c_str(), RENAME_NOREPLACE) == 0) {
        provisoire = nom;
        return;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return;
#endif
    // A second name, then the first one removed: never over another file.
    if (linkat(dossier, cree.c_str(), dossier, nom.c_str(), 0) == 0) {
        unlinkat(dossier, cree.c_str(), 0);
        provisoire = nom;
    }
}

// Takes the lock of the new file fd on a descriptor of its own, which keeps
// the file, and its lock, once the table's FILE is closed. False with errno
// set when it cannot; false with errno 0 when a run clearing what others
// left removed the file before it was locked: another name is then tried.
bool Emplacement::Etat::verrouiller(int fd)
{
    verrou = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (verrou < 0)
        return false;
    struct stat st {};
    const bool verrouille = flock(verrou, LOCK_EX) == 0 && fstat(verrou, &st) == 0;
    if (verrouille && (sansNom || st.st_nlink > 0))
        return true;
    const int erreur = verrouille ? 0 : errno;
    close(verrou);
    verrou = -1;
    errno = erreur;
    return false;
}

int Emplacement::Etat::creer()
{
#if RESOLUTION_LINUX && defined(O_TMPFILE)
    // Linux: without a name the file vanishes with the process, however it
    // ends. It gets one at the end through its link in /proc/self/fd, which
    // must lead to it: where it does not (no /proc), a hidden name from the
    // start.
    {
        ChangementTable changement;
        const int fd = openat(dossier, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            struct stat fichier {}, lien {};
            sansNom = fstat(fd, &fichier) == 0 && stat(lienProcessus(fd).c_str(), &lien) == 0 &&
                      fichier.st_dev == lien.st_dev && fichier.st_ino == lien.st_ino;
            if (sansNom && verrouiller(fd)) {
                suivi = true;
                inode = static_cast<std::uint64_t>(fichier.st_ino);
                changement.provisoire();
                return fd;
            }
            const int erreur = errno;
            close(fd);
            if (sansNom)
                echec(Etape::creation, erreur);
        } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            // Anything but a file system, or a kernel, without unnamed files.
            echec(Etape::creation, errno);
        }
    }
#endif
    for (int essai = 0;; ++essai) {
        // Created under six random letters, renamed after its inode once
        // locked (see retirerLaisses).
        const std::string nomCache = prefixe + suffixeAleatoire();
        ChangementTable changement;
        // The permissions a new table gets (0666 less the umask), not
        // mkstemp's 0600.
        const int fd = openat(dossier, nomCache.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (verrouiller(fd)) {
                nommerSelonInode(nomCache);
                suivi = true;
                changement.provisoire(dossier, provisoire);
                return fd;
            }
            const int erreur = errno;
            close(fd);
            errno = erreur;
            if (erreur == 0 && essai < essaisNoms)
                continue;
        }
        if (errno != EEXIST || essai == essaisNoms)
            echec(Etape::creation, errno);
    }
}

Emplacement::Etat::~Etat()
{
    if (!provisoire.empty()) {
        ChangementTable changement;
        unlinkat(dossier, provisoire.c_str(), 0);
        changement.aucune();
    } else if (suivi) {
        // Abandoned without a name (O_TMPFILE): gone with its descriptor.
        ChangementTable changement;
        changement.aucune();
    }
    // The lock goes last: no run clearing what others left takes the file
    // while it has a name.
    if (verrou >= 0)
        close(verrou);
    if (dossier >= 0)
        close(dossier);
}

// ---- Emplacement -------------------------------------------------------------

Emplacement::Emplacement(const std::string& nom) : nom_(nom), etat_(std::make_unique<Etat>())
{
    direct_ = etat_->trouver(nom_);
}

Emplacement::~Emplacement() = default;

bool Emplacement::nommeSortieStandard(const std::string& nom)
{
    try {
        Etat e;
        if (!e.trouver(nom) || e.descripteur < 0)
            return false;
        struct stat nomme {}, sortie {};
        return e.descripteur == STDOUT_FILENO ||
               (fstat(e.descripteur, &nomme) == 0 && fstat(STDOUT_FILENO, &sortie) == 0 &&
                nomme.st_dev == sortie.st_dev && nomme.st_ino == sortie.st_ino);
    } catch (const EchecEmplacement&) {
        return false;
    }
}

std::optional<std::uint64_t> Emplacement::placeLibre() const
{
    // The previous table stays until the new one is complete: the new one
    // needs its whole size besides it.
    struct statvfs fs {};
    if (fstatvfs(etat_->dossier, &fs) != 0)
        return std::nullopt;
    // Root may take the blocks kept back from the other users.
    const std::uint64_t blocs = geteuid() == 0 ? fs.f_bfree : fs.f_bavail;
    const std::uint64_t taille = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
    return blocs > std::numeric_limits<std::uint64_t>::max() / taille ? std::numeric_limits<std::uint64_t>::max()
                                                                     : blocs * taille;
}

std::optional<std::uint64_t> Emplacement::tailleMaximale()
{
    rlimit limite{};
    if (getrlimit(RLIMIT_FSIZE, &limite) != 0 || limite.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return static_cast<std::uint64_t>(limite.rlim_cur);
}

std::uint64_t Emplacement::tailleEcrite(std::uint64_t octets, std::uint64_t) noexcept
{
    // A line feed is one byte in the file.
    return octets;
}

std::FILE* Emplacement::ouvrirDirect()
{
    errno = 0;
    const int fd = etat_->descripteur;
    if (fd < 0) {
        std::FILE* f = std::fopen(nom_.c_str(), "w");
        if (f == nullptr)
            echec(Etape::creation, errno);
        return f;
    }
    // A copy of the descriptor: the same stream, its offset and its flags
    // shared; closing the copy leaves the descriptor to its owner.
    const int copie = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copie < 0)
        echec(Etape::creation, errno);
    std::FILE* f = fdopen(copie, "w");
    if (f == nullptr) {
        const int erreur = errno;
        close(copie);
        echec(Etape::creation, erreur);
    }
    return f;
}

std::FILE* Emplacement::creer()
{
    etat_->retirerLaisses();
    const int fd = etat_->creer();
    // A replaced table keeps the permissions it had.
    if (etat_->existant)
        (void)fchmod(fd, etat_->ancien.st_mode & 0777);
    errno = 0;
    std::FILE* f = fdopen(fd, "w");
    if (f == nullptr) {
        const int erreur = errno;
        close(fd);
        echec(Etape::creation, erreur);
    }
    return f;
}

void Emplacement::remplacer(std::FILE* f)
{
    Etat& e = *etat_;
    errno = 0;
    if (std::fclose(f) != 0)
        echec(Etape::ecriture, errno);
#if RESOLUTION_LINUX
    // A file renamed over another has its data written out by ext4 (and
    // btrfs) before the rename is done: for W3's 270 MB some 20 ms here, in
    // which a SIGKILL left the complete copy under its hidden name. Started
    // now, before the file has that name, the writing is on its way by the
    // rename, which has little left to do. Nothing waits for it to reach
    // the disk; a new table (no rename over a file) keeps the system's pace.
    if (e.existant)
        (void)sync_file_range(e.verrou, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    ChangementTable changement;
    if (e.sansNom) {
        // The name is made before the link: from the link to the rename the
        // process does nothing else, which leaves a SIGKILL the least time
        // to fall in between.
        const std::string lien = lienProcessus(e.verrou);
        // The name of its inode, which no other file of the directory can
        // have, but one a user happened to give: random letters then, which
        // no run removes.
        std::string nomCache = e.nomLaisse(e.inode);
        for (int essai = 0; linkat(AT_FDCWD, lien.c_str(), e.dossier, nomCache.c_str(), AT_SYMLINK_FOLLOW) != 0;
             ++essai) {
            if (errno != EEXIST || essai == essaisNoms) {
                const int erreur = errno;
                changement.aucune();
                echec(Etape::remplacement, erreur);
            }
            nomCache = e.prefixe + suffixeAleatoire();
        }
        e.provisoire.swap(nomCache);
    }
    if (renameat(e.dossier, e.provisoire.c_str(), e.dossier, e.base.c_str()) != 0) {
        const int erreur = errno;
        unlinkat(e.dossier, e.provisoire.c_str(), 0);
        e.provisoire.clear();
        changement.aucune();
        echec(Etape::remplacement, erreur);
    }
    e.provisoire.clear();
    // In place it stays, to the end of the run: an interruption from now on
    // finds the table complete, whatever the run still frees or prints.
    e.suivi = false;
    changement.enPlace();
}

std::uint64_t Emplacement::identifiantProcessus() noexcept
{
    return static_cast<std::uint64_t>(getpid());
}

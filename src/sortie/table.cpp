#include "table.h"

#include "echec.h"
#include "raisons.h"
#include "signaux.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace {

// One write a megabyte: W3's 270 MB take some 270 system calls.
constexpr std::size_t tailleTampon = 1 << 20;

std::string raison(int erreur)
{
    return erreur != 0 ? raisonSysteme(erreur) : "erreur d'\xE9" "criture";
}

// The messages name the file as the user gave it: those bytes are kept
// apart from the text (see Echec).
[[noreturn]] void echecCreation(const std::string& nom, int erreur)
{
    throw Echec("impossible de cr\xE9" "er le fichier ", nom, " : " + raison(erreur) + ".");
}

[[noreturn]] void echecEcritureDans(const std::string& nom, int erreur)
{
    if (nom == nomSortieStandard)
        throw Echec("\xE9" "criture impossible sur la sortie standard : " + raison(erreur) + ".");
    throw Echec("\xE9" "criture impossible dans le fichier ", nom, " : " + raison(erreur) + ".");
}

[[noreturn]] void echecRemplacement(const std::string& nom, int erreur)
{
    throw Echec("impossible de remplacer le fichier ", nom, " : " + raison(erreur) + ".");
}

// The table's least size on this platform: a line feed of a text stream
// is two bytes where the line end is CR LF.
std::uint64_t octetsMinimaux(TailleMinimale taille)
{
#ifdef _WIN32
    const std::uint64_t maximum = std::numeric_limits<std::uint64_t>::max();
    return taille.octets > maximum - taille.finsDeLigne ? maximum : taille.octets + taille.finsDeLigne;
#else
    return taille.octets;
#endif
}

// A table that cannot fit is refused before anything is computed, rather
// than failing once the disk is full.
void verifierPlace(const std::string& nom, std::uint64_t necessaire, std::uint64_t disponible)
{
    if (necessaire > disponible)
        throw Echec("place insuffisante pour ", nom,
                    " : au moins " + std::to_string(necessaire) + " octets n\xE9" "cessaires, " +
                        std::to_string(disponible) + " disponibles.");
}

constexpr char lettresSuffixe[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Six letters or digits for a hidden file's name, different from one call
// to the next and from one process to another; the exclusive creation, not
// these letters, makes the name the run's own.
std::string suffixeAleatoire()
{
    static std::uint64_t graine = static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() ^
        (static_cast<std::uint64_t>(
#ifdef _WIN32
             GetCurrentProcessId()
#else
             getpid()
#endif
                 )
         << 40));
    // splitmix64: successive seeds give unrelated values.
    std::uint64_t z = (graine += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    std::string s(6, ' ');
    for (char& c : s) {
        c = lettresSuffixe[z % 62];
        z /= 62;
    }
    return s;
}

// Attempts at a fresh hidden name before giving up: each one is taken only
// if another run took it first.
constexpr int essaisNoms = 100;

} // namespace

#ifndef _WIN32

// ---- POSIX ---------------------------------------------------------------------

namespace {

// Where the name leads once its symbolic links are followed; relative
// targets are relative to their link's directory, as the system reads them.
constexpr int liensMax = 40;

std::string lireLien(const std::string& nom, const std::string& chemin)
{
    std::string cible(256, '\0');
    for (;;) {
        const ssize_t n = readlink(chemin.c_str(), cible.data(), cible.size());
        if (n < 0)
            echecCreation(nom, errno);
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

} // namespace

struct TableResultat::Emplacement {
    const std::string& nom;  // as the user knows it, for the messages
    bool direct = false;     // a device or a pipe, written into directly
    int dossier = -1;        // the directory of the file replaced
    std::string base;        // the name of the file replaced in it
    bool existant = false;
    struct stat ancien {};   // the file replaced, if existant
    bool sansNom = false;    // the new file has no name (O_TMPFILE)
    std::string provisoire;  // else, its hidden name in dossier
    int verrou = -1;         // the new file, locked until it is in place
    bool suivi = false;      // the signals follow this table

    explicit Emplacement(const std::string& n) : nom(n) {}
    ~Emplacement();

    // Follows the name to the file it designates and checks that it can be
    // replaced and that taille fits; then creates the file the table is
    // written into.
    std::FILE* ouvrir(TailleMinimale taille);
    // fichier, written out, closed and put in place.
    void mettreEnPlace(std::FILE*& fichier);

private:
    void trouver();
    void verifier(TailleMinimale taille) const;
    void retirerLaisses() const;
    int creer();
    bool verrouiller(int fd);
};

void TableResultat::Emplacement::trouver()
{
    std::string chemin = nom;
    for (int liens = 0;; ++liens) {
        struct stat st {};
        if (lstat(chemin.c_str(), &st) != 0) {
            if (errno != ENOENT)
                echecCreation(nom, errno);
            break; // a new table
        }
        if (S_ISLNK(st.st_mode)) {
            // The link stays; what it leads to is the table.
            if (liens == liensMax)
                echecCreation(nom, ELOOP);
            const std::string cible = lireLien(nom, chemin);
            chemin = !cible.empty() && cible.front() == '/' ? cible : repertoireDe(chemin) + "/" + cible;
            continue;
        }
        if (S_ISDIR(st.st_mode))
            echecCreation(nom, EISDIR);
        if (!S_ISREG(st.st_mode)) {
            // Nothing to keep in a device or a pipe, and no rename could
            // put a file in its place without removing it.
            direct = true;
            return;
        }
        existant = true;
        ancien = st;
        break;
    }
    base = baseDe(chemin);
    if (base.empty())
        echecCreation(nom, EISDIR);
#ifdef O_PATH
    // A descriptor that only names the directory: one without read
    // permission serves as well.
    dossier = open(repertoireDe(chemin).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
#else
    dossier = open(repertoireDe(chemin).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
#endif
    if (dossier < 0)
        echecCreation(nom, errno);
    struct stat rep {};
    const bool decrit = fstat(dossier, &rep) == 0;
    // A directory removed while it is the working one takes no new file:
    // said as creating a named one says it (an unnamed one gets EPERM).
    if (decrit && rep.st_nlink == 0)
        echecCreation(nom, ENOENT);
    if (!existant)
        return;

    // What the table's own permissions, the file system or the directory
    // refuse would only show at the rename, after the whole computation.
    if (faccessat(dossier, base.c_str(), W_OK, AT_EACCESS) != 0)
        echecCreation(nom, errno);
    if (decrit) {
        // A file mounted over its name cannot be renamed over.
        if (rep.st_dev != ancien.st_dev)
            echecCreation(nom, EBUSY);
        // In a sticky directory (/tmp) only the file's or the directory's
        // owner may replace it.
        if ((rep.st_mode & S_ISVTX) != 0 && geteuid() != 0 && ancien.st_uid != geteuid() &&
            rep.st_uid != geteuid())
            echecCreation(nom, EPERM);
    }
}

void TableResultat::Emplacement::verifier(TailleMinimale taille) const
{
    const std::uint64_t necessaire = octetsMinimaux(taille);
    if (necessaire == 0)
        return;
    // The previous table stays until the new one is complete: the new one
    // needs its whole size besides it.
    struct statvfs fs {};
    if (fstatvfs(dossier, &fs) == 0) {
        // Root may take the blocks kept back from the other users.
        const std::uint64_t blocs = geteuid() == 0 ? fs.f_bfree : fs.f_bavail;
        const std::uint64_t taille = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
        const std::uint64_t disponible =
            blocs > std::numeric_limits<std::uint64_t>::max() / taille ? std::numeric_limits<std::uint64_t>::max()
                                                                       : blocs * taille;
        verifierPlace(nom, necessaire, disponible);
    }
    rlimit limite{};
    if (getrlimit(RLIMIT_FSIZE, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY &&
        necessaire > static_cast<std::uint64_t>(limite.rlim_cur))
        throw Echec("place insuffisante pour ", nom,
                    " : au moins " + std::to_string(necessaire) + " octets n\xE9" "cessaires, la taille d'un fichier "
                    "est limit\xE9" "e \xE0 " + std::to_string(static_cast<std::uint64_t>(limite.rlim_cur)) + " octets.");
}

// A run killed between giving its complete file a hidden name and renaming
// it (two system calls in a row) leaves that name behind. The next run of
// the same table removes such files: those whose name is the table's hidden
// one and whose lock no run holds (each run holds its file's lock from
// before it has a name until it is in place, so a file of a run under way
// is never taken).
void TableResultat::Emplacement::retirerLaisses() const
{
    const int lecture = openat(dossier, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lecture < 0)
        return; // a directory that cannot be listed: nothing is looked for
    DIR* const repertoire = fdopendir(lecture);
    if (repertoire == nullptr) {
        close(lecture);
        return;
    }
    const std::string prefixe = "." + base + ".";
    while (const dirent* entree = readdir(repertoire)) {
        const std::string_view n = entree->d_name;
        if (n.size() != prefixe.size() + 6 || n.compare(0, prefixe.size(), prefixe) != 0 ||
            n.find_first_not_of(lettresSuffixe, prefixe.size()) != std::string_view::npos)
            continue;
        const int fd = openat(dossier, entree->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat ouvert {}, nomme {};
        // Still the file opened under that name once its lock is had.
        if (fstat(fd, &ouvert) == 0 && S_ISREG(ouvert.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dossier, entree->d_name, &nomme, AT_SYMLINK_NOFOLLOW) == 0 && nomme.st_dev == ouvert.st_dev &&
            nomme.st_ino == ouvert.st_ino)
            unlinkat(dossier, entree->d_name, 0);
        close(fd);
    }
    closedir(repertoire);
}

// Takes the lock of the new file fd on a descriptor of its own, which keeps
// the file, and its lock, once the table's FILE is closed. False with errno
// set when it cannot; false with errno 0 when a run clearing what others
// left removed the file before it was locked: another name is then tried.
bool TableResultat::Emplacement::verrouiller(int fd)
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

int TableResultat::Emplacement::creer()
{
#ifdef O_TMPFILE
    // Without a name the file vanishes with the process, however it ends.
    // It gets one at the end through its link in /proc/self/fd, which must
    // lead to it: where it does not (no /proc), a hidden name from the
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
                changement.provisoire(dossier, "");
                return fd;
            }
            const int erreur = errno;
            close(fd);
            if (sansNom)
                echecCreation(nom, erreur);
        } else if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            // Anything but a file system, or a kernel, without unnamed files.
            echecCreation(nom, errno);
        }
    }
#endif
    for (int essai = 0;; ++essai) {
        const std::string nomCache = "." + base + "." + suffixeAleatoire();
        ChangementTable changement;
        // The permissions a new table gets (0666 less the umask), not
        // mkstemp's 0600.
        const int fd = openat(dossier, nomCache.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            if (verrouiller(fd)) {
                provisoire = nomCache;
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
            echecCreation(nom, errno);
    }
}

std::FILE* TableResultat::Emplacement::ouvrir(TailleMinimale taille)
{
    trouver();
    if (direct) {
        errno = 0;
        std::FILE* f = std::fopen(nom.c_str(), "w");
        if (f == nullptr)
            echecCreation(nom, errno);
        ChangementTable changement;
        changement.directe();
        return f;
    }
    verifier(taille);
    retirerLaisses();
    const int fd = creer();
    // A replaced table keeps the permissions it had.
    if (existant)
        (void)fchmod(fd, ancien.st_mode & 0777);
    errno = 0;
    std::FILE* f = fdopen(fd, "w");
    if (f == nullptr) {
        const int erreur = errno;
        close(fd);
        echecCreation(nom, erreur);
    }
    return f;
}

void TableResultat::Emplacement::mettreEnPlace(std::FILE*& fichier)
{
    std::FILE* f = fichier;
    fichier = nullptr;
    errno = 0;
    if (std::fclose(f) != 0)
        echecEcritureDans(nom, errno);
    ChangementTable changement;
    if (direct) {
        changement.enPlace();
        return;
    }
    if (sansNom) {
        // The name is made before the link: from the link to the rename the
        // process does nothing else, which leaves a SIGKILL the least time
        // to fall in between.
        const std::string lien = lienProcessus(verrou);
        std::string nomCache = "." + base + "." + suffixeAleatoire();
        for (int essai = 0; linkat(AT_FDCWD, lien.c_str(), dossier, nomCache.c_str(), AT_SYMLINK_FOLLOW) != 0;
             ++essai) {
            if (errno != EEXIST || essai == essaisNoms) {
                const int erreur = errno;
                changement.aucune();
                echecRemplacement(nom, erreur);
            }
            nomCache = "." + base + "." + suffixeAleatoire();
        }
        provisoire.swap(nomCache);
    }
    if (renameat(dossier, provisoire.c_str(), dossier, base.c_str()) != 0) {
        const int erreur = errno;
        unlinkat(dossier, provisoire.c_str(), 0);
        provisoire.clear();
        changement.aucune();
        echecRemplacement(nom, erreur);
    }
    provisoire.clear();
    changement.enPlace();
}

TableResultat::Emplacement::~Emplacement()
{
    if (!provisoire.empty()) {
        ChangementTable changement;
        unlinkat(dossier, provisoire.c_str(), 0);
        changement.aucune();
    } else if (suivi && !direct) {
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

#else

// ---- Windows -------------------------------------------------------------------

namespace {

// The C library's reason for a system error.
int erreurDe(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_CURRENT_DIRECTORY:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
        return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_NOT_SAME_DEVICE:
        return EXDEV;
    default:
        return EINVAL;
    }
}

std::wstring versLarge(const std::string& texte)
{
    if (texte.empty())
        return {};
    const int n = MultiByteToWideChar(CP_ACP, 0, texte.data(), static_cast<int>(texte.size()), nullptr, 0);
    std::wstring large(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_ACP, 0, texte.data(), static_cast<int>(texte.size()), large.data(), n);
    return large;
}

std::size_t derniereBarre(const std::wstring& chemin)
{
    return chemin.find_last_of(L"\\/");
}

bool marquerASupprimer(HANDLE h, bool supprimer)
{
    FILE_DISPOSITION_INFO info{};
    info.DeleteFile = supprimer ? TRUE : FALSE;
    return SetFileInformationByHandle(h, FileDispositionInfo, &info, sizeof info) != 0;
}

} // namespace

struct TableResultat::Emplacement {
    const std::string& nom;
    bool direct = false;
    std::wstring destination;  // the file replaced, its links followed
    std::wstring provisoire;   // the new file, until it is put in place
    HANDLE poignee = INVALID_HANDLE_VALUE;
    bool supprimeALaFermeture = false;

    explicit Emplacement(const std::string& n) : nom(n) {}
    ~Emplacement();

    std::FILE* ouvrir(TailleMinimale taille);
    void mettreEnPlace(std::FILE*& fichier);

private:
    void trouver();
};

void TableResultat::Emplacement::trouver()
{
    destination = versLarge(nom);
    // Opened without any access right, only to learn what the name is.
    const HANDLE h = CreateFileW(destination.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_NOT_FOUND)
            echecCreation(nom, erreurDe(code));
        return; // a new table
    }
    if (GetFileType(h) != FILE_TYPE_DISK) {
        CloseHandle(h); // NUL, CON, a pipe
        direct = true;
        return;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool decrit = GetFileInformationByHandle(h, &info) != 0;
    // A directory, or a read-only table: what the C library would have
    // said on opening it.
    if (decrit && (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
        CloseHandle(h);
        echecCreation(nom, EACCES);
    }
    // The file itself, behind any symbolic link: the link stays.
    std::wstring final(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
    if (n >= final.size()) {
        final.resize(n + 1);
        n = GetFinalPathNameByHandleW(h, final.data(), static_cast<DWORD>(final.size()), FILE_NAME_NORMALIZED);
    }
    CloseHandle(h);
    if (n > 0 && n < final.size())
        destination.assign(final.data(), n);
}

std::FILE* TableResultat::Emplacement::ouvrir(TailleMinimale taille)
{
    trouver();
    if (direct) {
        errno = 0;
        std::FILE* f = std::fopen(nom.c_str(), "w");
        if (f == nullptr)
            echecCreation(nom, errno);
        ChangementTable changement;
        changement.directe();
        return f;
    }
    const std::size_t barre = derniereBarre(destination);
    const std::wstring repertoire = barre == std::wstring::npos ? L"." : destination.substr(0, barre + 1);
    const std::wstring base = barre == std::wstring::npos ? destination : destination.substr(barre + 1);

    const std::uint64_t necessaire = octetsMinimaux(taille);
    ULARGE_INTEGER libre{};
    if (necessaire != 0 && GetDiskFreeSpaceExW(repertoire.c_str(), &libre, nullptr, nullptr))
        verifierPlace(nom, necessaire, libre.QuadPart);

    for (int essai = 0;; ++essai) {
        const std::wstring nomCache = (barre == std::wstring::npos ? L"" : repertoire) + L"." + base + L"." +
                                      versLarge(suffixeAleatoire());
        ChangementTable changement;
        poignee = CreateFileW(nomCache.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                              CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (poignee != INVALID_HANDLE_VALUE) {
            provisoire = nomCache;
            // Removed by the system when its handle closes, or when the
            // process ends however it ends, until it is put in place.
            supprimeALaFermeture = marquerASupprimer(poignee, true);
            changement.provisoire();
            break;
        }
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_EXISTS || essai == essaisNoms)
            echecCreation(nom, erreurDe(code));
    }
    // Text mode: the C library writes the line ends as CR LF.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(poignee), _O_WRONLY | _O_TEXT);
    std::FILE* f = fd >= 0 ? _fdopen(fd, "w") : nullptr;
    if (f == nullptr) {
        const int erreur = errno;
        if (fd >= 0)
            _close(fd);
        else
            CloseHandle(poignee);
        poignee = INVALID_HANDLE_VALUE;
        echecCreation(nom, erreur);
    }
    return f;
}

void TableResultat::Emplacement::mettreEnPlace(std::FILE*& fichier)
{
    std::FILE* f = fichier;
    fichier = nullptr;
    if (direct) {
        errno = 0;
        if (std::fclose(f) != 0)
            echecEcritureDans(nom, errno);
        ChangementTable changement;
        changement.enPlace();
        return;
    }
    // Kept when its handle closes, from now on.
    if (supprimeALaFermeture && !marquerASupprimer(poignee, false)) {
        const DWORD code = GetLastError();
        std::fclose(f);
        poignee = INVALID_HANDLE_VALUE;
        echecEcritureDans(nom, erreurDe(code));
    }
    supprimeALaFermeture = false;
    poignee = INVALID_HANDLE_VALUE;
    errno = 0;
    if (std::fclose(f) != 0)
        echecEcritureDans(nom, errno);

    ChangementTable changement;
    if (!MoveFileExW(provisoire.c_str(), destination.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const DWORD code = GetLastError();
        DeleteFileW(provisoire.c_str());
        provisoire.clear();
        changement.aucune();
        echecRemplacement(nom, erreurDe(code));
    }
    provisoire.clear();
    changement.enPlace();
}

TableResultat::Emplacement::~Emplacement()
{
    if (provisoire.empty())
        return;
    ChangementTable changement;
    // Closed with its FILE by the table; marked, the system removed it then.
    if (!supprimeALaFermeture)
        DeleteFileW(provisoire.c_str());
    changement.aucune();
}

#endif

// ---- The table -------------------------------------------------------------------

TableResultat::TableResultat(std::string nom, TailleMinimale taille)
    : nom_(std::move(nom)), tampon_(tailleTampon)
{
    if (nom_ == nomSortieStandard) {
        // Written into as it comes, as a pipe is, whatever it is.
        fichier_ = stdout;
        ChangementTable changement;
        changement.directe();
        return;
    }
    emplacement_ = std::make_unique<Emplacement>(nom_);
    fichier_ = emplacement_->ouvrir(taille);
}

TableResultat::~TableResultat()
{
    // The file first, then what the emplacement removes.
    if (fichier_ != nullptr && fichier_ != stdout)
        std::fclose(fichier_);
}

void TableResultat::ecrireTexte(std::string_view texte)
{
    // A large text goes to the file as it is, without a copy into the buffer.
    if (texte.size() >= tampon_.size() / 4) {
        vider();
        errno = 0;
        if (std::fwrite(texte.data(), 1, texte.size(), fichier_) != texte.size())
            echecEcriture();
        return;
    }
    if (tampon_.size() - rempli_ < texte.size())
        vider();
    std::memcpy(tampon_.data() + rempli_, texte.data(), texte.size());
    rempli_ += texte.size();
}

void TableResultat::vider()
{
    errno = 0;
    if (rempli_ != 0 && std::fwrite(tampon_.data(), 1, rempli_, fichier_) != rempli_)
        echecEcriture();
    rempli_ = 0;
}

void TableResultat::echecEcriture()
{
    const int erreur = errno;
    if (fichier_ != stdout)
        std::fclose(fichier_);
    fichier_ = nullptr;
    echecEcritureDans(nom_, erreur);
}

void TableResultat::terminer()
{
    vider();
    errno = 0;
    if (std::fflush(fichier_) != 0)
        echecEcriture();
    if (surSortieStandard()) {
        // A write that failed unseen until now shows in the stream's error.
        errno = 0;
        if (std::ferror(fichier_) != 0)
            echecEcriture();
        fichier_ = nullptr;
        ChangementTable changement;
        changement.enPlace();
        return;
    }
    emplacement_->mettreEnPlace(fichier_);
}

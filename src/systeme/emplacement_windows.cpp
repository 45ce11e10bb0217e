// The placement of a table on Windows: the name followed to its file
// (GetFinalPathNameByHandleW), the new file a hidden one of that file's
// directory, marked for deletion until it is complete, written as a text
// stream (CR LF line ends), put in place by MoveFileExW.

#include "emplacement.h"

#include "signaux.h"

#include <algorithm>
#include <cerrno>
#include <limits>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

using Etape = EchecEmplacement::Etape;

[[noreturn]] void echec(Etape etape, int erreur)
{
    throw EchecEmplacement{etape, erreur};
}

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

bool marquerASupprimer(HANDLE h, bool supprimer)
{
    FILE_DISPOSITION_INFO info{};
    info.DeleteFile = supprimer ? TRUE : FALSE;
    return SetFileInformationByHandle(h, FileDispositionInfo, &info, sizeof info) != 0;
}

} // namespace

struct Emplacement::Etat {
    std::wstring destination; // the file replaced, its links followed
    std::wstring repertoire;  // its directory
    std::wstring prefixe;     // the hidden names' beginning, its directory included
    std::wstring provisoire;  // the new file, until it is put in place
    HANDLE poignee = INVALID_HANDLE_VALUE;
    bool supprimeALaFermeture = false;

    ~Etat();

    // Follows nom to the file it designates; true for a device, a console
    // or a pipe, written into directly.
    bool trouver(const std::string& nom);
};

bool Emplacement::Etat::trouver(const std::string& nom)
{
    destination = versLarge(nom);
    // Opened without any access right, only to learn what the name is.
    const HANDLE h = CreateFileW(destination.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                 nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_NOT_FOUND)
            echec(Etape::creation, erreurDe(code));
    } else {
        if (GetFileType(h) != FILE_TYPE_DISK) {
            CloseHandle(h); // NUL, CON, a pipe
            return true;
        }
        BY_HANDLE_FILE_INFORMATION info{};
        const bool decrit = GetFileInformationByHandle(h, &info) != 0;
        // A directory, or a read-only table: what the C library would have
        // said on opening it.
        if (decrit && (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0) {
            CloseHandle(h);
            echec(Etape::creation, EACCES);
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
    const std::size_t barre = destination.find_last_of(L"\\/");
    repertoire = barre == std::wstring::npos ? L"." : destination.substr(0, barre + 1);
    const std::wstring base = barre == std::wstring::npos ? destination : destination.substr(barre + 1);
    // A name ending in a separator names a directory; one that exists was
    // refused above: this one does not.
    if (base.empty())
        echec(Etape::creation, ENOENT);
    // The hidden names are "." + the table's name + "." + marqueCache + six
    // letters (see emplacement.h). A name as long as a volume takes (255
    // UTF-16 units on NTFS, FAT32 and exFAT) leaves no room for the rest:
    // its beginning is taken then, never half of a pair of UTF-16
    // surrogates, so that the hidden name still begins as the table's. The
    // room left is the same as on POSIX systems.
    constexpr std::size_t longueurMax = 255;
    constexpr std::size_t reste = 2 + marqueCache.size() + longueurPartieMax;
    std::size_t garde = std::min(base.size(), longueurMax - reste);
    if (garde > 0 && garde < base.size() && base[garde] >= 0xDC00 && base[garde] <= 0xDFFF)
        --garde;
    prefixe = (barre == std::wstring::npos ? L"" : repertoire) + L"." + base.substr(0, garde) + L"." +
              versLarge(std::string(marqueCache));
    return false;
}

Emplacement::Etat::~Etat()
{
    if (provisoire.empty())
        return;
    ChangementTable changement;
    // Closed with its FILE by the table; marked, the system removed it then.
    if (!supprimeALaFermeture)
        DeleteFileW(provisoire.c_str());
    changement.aucune();
}

// ---- Emplacement -------------------------------------------------------------

Emplacement::Emplacement(const std::string& nom) : nom_(nom), etat_(std::make_unique<Etat>())
{
    direct_ = etat_->trouver(nom_);
}

Emplacement::~Emplacement() = default;

bool Emplacement::nommeSortieStandard(const std::string&)
{
    // No name of Windows designates a descriptor of the process.
    return false;
}

std::optional<std::uint64_t> Emplacement::placeLibre() const
{
    ULARGE_INTEGER libre{};
    if (!GetDiskFreeSpaceExW(etat_->repertoire.c_str(), &libre, nullptr, nullptr))
        return std::nullopt;
    return libre.QuadPart;
}

std::optional<std::uint64_t> Emplacement::tailleMaximale()
{
    // No limit on the size of a file.
    return std::nullopt;
}

std::uint64_t Emplacement::tailleEcrite(std::uint64_t octets, std::uint64_t finsDeLigne) noexcept
{
    // A line feed of a text stream is written CR LF.
    const std::uint64_t maximum = std::numeric_limits<std::uint64_t>::max();
    return octets > maximum - finsDeLigne ? maximum : octets + finsDeLigne;
}

std::FILE* Emplacement::ouvrirDirect()
{
    errno = 0;
    std::FILE* f = std::fopen(nom_.c_str(), "w");
    if (f == nullptr)
        echec(Etape::creation, errno);
    return f;
}

std::FILE* Emplacement::creer()
{
    Etat& e = *etat_;
    for (int essai = 0;; ++essai) {
        const std::wstring nomCache = e.prefixe + versLarge(suffixeAleatoire());
        ChangementTable changement;
        e.poignee = CreateFileW(nomCache.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (e.poignee != INVALID_HANDLE_VALUE) {
            e.provisoire = nomCache;
            // Removed by the system when its handle closes, or when the
            // process ends however it ends, until it is put in place: no
            // name for an interruption to remove.
            e.supprimeALaFermeture = marquerASupprimer(e.poignee, true);
            changement.provisoire();
            break;
        }
        const DWORD code = GetLastError();
        if (code != ERROR_FILE_EXISTS || essai == essaisNoms)
            echec(Etape::creation, erreurDe(code));
    }
    // Text mode: the C library writes the line ends as CR LF.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(e.poignee), _O_WRONLY | _O_TEXT);
    std::FILE* f = fd >= 0 ? _fdopen(fd, "w") : nullptr;
    if (f == nullptr) {
        const int erreur = errno;
        if (fd >= 0)
            _close(fd);
        else
            CloseHandle(e.poignee);
        e.poignee = INVALID_HANDLE_VALUE;
        echec(Etape::creation, erreur);
    }
    return f;
}

void Emplacement::remplacer(std::FILE* f)
{
    Etat& e = *etat_;
    // Kept when its handle closes, from now on.
    if (e.supprimeALaFermeture && !marquerASupprimer(e.poignee, false)) {
        const DWORD code = GetLastError();
        std::fclose(f);
        e.poignee = INVALID_HANDLE_VALUE;
        echec(Etape::ecriture, erreurDe(code));
    }
    e.supprimeALaFermeture = false;
    e.poignee = INVALID_HANDLE_VALUE;
    errno = 0;
    if (std::fclose(f) != 0)
        echec(Etape::ecriture, errno);

    ChangementTable changement;
    if (!MoveFileExW(e.provisoire.c_str(), e.destination.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const DWORD code = GetLastError();
        DeleteFileW(e.provisoire.c_str());
        e.provisoire.clear();
        changement.aucune();
        echec(Etape::remplacement, erreurDe(code));
    }
    e.provisoire.clear();
    changement.enPlace();
}

std::uint64_t Emplacement::identifiantProcessus() noexcept
{
    return static_cast<std::uint64_t>(GetCurrentProcessId());
}

#include "raisons.h"

#include <cerrno>
#include <cstring>

namespace {

struct Raison {
    int erreur;
    const char* texte;
};

// The errors of creating, writing and closing a file, and of writing on a
// console; a message in French must not carry an English reason. Some of
// them are not defined by every C library (no EDQUOT on Windows).
constexpr Raison raisons[] = {
    {ENOSPC, "plus de place sur le disque"},
#ifdef EDQUOT
    {EDQUOT, "quota de disque d\xE9pass\xE9"},
#endif
    {EFBIG, "fichier trop grand"},
    {EACCES, "permission refus\xE9" "e"},
    {EPERM, "op\xE9ration non permise"},
    {EROFS, "syst\xE8me de fichiers en lecture seule"},
    {ENOENT, "aucun fichier ou dossier de ce nom"},
    {EISDIR, "c'est un dossier"},
    {ENOTDIR, "un \xE9l\xE9ment du chemin n'est pas un dossier"},
    {EMLINK, "trop de liens"},
#ifdef ELOOP
    {ELOOP, "trop de niveaux de liens symboliques"},
#endif
    {ENAMETOOLONG, "nom de fichier trop long"},
    {EBADF, "descripteur non ouvert en \xE9" "criture"},
    {EMFILE, "trop de fichiers ouverts"},
    {ENFILE, "trop de fichiers ouverts dans le syst\xE8me"},
#ifdef ETXTBSY
    {ETXTBSY, "fichier occup\xE9"},
#endif
    {ENOMEM, "m\xE9moire insuffisante"},
    {EPIPE, "tube ferm\xE9 par son lecteur"},
    {EIO, "erreur d'entr\xE9" "e-sortie"},
};

} // namespace

std::string raisonSysteme(int erreur)
{
    for (const Raison& r : raisons) {
        if (r.erreur == erreur)
            return r.texte;
    }
    // strerror follows LC_MESSAGES, which the program never sets: the text
    // is the C locale's, plain ASCII.
    return std::strerror(erreur);
}

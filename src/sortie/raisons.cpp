#include "raisons.h"

#include "textes_commun.h"

#include <cerrno>
#include <cstring>

namespace {

struct Raison {
    int erreur;
    std::string_view texte;
};

// The errors of creating, writing and closing a file, of opening and
// reading one, and of writing on a console; a message in French must not carry an English reason. Some of
// them are not defined by every C library (no EDQUOT on Windows).
constexpr Raison raisons[] = {
    {ENOSPC, texte::raison::plusDePlace},
#ifdef EDQUOT
    {EDQUOT, texte::raison::quotaDepasse},
#endif
    {EFBIG, texte::raison::fichierTropGrand},
    {EACCES, texte::raison::permissionRefusee},
    {EPERM, texte::raison::operationNonPermise},
    {EROFS, texte::raison::lectureSeule},
    {ENOENT, texte::raison::aucunFichier},
    {EISDIR, texte::raison::estUnDossier},
    {ENOTDIR, texte::raison::cheminSansDossier},
    {EMLINK, texte::raison::tropDeLiens},
#ifdef ELOOP
    {ELOOP, texte::raison::tropDeNiveauxDeLiens},
#endif
    {ENAMETOOLONG, texte::raison::nomTropLong},
    {EBADF, texte::raison::descripteurNonOuvert},
    {EMFILE, texte::raison::tropDeFichiers},
    {ENFILE, texte::raison::tropDeFichiersSysteme},
#ifdef ETXTBSY
    {ETXTBSY, texte::raison::fichierOccupe},
#endif
    {ENOMEM, texte::raison::memoire},
    {EPIPE, texte::raison::tubeFerme},
    {EIO, texte::raison::entreeSortie},
};

} // namespace

std::string raisonSysteme(int erreur)
{
    for (const Raison& r : raisons) {
        if (r.erreur == erreur)
            return std::string(r.texte);
    }
    // strerror follows LC_MESSAGES, which the program never sets: the text
    // is the C locale's, plain ASCII.
    return std::strerror(erreur);
}

// The reasons of system errors in the messages: French for the errors of a
// table file, the C library's text for the others.

#include "raisons.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

TEST(Raisons, EnFrancais)
{
    const struct {
        int erreur;
        const char* texte;
    } cas[] = {
        {ENOSPC, "plus de place sur le disque"},
        {EFBIG, "fichier trop grand"},
        {EACCES, "permission refus\xE9" "e"},
        {EPERM, "op\xE9ration non permise"},
        {EROFS, "syst\xE8me de fichiers en lecture seule"},
        {ENOENT, "aucun fichier ou dossier de ce nom"},
        {EISDIR, "c'est un dossier"},
        {EMLINK, "trop de liens"},
        {EPIPE, "tube ferm\xE9 par son lecteur"},
        {EIO, "erreur d'entr\xE9" "e-sortie"},
        {EBADF, "descripteur non ouvert en \xE9" "criture"},
#ifdef EDQUOT
        {EDQUOT, "quota de disque d\xE9pass\xE9"},
#endif
#ifdef ELOOP
        {ELOOP, "trop de niveaux de liens symboliques"},
#endif
    };
    for (const auto& c : cas)
        EXPECT_EQ(raisonSysteme(c.erreur), c.texte) << c.erreur;
}

// Any other error keeps the C library's text, rather than a guess.
TEST(Raisons, AutresSelonLaBibliothequeC)
{
    for (const int erreur : {EDOM, EINVAL, ECHILD, 99999})
        EXPECT_EQ(raisonSysteme(erreur), std::string(std::strerror(erreur))) << erreur;
}

} // namespace

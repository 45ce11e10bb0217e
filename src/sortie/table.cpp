#include "table.h"

#include "emplacement.h"
#include "echec.h"
#include "raisons.h"
#include "signaux.h"
#include "remplir.h"
#include "textes_commun.h"

#include <cerrno>
#include <cstring>

namespace {

// One write a megabyte: W3's 270 MB take some 270 system calls.
constexpr std::size_t tailleTampon = 1 << 20;

std::string raison(int erreur)
{
    return erreur != 0 ? raisonSysteme(erreur) : std::string(texte::erreurEcriture);
}

// The messages name the file as the user gave it: those bytes are kept
// apart from the text (see Echec).
[[noreturn]] void echecCreation(const std::string& nom, int erreur)
{
    throw echecNomme(texte::creationImpossible, nom, {raison(erreur)});
}

[[noreturn]] void echecEcritureDans(const std::string& nom, int erreur)
{
    throw echecNomme(texte::ecritureImpossibleDans, nom, {raison(erreur)});
}

[[noreturn]] void echecEcritureSortie(int erreur)
{
    throw Echec(texte::remplir(texte::ecritureImpossibleSortie, {raison(erreur)}));
}

[[noreturn]] void echecRemplacement(const std::string& nom, int erreur)
{
    throw echecNomme(texte::remplacementImpossible, nom, {raison(erreur)});
}

// The message of a step of the placement that failed.
[[noreturn]] void echecEmplacement(const std::string& nom, const EchecEmplacement& e)
{
    switch (e.etape) {
    case EchecEmplacement::Etape::creation:
        echecCreation(nom, e.erreur);
    case EchecEmplacement::Etape::ecriture:
        echecEcritureDans(nom, e.erreur);
    case EchecEmplacement::Etape::remplacement:
        break;
    }
    echecRemplacement(nom, e.erreur);
}

// A table that cannot fit is refused before anything is computed, rather
// than failing once the disk is full. The previous table stays until the
// new one is complete: the new one needs its whole size besides it.
void verifierPlace(const std::string& nom, const Emplacement& emplacement, TailleMinimale taille)
{
    const std::uint64_t necessaire = Emplacement::tailleEcrite(taille.octets, taille.finsDeLigne);
    if (necessaire == 0)
        return;
    if (const auto disponible = emplacement.placeLibre(); disponible && necessaire > *disponible)
        throw echecNomme(texte::placeInsuffisante, nom, {std::to_string(necessaire), std::to_string(*disponible)});
    if (const auto limite = Emplacement::tailleMaximale(); limite && necessaire > *limite)
        throw echecNomme(texte::tailleLimitee, nom, {std::to_string(necessaire), std::to_string(*limite)});
}

} // namespace

// ---- The table -------------------------------------------------------------------

bool versSortieStandard(std::string_view nom)
{
    return nom == nomSortieStandard || Emplacement::nommeSortieStandard(std::string(nom));
}

TableResultat::TableResultat(std::string nom, TailleMinimale taille)
    : nom_(std::move(nom)), tampon_(tailleTampon)
{
    if (versSortieStandard(nom_)) {
        // Written into as it comes, as a pipe is, whatever it is.
        fichier_ = stdout;
        ChangementTable changement;
        changement.directe();
        return;
    }
    try {
        emplacement_ = std::make_unique<Emplacement>(nom_);
        if (!emplacement_->direct())
            verifierPlace(nom_, *emplacement_, taille);
        fichier_ = emplacement_->ouvrir();
    } catch (const EchecEmplacement& e) {
        echecEmplacement(nom_, e);
    }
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
    if (surSortieStandard())
        echecEcritureSortie(erreur);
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
    try {
        emplacement_->mettreEnPlace(fichier_);
    } catch (const EchecEmplacement& e) {
        echecEmplacement(nom_, e);
    }
}

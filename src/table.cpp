#include "table.h"

#include "echec.h"
#include "raisons.h"

#include <cerrno>
#include <cstring>

namespace {

// One write a megabyte: W3's 270 MB take some 270 system calls.
constexpr std::size_t tailleTampon = 1 << 20;

std::string raison(int erreur)
{
    return erreur != 0 ? raisonSysteme(erreur) : "erreur d'\xE9" "criture";
}

} // namespace

TableResultat::TableResultat(std::string nom) : nom_(std::move(nom)), tampon_(tailleTampon)
{
    errno = 0;
    // Text mode: where the platform's line end is CR LF, the C library
    // writes it.
    fichier_ = std::fopen(nom_.c_str(), "w");
    if (fichier_ == nullptr)
        throw Echec("impossible de cr\xE9" "er le fichier " + nom_ + " : " + raison(errno) + ".");
}

TableResultat::~TableResultat()
{
    if (fichier_ != nullptr)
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
    std::fclose(fichier_);
    fichier_ = nullptr;
    throw Echec("\xE9" "criture impossible dans le fichier " + nom_ + " : " + raison(erreur) + ".");
}

void TableResultat::terminer()
{
    vider();
    errno = 0;
    if (std::fflush(fichier_) != 0)
        echecEcriture();
    std::FILE* f = fichier_;
    fichier_ = nullptr;
    errno = 0;
    if (std::fclose(f) != 0)
        throw Echec("\xE9" "criture impossible dans le fichier " + nom_ + " : " + raison(errno) + ".");
}

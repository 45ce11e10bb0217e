/*
 * Formats each node of an axis once into fixed-width slots, so that ecrire copies a text instead
 * of converting the number again.
 */
#include "enregistrement.h"

#include "precision.h"

#include <string_view>

TextesGrille::TextesGrille(std::size_t nombre, double pas, std::size_t limite, int chiffres)
    : TextesGrille(Axe{pas, 0, nombre, false, pas}, limite, chiffres)
{
}

TextesGrille::TextesGrille(const Axe& axe, std::size_t limite, int chiffres)
    : nombre_(axe.points), axe_(axe), chiffres_(chiffres), largeur_(tailleMaxReelChiffres(chiffres))
{
    const std::size_t nombre = nombre_;
    // Both vectors stay empty here, and ecrire takes an empty longueurs_ as the sign to format on
    // demand.
    if (nombre > limite)
        return;
    caracteres_.resize(nombre * largeur_);
    longueurs_.resize(nombre);
    for (std::size_t i = 0; i < nombre; ++i) {
        char* debut = caracteres_.data() + i * largeur_;
        longueurs_[i] = static_cast<unsigned char>(formaterReel(debut, coordonnee(i), chiffres) - debut);
    }
}

double TextesGrille::coordonnee(std::size_t indice) const
{
    return axe_.point(indice);
}

char* TextesGrille::ecrireLarge(char* p, std::size_t indice) const
{
    std::memcpy(p, caracteres_.data() + indice * largeur_, largeur_);
    return p + longueurs_[indice];
}

std::size_t TextesGrille::premiereConfondue() const
{
    char avant[tailleMaxReelChiffres(chiffresMax)], texte[tailleMaxReelChiffres(chiffresMax)];
    std::string_view precedent;
    for (std::size_t i = 0; i < nombre_; ++i) {
        // The buffers alternate, even nodes in texte and odd ones in avant, because precedent
        // still points into the other one. At six digits, neighbours 1.000001 and 1.000002 both
        // give "1", and the second's index is returned.
        char* const tampon = i % 2 == 0 ? texte : avant;
        const std::string_view courant(tampon, static_cast<std::size_t>(ecrire(tampon, i) - tampon));
        if (i > 0 && courant == precedent)
            return i;
        precedent = courant;
    }
    return nombre_;
}

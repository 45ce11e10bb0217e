#include "enregistrement.h"

#include "precision.h"

TextesGrille::TextesGrille(std::size_t nombre, double pas, std::size_t limite) : pas_(pas)
{
    if (nombre > limite)
        return;
    caracteres_.resize(nombre * tailleMaxReel);
    longueurs_.resize(nombre);
    for (std::size_t i = 0; i < nombre; ++i) {
        char* debut = caracteres_.data() + i * tailleMaxReel;
        longueurs_[i] = static_cast<unsigned char>(formaterReel(debut, coordonnee(i)) - debut);
    }
}

double TextesGrille::coordonnee(std::size_t indice) const
{
    return pointGrille(indice, pas_);
}

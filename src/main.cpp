// The console dialogue: banner, menu, the reads of the choice and the two
// steps, then one of the two methods.

#include "console.h"
#include "echec.h"
#include "precision.h"
#include "rapide.h"
#include "resolution.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// The resolution_reference program runs the straightforward evaluation, the
// yardstick of the benchmarks; resolution runs the fast paths.
#if defined(RESOLUTION_REFERENCE)
void analytique(double pasX, double pasT, int dim) { startAnalytiqueReference(pasX, pasT, dim); }
void numerique(double pasX, double pasT, double T, double L) { startNumeriqueReference(pasX, pasT, T, L); }
#else
void analytique(double pasX, double pasT, int dim) { startAnalytique(pasX, pasT, dim); }
void numerique(double pasX, double pasT, double T, double L) { startNumerique(pasX, pasT, T, L); }
#endif

void banniere()
{
    afficher(texte::etoiles);
    afficher(texte::titre);
    afficher(texte::etoilesSuivies);
    std::string auteurs(texte::enteteAuteurs);
    for (std::size_t i = 0; i < std::size(texte::auteurs); ++i) {
        if (i != 0)
            auteurs += texte::separateurAuteurs;
        auteurs += texte::auteurs[i];
    }
    afficher(auteurs);
    afficher(texte::soulignement);
    afficher(texte::sujet);
    afficher(texte::probleme);
    afficher(texte::soulignement);
    afficher(texte::questionMethode);
    afficher(texte::menuAnalytique);
    afficher(texte::menuNumerique);
}

void dialogue(std::istream& entree)
{
    banniere();
    const int choix = lireEntier(entree, "le choix de la m\xE9thode");
    afficher(texte::demandePasT);
    const double pasT = lireReel(entree, "le pas de temps");
    afficher(texte::demandePasX);
    const double pasX = lireReel(entree, "le pas d'espace");

    if (choix == 1) {
        afficher(texte::enteteAnalytique);
        afficher(texte::demandeDimension);
        const int dim = lireEntier(entree, "la dimension");
        analytique(pasX, pasT, dim);
    } else if (choix == 2) {
        const double L = 1;
        afficher(texte::demandeT);
        const double T = lireReel(entree, "T");
        afficher(texte::enteteNumerique);
        numerique(pasX, pasT, T, L);
    } else {
        afficher(texte::choixIncorrect);
    }
}

} // namespace

int main()
{
    initialiserUniteFlottante();
    try {
        dialogue(std::cin);
    } catch (const Echec& e) {
        std::cerr << "Erreur : " << e.what() << std::endl;
        return 1;
    }
    return 0;
}

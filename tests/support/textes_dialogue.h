// The texts of the dialogue as standard output stores them: Latin-1, each
// message followed by a line feed, which a text stream stores as the
// platform's line end. Written out here, apart from the program's own, as
// what its runs are compared with.
#pragma once

#include "support/fichiers.h"

#include <string>
#include <string_view>

namespace attendu {

// Up to the menu.
inline const std::string banniere = enModeTexte(
    "  ******************************************************************\n"
    "* Resolution d'un probleme aux limites pour une equation parabolique *\n"
    "  ******************************************************************\n\n"
    "\t \t \t Auteurs :\n\n"
    "\t VERNOUX Pauline\n \t \t - \n"
    "\t BOUTEILLER GRAND Odile\n \t \t - \n"
    "\t TRICHET Helene\n \t \t - \n"
    "\t DELPECH Yannick\n"
    "____________________________________________________________________\n\n\n"
    "\t Sujet 2 : \n\n"
    "\t\t Ut = Uxx + Ux \n \t \t U(x,0)=exp(-0.5x)*x*(x-1) \n \t \t U(0,t)=0 ; U(1,t)=1 \n\n\n"
    "____________________________________________________________________\n\n\n");

inline const std::string menu = enModeTexte(
    "Quelle m\xE9thode de r\xE9solution d\xE9sirez-vous utiliser ?\n"
    "1 - Resolution analytique\n"
    "2 - Resolution num\xE9rique\n");
inline const std::string questionPasT = enModeTexte("Veuillez donner une valeur de pas pour l'espace temps \n");
inline const std::string questionPasX = enModeTexte("Veuillez donner une valeur de pas pour la dimension spaciale \n");

inline const std::string enteteAnalytique = enModeTexte("\t Resolution analytique \n\n");
inline const std::string questionDimension = enModeTexte("Quelle dimension desirez-vous ? (50 conseill\xE9) \n\n");

inline const std::string questionT = enModeTexte("Donnez une valeur pour T \n");
inline const std::string enteteNumerique = enModeTexte("\t Resolution num\xE9rique\n");

inline std::string confirmation(std::string_view nom)
{
    return enModeTexte("Resultat cree dans le fichier " + std::string(nom) + "\n");
}

} // namespace attendu

// The texts of the dialogue, Latin-1 (é is the single byte 0xE9), as they
// are written: each is one line of the console, followed by a line feed and
// a flush (see afficher).
#pragma once

#include <string_view>

namespace texte {

inline constexpr std::string_view etoiles =
    "  ******************************************************************";
inline constexpr std::string_view titre =
    "* Resolution d'un probleme aux limites pour une equation parabolique *";
inline constexpr std::string_view etoilesSuivies =
    "  ******************************************************************\n";
inline constexpr std::string_view separateurAuteurs = "\n \t \t - \n";
inline constexpr std::string_view auteurs[] = {
    "\t VERNOUX Pauline", "\t BOUTEILLER GRAND Odile", "\t TRICHET Helene", "\t DELPECH Yannick"};
inline constexpr std::string_view enteteAuteurs = "\t \t \t Auteurs :\n\n";
inline constexpr std::string_view soulignement =
    "____________________________________________________________________\n\n";
inline constexpr std::string_view sujet = "\t Sujet 2 : \n";
inline constexpr std::string_view probleme =
    "\t\t Ut = Uxx + Ux \n \t \t U(x,0)=exp(-0.5x)*x*(x-1) \n \t \t U(0,t)=0 ; U(1,t)=1 \n\n";
inline constexpr std::string_view questionMethode =
    "Quelle m\xE9thode de r\xE9solution d\xE9sirez-vous utiliser ?";
inline constexpr std::string_view menuAnalytique = "1 - Resolution analytique";
inline constexpr std::string_view menuNumerique = "2 - Resolution num\xE9rique";
inline constexpr std::string_view demandePasT =
    "Veuillez donner une valeur de pas pour l'espace temps ";
inline constexpr std::string_view demandePasX =
    "Veuillez donner une valeur de pas pour la dimension spaciale ";
inline constexpr std::string_view choixIncorrect = "\t Choix incorrect";

inline constexpr std::string_view enteteAnalytique = "\t Resolution analytique \n";
inline constexpr std::string_view demandeDimension =
    "Quelle dimension desirez-vous ? (50 conseill\xE9) \n";
inline constexpr std::string_view demandeT = "Donnez une valeur pour T ";
inline constexpr std::string_view enteteNumerique = "\t Resolution num\xE9rique";

inline constexpr std::string_view confirmation = "Resultat cree dans le fichier ";
// The confirmation of a table written to standard output.
inline constexpr std::string_view confirmationSortieStandard = "Resultat ecrit sur la sortie standard";

} // namespace texte

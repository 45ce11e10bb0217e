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

// The warnings, on standard error, of a run of the scheme whose grid stops
// short of x = 1 (the space step, the intervals, the last abscissa) or of
// T (the time step, the steps, the last time, T), the numbers as the table
// writes them.
inline std::string avertissementEspace(std::string_view pasX, std::string_view n, std::string_view x)
{
    return enModeTexte("resolution : attention : le pas d'espace " + std::string(pasX) + " donne " + std::string(n) +
                       " intervalles : la derni\xE8re abscisse de la table est x = " + std::string(x) +
                       ", et non 1 ; U y est tenu \xE0 0.\n");
}
inline std::string avertissementTemps(std::string_view pasT, std::string_view m, std::string_view t,
                                      std::string_view T)
{
    return enModeTexte("resolution : attention : le pas de temps " + std::string(pasT) + " donne " + std::string(m) +
                       " pas : le dernier instant de la table est t = " + std::string(t) + ", et non T = " +
                       std::string(T) + ".\n");
}
// The warning of a scheme of weight theta below 1/2 past its bound of r,
// each number as the shortest text that reads back as it.
inline std::string avertissementInstable(std::string_view theta, std::string_view r, std::string_view borne)
{
    return enModeTexte("resolution : attention : le sch\xE9ma de poids theta = " + std::string(theta) +
                       " est instable pour r = pasT / pasX\xB2 = " + std::string(r) + ", au-del\xE0 de " +
                       std::string(borne) + " : ses valeurs peuvent cro\xEEtre sans borne.\n");
}
// The warnings of what a table's digits lose, after the digits (chiffres):
// two coordinates of an axis written alike (each as the shortest text
// that reads back as it, then their common text); the scheme in double
// precision with at most 9 digits; in single precision with more than 9.
inline std::string avecChiffres(int chiffres)
{
    return "resolution : attention : avec " + std::to_string(chiffres) +
           (chiffres == 1 ? " chiffre significatif, " : " chiffres significatifs, ");
}
inline std::string avertissementConfondus(int chiffres, std::string_view axe, std::string_view a, std::string_view b,
                                          std::string_view commun)
{
    return enModeTexte(avecChiffres(chiffres) + std::string(axe) + " = " + std::string(a) + " et " +
                       std::string(axe) + " = " + std::string(b) + " s'\xE9" "crivent de la m\xEAme fa\xE7on, " +
                       std::string(commun) + " : des points de la table sont confondus.\n");
}
inline std::string avertissementDoubleCachee(int chiffres)
{
    return enModeTexte(avecChiffres(chiffres) + "la table ne montre pas la double pr\xE9" "cision du sch\xE9ma : 17 "
                                                "chiffres \xE9" "crivent chaque valeur telle qu'elle est calcul\xE9" "e.\n");
}
inline std::string avertissementSimpleDepassee(int chiffres)
{
    return enModeTexte(avecChiffres(chiffres) + "les valeurs du sch\xE9ma en simple pr\xE9" "cision ont plus de chiffres "
                                                "qu'il n'en faut : 9 suffisent \xE0 \xE9" "crire chacune telle qu'elle "
                                                "est calcul\xE9" "e, sauf celles de t = 0, calcul\xE9" "es en double "
                                                "(17 chiffres).\n");
}

// The warning of the series whose last abscissa is not 1: the dimension,
// the space step, that abscissa, beyond 1 or short of it.
inline std::string avertissementSerie(std::string_view dimension, std::string_view pasX, std::string_view x,
                                      bool auDela)
{
    return enModeTexte("resolution : attention : la s\xE9rie de dimension " + std::string(dimension) +
                       " au pas d'espace " + std::string(pasX) + " a pour derni\xE8re abscisse x = " + std::string(x) +
                       (auDela ? " : la table d\xE9passe x = 1.\n" : " : la table s'arr\xEAte avant x = 1.\n"));
}

// Those of the runs that the tests make most: "2 0.01 0.25 1" (99 steps),
// "2 0.01 0.02 0.5" (49 intervals, 49 steps); "1 0.1 0.5 3" (abscissas 0
// and 0.5).
inline const std::string avertissementUsuel = avertissementTemps("0.01", "99", "0.99", "1");
inline const std::string avertissementSerieUsuel = avertissementSerie("3", "0.5", "0.5", false);

} // namespace attendu

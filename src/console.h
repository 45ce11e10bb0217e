// Console text of the dialogue and the reads of its answers.
//
// Every text is Latin-1 (Ã© is the single byte 0xE9) and is written byte for
// byte; each message is followed by a line feed and a flush.
#pragma once

#include <istream>
#include <ostream>
#include <string>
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

} // namespace texte

// Writes message, a line feed and flushes standard output. Throws Echec when
// standard output cannot be written.
void afficher(std::string_view message);

// ---- How the Latin-1 text reaches the console ---------------------------------
//
// The text is Latin-1 and is written byte for byte, except on a terminal
// whose locale uses UTF-8: there each byte from 0x80 up becomes its two-byte
// UTF-8 sequence, so that é shows as é. The result tables never change.

// Decides, once, for standard output and standard error separately: UTF-8
// when the stream is a terminal and the locale (LC_CTYPE from the
// environment) uses UTF-8. Until it is called both streams get the bytes
// unchanged. The C locale is left as it was.
void configurerConsole();

// Whether configurerConsole chose UTF-8 for standard output, for standard
// error.
bool sortieEnUtf8();
bool erreursEnUtf8();

// texte (Latin-1) as its UTF-8 sequence.
std::string latin1VersUtf8(std::string_view texte);

// texte as standard error must receive it.
std::string pourErreurs(std::string_view texte);

// One answer of the dialogue, read by the standard formatted extraction of
// an int or a double. quoi names the value in the error message ("le pas de
// temps"). A read that fails, or a number directly followed by a comma (a
// French decimal separator), throws Echec.
int lireEntier(std::istream& entree, std::string_view quoi);
double lireReel(std::istream& entree, std::string_view quoi);

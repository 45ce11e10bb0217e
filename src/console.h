// Console text of the dialogue, the messages around it, and the reads of
// its answers.
//
// Every text of the program is Latin-1 (é is the single byte 0xE9) and is
// followed by a line feed and a flush; where it goes, it is written in the
// encoding chosen for it (see configurerConsole).
#pragma once

#include "echec.h"

#include <istream>
#include <streambuf>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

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

// Writes message, a line of the dialogue, a line feed and flushes the
// dialogue's stream: standard output, or standard error where standard
// output takes the table (see configurerConsole). Throws Echec when it
// cannot be written.
void afficher(std::string_view message);
// The same line ending with nom, the user's own bytes (a file name), which
// no conversion touches (see nomPourMessages).
void afficher(std::string_view message, std::string_view nom);

// Writes message, a text that is not the dialogue's (the help, the
// version), in the encoding of the messages, then a line feed and a flush.
// Throws Echec when standard output cannot be written.
void afficherMessage(std::string_view message);
// The same on standard error.
void afficherMessageErreur(std::string_view message);

// ---- Encodings ------------------------------------------------------------------
//
// The dialogue (banner, prompts, headings, confirmation) is written byte for
// byte, Latin-1, except on a terminal whose locale uses UTF-8: there each
// byte from 0x80 up becomes its two-byte UTF-8 sequence, so that é shows as
// é. Scripts compare the dialogue from pipes and files: its bytes there never
// change. The messages (help, version, errors, warnings) are read by people
// whatever the stream, so they follow the locale alone: UTF-8 where it says
// UTF-8, Latin-1 otherwise. The result tables never change.

// Decides, once: UTF-8 for the dialogue when its stream is a terminal and
// the locale (LC_CTYPE from the environment) uses UTF-8; UTF-8 for the
// messages when the locale does. Until it is called everything gets the
// Latin-1 bytes. The C locale is left as it was. On Windows both stay
// Latin-1, which the Western European code pages agree with on every letter
// of these texts. dialogueSurErreur: the dialogue goes to standard error,
// standard output being the table's.
void configurerConsole(bool dialogueSurErreur = false);

// Whether configurerConsole chose UTF-8 for the dialogue, for the messages.
bool sortieEnUtf8();
bool messagesEnUtf8();

// texte (Latin-1) as its UTF-8 sequence.
std::string latin1VersUtf8(std::string_view texte);

// texte (Latin-1) in the encoding of the messages.
std::string pourMessages(std::string_view texte);

// The user's own bytes named in a message or in the dialogue (a file name):
// as given, being in the user's encoding already, but for the control
// characters, shown as '?' so that the line stays one line.
std::string nomPourMessages(std::string_view nom);

// The message of e in the encoding of the messages, the name it holds as
// nomPourMessages gives it.
std::string pourMessages(const Echec& e);

// Whether standard input is a terminal: the answers are typed there, and a
// wrong one can be typed again.
bool entreeTerminal();

// ---- The answers ------------------------------------------------------------------

// The user's own bytes in a message, between double quotes. They are written
// as typed, being in the user's encoding already, except the control
// characters, and in a Latin-1 message the bytes 0x80 to 0x9F, shown as '?'
// so that the message stays one line of text; beyond 24 bytes the rest is
// cut (never inside a UTF-8 sequence of a UTF-8 message) and "..." says so.
std::string citation(std::string_view octets);

// A failed answer. Its message quotes the user's bytes, which no conversion
// may touch: unlike other Echec's it is already in the encoding of the
// messages. finDeLEntree: nothing more can be read, so the question cannot
// be asked again.
struct EchecReponse : Echec {
    EchecReponse(const std::string& message, bool fin) : Echec(message), finDeLEntree(fin) {}
    bool finDeLEntree;
};

// What a read took from the input for one answer.
struct Reponse {
    // The answer in the messages, Latin-1: "le pas de temps".
    std::string quoi;
    // The characters the read took, the blanks before them aside.
    std::string texte;
    // When the read began where the previous answer's characters ended, with
    // no blank between (".5" after the choice 1 of "1.5"): the name of that
    // answer, and the whole run of characters ("1.5"). Otherwise precedente
    // is empty and jeton is texte.
    std::string precedente;
    std::string jeton;
    // For a value given on the command line, the option that gave it
    // ("--pas-temps"); empty for an answer of the dialogue.
    std::string option;
};

// The reads of the dialogue's answers from an input stream, each the
// formatted extraction of an int or a double: blanks skipped, the longest
// prefix that makes a number taken, what ends the number left in the input
// for the next read. Every character taken is kept for the messages.
//
// provenance names where the answers come from, in the messages: the
// dialogue's input by default. entiere: the input holds one value, which
// must be the whole of it (a value of the command line): nothing before the
// number, not even a blank, and nothing after it.
class LecteurReponses {
public:
    explicit LecteurReponses(std::istream& entree, std::string provenance = "l'entr\xE9" "e", bool entiere = false);
    LecteurReponses(const LecteurReponses&) = delete;
    LecteurReponses& operator=(const LecteurReponses&) = delete;

    // The next answer, quoi naming it in the messages. Throws EchecReponse
    // when no number can be read, when the number is directly followed by a
    // comma (a French decimal separator), and when it is beyond the range of
    // its type: too large, or for a double a non-zero decimal that reads as
    // zero (1e-400).
    int lireEntier(std::string_view quoi);
    double lireReel(std::string_view quoi);
    // One of the two, as Nombre is int or double.
    template <typename Nombre>
    Nombre lireNombre(std::string_view quoi)
    {
        static_assert(std::is_same_v<Nombre, int> || std::is_same_v<Nombre, double>);
        if constexpr (std::is_same_v<Nombre, int>)
            return lireEntier(quoi);
        else
            return lireReel(quoi);
    }

    // The last answer read.
    const Reponse& derniere() const { return derniere_; }

    // The failure of answers that were read and that a rule refuses: message
    // (Latin-1), then the text read for each answer.
    EchecReponse refus(std::string_view message, const std::vector<const Reponse*>& reponses) const;

    // Drops what is left of the current line.
    void ignorerLigne();

    // The text left on the current line after the last answer, the blanks
    // around it aside; empty when there is none. It is taken from the input,
    // 25 bytes at most: enough for its quotation to show that it goes on.
    std::string resteDeLaLigne();

private:
    // Passes the characters of the input stream on one at a time, with no
    // buffer of its own, so that the input is left exactly where the reads
    // stop; keeps those taken.
    class Temoin : public std::streambuf {
    public:
        explicit Temoin(std::streambuf* source) : source_(source) {}
        std::string pris;
        // Whether the last character taken was a blank, or none was taken.
        bool apresBlanc = true;

    protected:
        int_type underflow() override;
        int_type uflow() override;

    private:
        std::streambuf* source_;
    };

    template <typename Nombre>
    Nombre lire(std::string_view quoi, std::string_view attendu);

    Temoin temoin_;
    std::istream flux_;
    std::string provenance_;
    bool entiere_;
    Reponse derniere_;
};

// The value texte that option (its long name, "--pas-temps") gives on the
// command line for the answer quoi, read as the dialogue reads it, and
// refused unless texte is the whole number: "1.5" is no choice of method,
// "0,01" no step. Throws EchecReponse naming the option and quoting texte.
// Nombre: int or double.
template <typename Nombre>
Nombre lireOption(std::string_view texte, std::string_view quoi, std::string_view option, Reponse& lue);

// The warning for reste, the text after the last answer on its line, which
// the program never reads: in the encoding of the messages, with its line
// feed.
std::string avertissementReste(const Reponse& derniere, std::string_view reste);

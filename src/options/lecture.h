// The reads of the dialogue's answers, from its input or from the command
// line, with the text each took for the messages that quote it.
#pragma once

#include "echec.h"
#include "textes_commun.h"

#include <cstddef>
#include <istream>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A failed answer. Its message quotes the user's bytes, which no conversion
// may touch: unlike other Echec's it is already in the encoding of the
// messages. finDeLEntree: nothing more can be read, so the question cannot
// be asked again. faute: why, for a program that words some faults its own
// way (resolution-convergence).
struct EchecReponse : Echec {
    enum class Faute {
        illisible,   // no number, or not the whole text, or cut by a comma; a word that is none of the list
        horsLimites, // a number beyond the range of its type
        finEntree,   // the input ended before the answer
        refusee,     // read, then refused by a rule (see refus)
    };
    EchecReponse(const std::string& message, bool fin, Faute f) : Echec(message), finDeLEntree(fin), faute(f) {}
    bool finDeLEntree;
    Faute faute;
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
    explicit LecteurReponses(std::istream& entree, std::string provenance = std::string(texte::provenanceEntree),
                             bool entiere = false);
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

// The value texte that option gives for quoi, which takes the words mots:
// the place of the word texte is, whole ("simple", not "simple " nor
// "Simple"). Throws EchecReponse naming the option, quoting texte and
// listing the words.
std::size_t lireMotOption(std::string_view texte, std::string_view quoi, std::string_view option,
                          std::span<const std::string_view> mots, Reponse& lue);

// The warning for reste, the text after the last answer on its line, which
// the program never reads: in the encoding of the messages, with its line
// feed.
std::string avertissementReste(const Reponse& derniere, std::string_view reste);

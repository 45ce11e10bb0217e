// The methods of the program and the questions of its dialogue, each
// described once: the dialogue, the command line's options and their
// refusals are driven by these two tables. A method or a question is added
// here, with its numerics and its texts; the dialogue knows none by name.
#pragma once

#include "domaine.h"
#include "echec.h"
#include "textes.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// ---- The questions --------------------------------------------------------------

// What an answer is read as: the formatted extraction of an int or of a
// double.
enum class Nature { entier, reel };

struct Question {
    Donnee donnee;
    std::string_view demande; // its line of the dialogue
    std::string_view quoi;    // its name in the messages
    std::string_view option;  // the option that answers it on the command line
    Nature nature;
};

// Every question, in the order of Donnee: the order in which the values
// that the command line gives are read.
inline constexpr Question questions[] = {
    {Donnee::pasT, texte::demandePasT, texte::quoiPasT, "--pas-temps", Nature::reel},
    {Donnee::pasX, texte::demandePasX, texte::quoiPasX, "--pas-espace", Nature::reel},
    {Donnee::dimension, texte::demandeDimension, texte::quoiDimension, "--dimension", Nature::entier},
    {Donnee::T, texte::demandeT, texte::quoiT, "--temps-final", Nature::reel},
};
inline constexpr std::size_t nombreQuestions = std::size(questions);

constexpr const Question& question(Donnee d)
{
    return questions[static_cast<std::size_t>(d)];
}

// The questions that follow the choice of the method whatever it is (a
// number that is no method included), in this order.
inline constexpr Donnee questionsCommunes[] = {Donnee::pasT, Donnee::pasX};

// The choice of the method, the first question: the menu
// (texte::questionMethode, then each method's line), read as an int, named
// texte::quoiMethode in the messages, answered on the command line by
// this option.
inline constexpr std::string_view optionMethode = "--methode";

// One T for each question.
template <typename T>
class ParDonnee {
public:
    T& operator[](Donnee d) { return elements_[static_cast<std::size_t>(d)]; }
    const T& operator[](Donnee d) const { return elements_[static_cast<std::size_t>(d)]; }

private:
    std::array<T, nombreQuestions> elements_{};
};

// The values of the answers of one run: none until an answer is read or
// given, then an int or a double as its question's nature says.
class Valeurs : public ParDonnee<std::variant<std::monostate, int, double>> {
public:
    bool connue(Donnee d) const { return !std::holds_alternative<std::monostate>((*this)[d]); }
    // The value of a question of that nature, if known.
    std::optional<double> reel(Donnee d) const;
    std::optional<int> entier(Donnee d) const;
};

// ---- The methods ------------------------------------------------------------------

// A method's program, on the values of its questions (all known) and the
// table's name.
using Programme = void (*)(const Valeurs& valeurs, std::string_view nom);

// Where a method's heading comes: before its own questions or after them.
enum class Entete { avantQuestions, apresQuestions };

struct Methode {
    int numero;                        // its answer to the menu
    std::string_view menu;             // its line of the menu
    std::string_view nom;              // what a message calls it: "<numero> (<nom>)"
    std::string_view entete;           // its heading
    Entete placeEntete;                // before or after its own questions
    std::string_view nomTable;         // its table, unless the command line names one
    std::span<const Donnee> questions; // its own, after the common ones, in order
    // Its domain on the answers known (see verifierNumerique): throws
    // HorsDomaine.
    void (*verifier)(const Valeurs& valeurs);
    Programme rapide;    // the program
    Programme reference; // its straightforward twin
};

// The methods, in the order of the menu.
std::span<const Methode> methodes();

// The method of table whose number is numero, or nullptr.
const Methode* methodeNumero(std::span<const Methode> table, int numero);

// Whether m asks the question d: a common one, or one of its own.
bool demande(const Methode& m, Donnee d);

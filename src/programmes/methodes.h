// The methods of the program, the questions of its dialogue and the
// settings of its command line, each described once: the dialogue, the
// command line's options and their refusals are driven by these tables. A
// method, a question or a setting is added here, with its numerics and its
// texts; the dialogue knows none by name.
#pragma once

#include "Resolution_numerique.h"
#include "domaines.h"
#include "echec.h"
#include "format.h"
#include "textes_commun.h"
#include "textes_resolution.h"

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

// One T for each of the nombre keys of an enumeration Cle (0 ... nombre - 1).
template <typename Cle, std::size_t nombre, typename T>
class ParCle {
public:
    T& operator[](Cle c) { return elements_[static_cast<std::size_t>(c)]; }
    const T& operator[](Cle c) const { return elements_[static_cast<std::size_t>(c)]; }

private:
    std::array<T, nombre> elements_{};
};

// One T for each question.
template <typename T>
using ParDonnee = ParCle<Donnee, nombreQuestions, T>;

// The values of the answers of one run: none until an answer is read or
// given, then an int or a double as its question's nature says.
class Valeurs : public ParDonnee<std::variant<std::monostate, int, double>> {
public:
    bool connue(Donnee d) const { return !std::holds_alternative<std::monostate>((*this)[d]); }
    // The value of a question of that nature, if known.
    std::optional<double> reel(Donnee d) const;
    std::optional<int> entier(Donnee d) const;
};

// ---- The settings -----------------------------------------------------------------

// What the command line sets beside the answers, which the dialogue never
// asks: each has its default, and is taken by the methods that name it.
enum class Reglage : std::size_t { precision, chiffres, grille };

struct OptionReglage {
    Reglage reglage;
    std::string_view quoi;   // its name in the messages
    std::string_view option; // the option that sets it
    // Its values: the words it takes, its value being the place of the one
    // given; without words, the ints from minimum to maximum.
    std::span<const std::string_view> mots;
    int minimum, maximum;
    int parDefaut;
};

// The words of --precision, in the order of Precision.
inline constexpr std::string_view motsPrecision[] = {"simple", "double"};
static_assert(static_cast<int>(Precision::simple) == 0 && static_cast<int>(Precision::double_) == 1,
              "motsPrecision follows the order of Precision");

// The words of --grille, in the order of comptagesGrille (maillage.h): the
// program's counting, truncated, or the grid that ends at L and at T.
inline constexpr std::string_view motsGrille[] = {"tronquee", "exacte"};
static_assert(std::size(motsGrille) == std::size(comptagesGrille), "motsGrille follows comptagesGrille");

// Every setting, in the order of Reglage: the order in which the values
// that the command line gives are read, after the answers.
inline constexpr OptionReglage reglages[] = {
    {Reglage::precision, texte::quoiPrecision, "--precision", motsPrecision, 0, 1,
     static_cast<int>(Precision::simple)},
    {Reglage::chiffres, texte::quoiChiffres, "--chiffres", {}, chiffresMin, chiffresMax, chiffresParDefaut},
    {Reglage::grille, texte::quoiGrille, "--grille", motsGrille, 0, 1, 0},
};
inline constexpr std::size_t nombreReglages = std::size(reglages);

constexpr const OptionReglage& reglage(Reglage r)
{
    return reglages[static_cast<std::size_t>(r)];
}

// One T for each setting.
template <typename T>
using ParReglage = ParCle<Reglage, nombreReglages, T>;

// The settings of one run: each its default until the command line sets it.
class Reglages : public ParReglage<int> {
public:
    Reglages()
    {
        for (const OptionReglage& r : reglages)
            (*this)[r.reglage] = r.parDefaut;
    }
    Precision precision() const { return static_cast<Precision>((*this)[Reglage::precision]); }
    int chiffres() const { return (*this)[Reglage::chiffres]; }
    Comptage comptage() const { return comptagesGrille[(*this)[Reglage::grille]]; }
};

// ---- The methods ------------------------------------------------------------------

// A method's program, on the values of its questions (all known), the
// settings and the table's name.
using Programme = void (*)(const Valeurs& valeurs, const Reglages& reglages, std::string_view nom);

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
    std::span<const Reglage> reglages; // the settings it takes
    // Its domain on the answers known (see verifierNumerique), under the
    // settings (the grid's counting): throws HorsDomaine.
    void (*verifier)(const Valeurs& valeurs, const Reglages& reglages);
    Programme rapide;    // the program
    Programme reference; // its straightforward twin
};

// The methods, in the order of the menu.
std::span<const Methode> methodes();

// The method of table whose number is numero, or nullptr.
const Methode* methodeNumero(std::span<const Methode> table, int numero);

// Whether m asks the question d: a common one, or one of its own.
bool demande(const Methode& m, Donnee d);

// Whether m takes the setting r.
bool prend(const Methode& m, Reglage r);

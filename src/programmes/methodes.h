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
#include "reglages_schema.h"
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
// The program's own come first (chiffres); then the scheme's, one for each
// entry of a table of the scheme's settings (reglagesSchema by default,
// reglages_schema.h), in its order: a setting added there is a key here.
enum class Reglage : std::size_t { chiffres, precision };

// How many settings are the program's own.
inline constexpr std::size_t nombreReglagesPropres = 1;

// The key of the setting at place i of the scheme's table, and whether a
// key is one of the scheme's.
constexpr Reglage reglageDuSchema(std::size_t i)
{
    return static_cast<Reglage>(nombreReglagesPropres + i);
}
constexpr bool duSchema(Reglage r)
{
    return static_cast<std::size_t>(r) >= nombreReglagesPropres;
}
static_assert(reglageDuSchema(0) == Reglage::precision && reglagesSchema[0].option == "--precision",
              "Reglage::precision names the scheme's --precision");

// A setting of the program: its option, name, kind, values and default as
// the scheme's are described (for the program's own, nothing to apply to
// the scheme), and its key.
struct OptionReglage : ReglageSchema {
    Reglage reglage;
};

// The program's own settings, in the order of their keys.
inline constexpr OptionReglage reglagesPropres[] = {
    {{"--chiffres", texte::quoiChiffres, Genre::entier, {}, chiffresMin, chiffresMax, 0, 0, chiffresParDefaut, {},
      nullptr},
     Reglage::chiffres},
};
static_assert(std::size(reglagesPropres) == nombreReglagesPropres);

// The setting of the entry r of the scheme's table at place i.
constexpr OptionReglage optionDuSchema(const ReglageSchema& r, std::size_t i)
{
    return {r, reglageDuSchema(i)};
}

// The settings of the program on a table of the scheme's: the scheme's, in
// its order, then the program's own: the order in which the values that
// the command line gives are read, after the answers, and the options are
// listed.
std::vector<OptionReglage> reglagesDuProgramme(std::span<const ReglageSchema> schema);

// The program's settings on reglagesSchema, made once at compile time.
inline constexpr std::size_t nombreReglages = nombreReglagesSchema + nombreReglagesPropres;
inline constexpr std::array<OptionReglage, nombreReglages> reglages = [] {
    std::array<OptionReglage, nombreReglages> tous{};
    for (std::size_t i = 0; i < nombreReglagesSchema; ++i)
        tous[i] = optionDuSchema(reglagesSchema[i], i);
    for (std::size_t i = 0; i < nombreReglagesPropres; ++i)
        tous[nombreReglagesSchema + i] = reglagesPropres[i];
    return tous;
}();

// The setting of key r among the program's on reglagesSchema.
constexpr const OptionReglage& reglage(Reglage r)
{
    return duSchema(r) ? reglages[static_cast<std::size_t>(r) - nombreReglagesPropres]
                       : reglages[nombreReglagesSchema + static_cast<std::size_t>(r)];
}

// One T for each setting, by its key: as many as the keys used, the
// missing ones T's default.
template <typename T>
class ParReglage {
public:
    T& operator[](Reglage r)
    {
        const auto i = static_cast<std::size_t>(r);
        if (i >= elements_.size())
            elements_.resize(i + 1);
        return elements_[i];
    }
    const T& operator[](Reglage r) const
    {
        static const T rien{};
        const auto i = static_cast<std::size_t>(r);
        return i < elements_.size() ? elements_[i] : rien;
    }

private:
    std::vector<T> elements_;
};

// The settings of one run: each its default until the command line sets
// it, the scheme's those of the table given.
class Reglages : public ParReglage<ValeurReglage> {
public:
    Reglages() : Reglages(reglagesSchema) {}
    explicit Reglages(std::span<const ReglageSchema> schema);
    Precision precision() const { return schema().precision; }
    // The grid's counting they set (calculDe).
    Comptage comptage() const { return calculDe(valeursSchema(), schema_).comptage; }
    int chiffres() const { return *(*this)[Reglage::chiffres].entier(); }
    // The values of the scheme's settings, in the order of its table.
    std::vector<ValeurReglage> valeursSchema() const;
    // The scheme they make (schemaDe).
    Schema schema() const { return schemaDe(valeursSchema(), schema_); }

private:
    std::span<const ReglageSchema> schema_;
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
    std::span<const Reglage> reglages; // the settings it takes of the program's own
    bool reglagesDuSchema = false;     // and whether it takes the scheme's, whichever they are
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

// Whether m takes the setting r: one of its own, or one of the scheme's
// if it takes them.
bool prend(const Methode& m, Reglage r);

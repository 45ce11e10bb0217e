#include "ligne_commande.h"

#include "remplir.h"
#include "textes_commun.h"

#include <cstddef>
#include <string>
#include <vector>

namespace {

// What getopt_long returns for each option: 'o' for the table's name (-o,
// --sortie), then --help, --version, the choice of the method, each
// question's in the order of the table of the questions, then each
// setting's in the order of theirs.
enum : int { valeurSortie = 'o', valeurAide = 256, valeurVersion, valeurMethode, premiereQuestion };
constexpr int premierReglage = premiereQuestion + static_cast<int>(nombreQuestions);

// The long options, made from the table of the questions and the settings:
// names without their "--".
struct OptionsLongues {
    std::vector<std::string> noms;
    std::vector<option> table;

    explicit OptionsLongues(std::span<const OptionReglage> reglages)
    {
        const auto nom = [](std::string_view longue) { return std::string(longue.substr(2)); };
        noms = {"help", "version", "sortie", nom(optionMethode)};
        for (const Question& q : questions)
            noms.push_back(nom(q.option));
        for (const OptionReglage& r : reglages)
            noms.push_back(nom(r.option));
        // The names are all in place: their texts no longer move.
        table = {{noms[0].c_str(), no_argument, nullptr, valeurAide},
                 {noms[1].c_str(), no_argument, nullptr, valeurVersion},
                 {noms[2].c_str(), required_argument, nullptr, valeurSortie},
                 {noms[3].c_str(), required_argument, nullptr, valeurMethode}};
        for (std::size_t i = 0; i < nombreQuestions + reglages.size(); ++i)
            table.push_back({noms[4 + i].c_str(), required_argument, nullptr, premiereQuestion + static_cast<int>(i)});
        table.push_back({nullptr, 0, nullptr, 0});
    }
};

} // namespace

LigneCommande lireLigneCommande(int argc, const char* const argv[], std::span<const OptionReglage> reglages)
{
    LigneCommande ligne;
    const OptionsLongues options(reglages);
    LectureOptions lecture(argc, argv, options.table.data(), "o:", valeurAide, valeurVersion);
    while (const std::optional<LectureOptions::Lue> lue = lecture.suivante()) {
        switch (lue->valeur) {
        case LectureOptions::operande:
            throw argumentEnTrop(lue->texte); // the program takes no operand
        case valeurAide:
            ligne.action = Action::aide;
            break;
        case valeurVersion:
            ligne.action = Action::version;
            break;
        case valeurSortie: {
            const std::string_view nom = lue->texte;
            if (nom.empty()) {
                const bool longue = lue->argument.substr(0, 2) == "--";
                throw EchecLigneCommande(texte::remplir(texte::sortieSansNom, {longue ? "--sortie" : "-o"}));
            }
            ligne.sortie = std::string(nom);
            break;
        }
        case valeurMethode:
            ligne.methode = ValeurOption{lue->texte, std::string(optionMethode)};
            break;
        default:
            if (lue->valeur < premierReglage) {
                const Question& q = questions[static_cast<std::size_t>(lue->valeur - premiereQuestion)];
                ligne.reponses[q.donnee] = ValeurOption{lue->texte, std::string(q.option)};
            } else {
                const OptionReglage& r = reglages[static_cast<std::size_t>(lue->valeur - premierReglage)];
                ligne.reglages[r.reglage] = ValeurOption{lue->texte, std::string(r.option)};
            }
            break;
        }
    }
    // After "--": an operand, which the program does not take.
    for (const char* reste : lecture.restants())
        throw argumentEnTrop(reste);
    return ligne;
}

#include "ligne_commande.h"

#include "remplir.h"
#include "textes_commun.h"

#include <cstddef>
#include <string>
#include <utility>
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
TableOptions optionsLongues(std::span<const OptionReglage> reglages)
{
    const auto nom = [](std::string_view longue) { return std::string(longue.substr(2)); };
    std::vector<OptionLongue> options = {{"help", no_argument, valeurAide},
                                         {"version", no_argument, valeurVersion},
                                         {"sortie", required_argument, valeurSortie},
                                         {nom(optionMethode), required_argument, valeurMethode}};
    int valeur = premiereQuestion;
    for (const Question& q : questions)
        options.push_back({nom(q.option), required_argument, valeur++});
    for (const OptionReglage& r : reglages)
        options.push_back({nom(r.option), required_argument, valeur++, r.abregeDes});
    return TableOptions(std::move(options));
}

} // namespace

LigneCommande lireLigneCommande(int argc, const char* const argv[], std::span<const OptionReglage> reglages)
{
    LigneCommande ligne;
    const TableOptions options = optionsLongues(reglages);
    LectureOptions lecture(argc, argv, options.longues(), "o:", valeurAide, valeurVersion);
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

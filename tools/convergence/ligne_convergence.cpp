// The command line of resolution-convergence, its scheme's settings from
// their table.

#include "ligne_convergence.h"

#include "console.h"
#include "conventions.h"
#include "lecture.h"
#include "textes_commun.h"
#include "textes_convergence.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// What getopt_long returns for the tool's own options; the scheme's
// settings from premierReglage on, in the order of their table.
enum Option {
    optionPasTemps = 1000,
    optionPasEspace,
    optionTempsFinal,
    optionNiveaux,
    optionRaffiner,
    optionImage,
    optionRichardson,
    optionSchemas,
    optionVersion,
    optionAide = 'h', // -h is --help, as in GNU's programs
    premierReglage = 2000
};

// The long options: the tool's own, the scheme's settings after --raffiner
// (where --precision has always been: an ambiguous prefix lists them in
// this order), names without their "--".
TableOptions optionsLongues(std::span<const ReglageSchema> reglages)
{
    std::vector<OptionLongue> options = {{"pas-temps", required_argument, optionPasTemps},
                                         {"pas-espace", required_argument, optionPasEspace},
                                         {"temps-final", required_argument, optionTempsFinal},
                                         {"niveaux", required_argument, optionNiveaux},
                                         {"raffiner", required_argument, optionRaffiner}};
    for (std::size_t i = 0; i < reglages.size(); ++i)
        options.push_back({std::string(reglages[i].option.substr(2)), required_argument,
                           premierReglage + static_cast<int>(i), reglages[i].abregeDes});
    options.push_back({"image", required_argument, optionImage});
    // Beside --raffiner, whose "--r" it leaves as it was.
    options.push_back({"richardson", no_argument, optionRichardson, 2});
    options.push_back({"schemas", required_argument, optionSchemas, 1});
    options.push_back({"help", no_argument, optionAide});
    options.push_back({"version", no_argument, optionVersion});
    return TableOptions(std::move(options));
}

} // namespace

Lecture lireLigneConvergence(int argc, const char* const argv[], std::span<const ReglageSchema> reglages)
{
    Demande d;
    d.reglages = valeursParDefaut(reglages);
    // The study measures the scheme's convergence: its grid is by default
    // the one that ends at x = 1 and t = T, where the program's is its
    // truncated one.
    for (std::size_t i = 0; i < reglages.size(); ++i) {
        if (reglages[i].appliquer == appliquerGrille)
            d.reglages[i] = ValeurReglage{placeDuComptage(d.etude.comptage)};
    }
    const TableOptions longues = optionsLongues(reglages);
    const option* const options = longues.longues();
    const auto faute = [](std::string message) { return Lecture{std::nullopt, std::move(message)}; };
    try {
        LectureOptions lecture(argc, argv, options, "h", optionAide, optionVersion);
        while (const std::optional<LectureOptions::Lue> lue = lecture.suivante()) {
            const int c = lue->valeur;
            if (c == LectureOptions::operande)
                throw argumentEnTrop(lue->texte);
            const char* const valeur = lue->texte;
            const std::string option = longues.nomDe(c);
            const auto illisible = [&](std::string_view attendu) {
                return faute(composer(texte::illisible,
                                      {composer(texte::provenanceOption, {option}), pourMessages(attendu),
                                       composer(texte::convergence::elleDonne, {citation(valeur)})}));
            };
            // The value read as the program reads its options' (lecture.h):
            // the same numbers taken, the same beyond their type's range.
            // What is no number keeps this tool's words; what is beyond the
            // range gets the program's message, which names the value.
            Reponse reponse;
            std::optional<Lecture> refus;
            const auto lireNombre = [&]<typename Nombre>(Nombre& cible, std::string_view quoi,
                                                         std::string_view attendu) {
                try {
                    cible = lireOption<Nombre>(valeur, quoi, option, reponse);
                    return true;
                } catch (const EchecReponse& e) {
                    refus = e.faute == EchecReponse::Faute::horsLimites ? faute(e.what()) : illisible(attendu);
                    return false;
                }
            };
            if (c >= premierReglage) {
                // A setting of the scheme: a word of its own, or a number
                // within its bounds.
                const std::size_t i = static_cast<std::size_t>(c - premierReglage);
                const ReglageSchema& r = reglages[i];
                ValeurReglage lu;
                // A number of the type of zero.
                const auto lireValeur = [&](auto zero, std::string_view attendu) {
                    const bool lisible = lireNombre(zero, r.quoi, attendu);
                    lu = zero;
                    return lisible;
                };
                if (r.genre == Genre::mots) {
                    const std::optional<int> place = placeDuMot(r, valeur);
                    if (!place)
                        return illisible(motsEnListe(r));
                    lu = *place;
                } else if (!(r.genre == Genre::entier ? lireValeur(0, texte::attenduEntier)
                                                      : lireValeur(0.0, texte::attenduReel))) {
                    return *refus;
                }
                if (!valeurPermise(r, lu))
                    return faute(pourMessages(texteHorsLimites(r)));
                d.reglages[i] = lu;
                continue;
            }
            switch (c) {
            case optionPasTemps:
                if (!lireNombre(d.etude.pasT, texte::quoiPasT, texte::attenduReel))
                    return *refus;
                break;
            case optionPasEspace:
                if (!lireNombre(d.etude.pasX, texte::quoiPasX, texte::attenduReel))
                    return *refus;
                break;
            case optionTempsFinal:
                if (!lireNombre(d.etude.T, texte::quoiT, texte::attenduReel))
                    return *refus;
                break;
            case optionNiveaux: {
                int niveaux = 0;
                if (!lireNombre(niveaux, texte::convergence::quoiNiveaux, texte::convergence::attenduNiveaux))
                    return *refus;
                // A whole number read, beyond the study's range: out of
                // limits, as a number beyond its type is, the range named.
                if (niveaux < 1 || niveaux > 40)
                    return faute(composer(texte::horsLimites,
                                          {texte::convergence::quoiNiveaux, pourMessages(texte::convergence::attenduNiveaux),
                                           composer(texte::provenanceOption, {option}), citation(valeur), ""}));
                d.etude.niveaux = niveaux;
                break;
            }
            case optionRaffiner: {
                const std::string_view v = valeur;
                if (v == "les-deux")
                    d.etude.raffiner = Raffinement::lesDeux;
                else if (v == "espace")
                    d.etude.raffiner = Raffinement::espace;
                else if (v == "temps" || v == "temps-seul")
                    d.etude.raffiner = Raffinement::temps;
                else
                    return illisible(texte::convergence::attenduRaffiner);
                d.etude.erreurEnTemps = v == "temps-seul";
                break;
            }
            case optionRichardson:
                d.etude.richardson = true;
                break;
            case optionSchemas: {
                d.schemas.clear();
                std::string_view reste = valeur;
                while (true) {
                    const std::size_t virgule = reste.find(',');
                    const std::string_view mot = reste.substr(0, virgule);
                    const auto trouve = std::find_if(std::begin(schemasCompares), std::end(schemasCompares),
                                                     [&](const SchemaCompare& c) { return c.mot == mot; });
                    if (trouve == std::end(schemasCompares))
                        return illisible(texte::convergence::attenduSchemas);
                    d.schemas.push_back(&*trouve);
                    if (virgule == std::string_view::npos)
                        break;
                    reste.remove_prefix(virgule + 1);
                }
                break;
            }
            case optionImage:
                if (*valeur == '\0')
                    return faute(composer(texte::sortieSansNom, {"--image"}));
                d.image = valeur;
                break;
            default:
                (c == optionAide ? d.aide : d.version) = true;
                break;
            }
        }
        for (const char* reste : lecture.restants())
            throw argumentEnTrop(reste);
    } catch (const EchecLigneCommande& e) {
        return faute(pourMessages(e));
    }
    const ValeursCalcul calcul = calculDe(d.reglages, reglages);
    d.etude.schema = calcul.schema;
    d.etude.comptage = calcul.comptage;
    return Lecture{d, {}};
}

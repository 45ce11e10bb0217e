#include "ligne_commande.h"

#include "textes.h"

#include <algorithm>
#include <vector>

namespace {

[[noreturn]] void inconnu(std::string_view argument)
{
    throw EchecLigneCommande(std::string(texte::argumentInconnu), argument, "");
}

[[noreturn]] void enTrop(std::string_view argument)
{
    throw EchecLigneCommande(std::string(texte::argumentEnTrop), argument, "");
}

[[noreturn]] void sansValeur(std::string_view option)
{
    throw EchecLigneCommande(texte::remplir(texte::optionSansValeur, {option}));
}

} // namespace

LigneCommande lireLigneCommande(int argc, const char* const argv[])
{
    LigneCommande ligne;
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + std::max(argc, 1));
    // --help and --version stand alone: what follows them, or what they
    // follow, is one argument too many.
    if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "--version")) {
        if (arguments.size() > 1)
            enTrop(arguments[1]);
        ligne.action = arguments[0] == "--help" ? Action::aide : Action::version;
        return ligne;
    }
    bool finOptions = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view a = arguments[i];
        if (finOptions)
            enTrop(a); // the program takes no operand
        if (a == "--") {
            finOptions = true;
            continue;
        }
        if (a == "--help" || a == "--version")
            enTrop(a);
        // The value of an option: attached after '=' (or, for -o, right
        // after it), else the next argument, whatever it is.
        const auto valeur = [&](std::string_view option, std::size_t longueur) -> std::string_view {
            if (a.size() > longueur)
                return a.substr(longueur + (a[longueur] == '=' ? 1 : 0));
            if (i + 1 == arguments.size())
                sansValeur(option);
            return arguments[++i];
        };
        if (a.substr(0, 2) == "-o" || a.substr(0, 8) == "--sortie") {
            const bool courte = a.substr(0, 2) == "-o";
            if (!courte && a.size() > 8 && a[8] != '=')
                inconnu(a);
            const std::string_view nom = courte ? valeur("-o", 2) : valeur("--sortie", 8);
            if (nom.empty())
                throw EchecLigneCommande(texte::remplir(texte::sortieSansNom, {courte ? "-o" : "--sortie"}));
            ligne.sortie = std::string(nom);
            continue;
        }
        // The value of the option nom, if a is that option.
        const auto prendre = [&](std::string_view nom, std::optional<ValeurOption>& cible) {
            if (a.substr(0, nom.size()) != nom || (a.size() > nom.size() && a[nom.size()] != '='))
                return false;
            cible = ValeurOption{std::string(valeur(nom, nom.size())), std::string(nom)};
            return true;
        };
        bool reconnue = prendre(optionMethode, ligne.methode);
        for (const Question& q : questions)
            reconnue = reconnue || prendre(q.option, ligne.reponses[q.donnee]);
        if (!reconnue)
            inconnu(a);
    }
    return ligne;
}

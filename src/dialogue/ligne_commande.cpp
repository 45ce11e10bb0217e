#include "ligne_commande.h"

#include <algorithm>
#include <vector>

namespace {

// The options that take a value, by their long name.
struct OptionValeur {
    std::string_view nom;
    std::optional<ValeurOption> LigneCommande::*valeur;
};

constexpr OptionValeur optionsValeur[] = {
    {"--methode", &LigneCommande::methode},     {"--pas-temps", &LigneCommande::pasTemps},
    {"--pas-espace", &LigneCommande::pasEspace}, {"--dimension", &LigneCommande::dimension},
    {"--temps-final", &LigneCommande::tempsFinal},
};

[[noreturn]] void inconnu(std::string_view argument)
{
    throw EchecLigneCommande("argument inconnu : ", argument, "");
}

[[noreturn]] void enTrop(std::string_view argument)
{
    throw EchecLigneCommande("argument en trop : ", argument, "");
}

[[noreturn]] void sansValeur(std::string_view option)
{
    throw EchecLigneCommande("l'option " + std::string(option) + " attend une valeur.");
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
                throw EchecLigneCommande(std::string("l'option ") + (courte ? "-o" : "--sortie") +
                                         " attend un nom de fichier non vide.");
            ligne.sortie = std::string(nom);
            continue;
        }
        bool reconnue = false;
        for (const OptionValeur& o : optionsValeur) {
            if (a.substr(0, o.nom.size()) != o.nom || (a.size() > o.nom.size() && a[o.nom.size()] != '='))
                continue;
            ligne.*o.valeur = ValeurOption{std::string(valeur(o.nom, o.nom.size())), std::string(o.nom)};
            reconnue = true;
            break;
        }
        if (!reconnue)
            inconnu(a);
    }
    return ligne;
}

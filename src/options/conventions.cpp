/*
 * Reads a program's command line through getopt_long and words its refusals and the texts of
 * --version and --help. TableOptions builds the option table; LectureOptions walks the arguments
 * with it, one suivante at a time, and restants gives what follows "--". A fault is thrown as an
 * EchecLigneCommande, which signalerLigneCommande can write to standard error. The place reached
 * lives in getopt's global optind, so two readings cannot be interleaved.
 */
#include "conventions.h"

#include "console.h"
#include "remplir.h"
#include "textes_commun.h"

#include <algorithm>

#if !defined(RESOLUTION_VERSION) || !defined(RESOLUTION_BUG_ADDRESS) || !defined(RESOLUTION_HOMEPAGE)
#error "RESOLUTION_VERSION, RESOLUTION_BUG_ADDRESS and RESOLUTION_HOMEPAGE must be defined by the build (cmake/projet.cmake)"
#endif

std::string texteVersion(std::string_view programme)
{
    return texte::remplir(texte::version, {programme, RESOLUTION_VERSION});
}

std::string texteFinAide()
{
    return texte::remplir(texte::finAide, {RESOLUTION_BUG_ADDRESS, RESOLUTION_HOMEPAGE});
}

std::string texteRenvoiAide(std::string_view programme)
{
    return texte::remplir(texte::renvoiAide, {programme});
}

// ---- The command line ------------------------------------------------------

void signalerLigneCommande(const Echec& e)
{
    signalerLigneCommandeEncodee(pourMessages(e));
}

void signalerLigneCommandeEncodee(std::string_view message)
{
    // Only the pointer to --help is converted here: message arrives encoded, and a second
    // conversion could alter the user's bytes it quotes.
    ecrireSurErreur(ligneMessage(prefixeErreur(), message) + pourMessages(texteRenvoiAide(programmeNomme())) + "\n");
}

namespace {

// The refusal of modele, whose first hole is argument, as the user gave it.
EchecLigneCommande refusNomme(std::string_view modele, std::string_view argument,
                              std::initializer_list<std::string_view> pieces)
{
    // modele is cut at its first "{}", which it must hold, and argument goes between the halves as
    // a piece of its own; remplir sees only the second half, so pieces fill the holes from the
    // second on.
    const std::size_t trou = modele.find("{}");
    return EchecLigneCommande(std::string(modele.substr(0, trou)), argument,
                              texte::remplir(modele.substr(trou + 2), pieces));
}

} // namespace

EchecLigneCommande argumentEnTrop(std::string_view argument)
{
    return EchecLigneCommande(std::string(texte::argumentEnTrop), argument, "");
}

// In front of courtes, "-" makes getopt_long return an operand where it stands, with code 1
// (operande), and ":" lets it return ':' for a missing value. longues and the texts of argv are
// kept by pointer and must outlive the object.
LectureOptions::LectureOptions(int argc, const char* const argv[], const option* longues, const char* courtes,
                               int aide, int version)
    : longues_(longues), courtes_(std::string("-:") + courtes), aide_(aide), version_(version)
{
    // getopt_long takes char* const[]: it reads the texts and, every
    // argument being taken in order ("-" first in courtes_), never moves
    // them.
    for (int i = 0; i < argc; ++i)
        arguments_.push_back(const_cast<char*>(argv[i]));
    arguments_.push_back(nullptr);
    // Starts getopt anew (glibc and MinGW-w64 alike); its own messages off.
    optind = 0;
    opterr = 0;
}

std::optional<LectureOptions::Lue> LectureOptions::suivante()
{
    const int argc = static_cast<int>(arguments_.size()) - 1;
    // optind is 0 until the first call, which begins at argument 1.
    const int avant = std::max(optind, 1);
    if (argc < 2)
        return std::nullopt;
    const int c = getopt_long(argc, arguments_.data(), courtes_.c_str(), longues_, nullptr);
    if (c == -1)
        return std::nullopt;
    // avant was taken before the call because getopt_long moves optind past the argument and past
    // a value given apart: for "-o f" at 1, optind becomes 3 and the argument is still "-o".
    const std::string_view argument = arguments_[static_cast<std::size_t>(avant)];
    if (c == '?' || c == ':')
        refuser(argument);
    if (c == aide_ || c == version_) {
        // For "--help x", avant is 1 and argc 3, so x is refused. For "x --help", x has already
        // been returned, avant is 2 and --help itself is refused. Alone, argc is 2 and neither
        // test holds.
        if (avant == 1 && argc > 2)
            throw argumentEnTrop(arguments_[2]);
        if (avant > 1)
            throw argumentEnTrop(argument);
    }
    return Lue{c, optarg, argument};
}

std::vector<const char*> LectureOptions::restants() const
{
    const int argc = static_cast<int>(arguments_.size()) - 1;
    std::vector<const char*> r;
    // After "--", optind is the index just past it. It is still 0 if suivante stopped before
    // calling getopt_long, and the max keeps the program's name out.
    for (int i = std::max(optind, 1); i < argc; ++i)
        r.push_back(arguments_[static_cast<std::size_t>(i)]);
    return r;
}

TableOptions::TableOptions(std::vector<OptionLongue> options)
{
    const auto commence = [](std::string_view nom, std::string_view prefixe) {
        return nom.substr(0, prefixe.size()) == prefixe;
    };
    struct Gardee {
        std::string prefixe;
        std::size_t de;
    };
    std::vector<Gardee> gardees;
    for (const OptionLongue& nouvelle : options) {
        // For a theta of least 2 beside temps-final, lettres = 1 gives "t": if temps-final is the
        // one other name in t, "t" is kept for it; with a third such name autres holds two, and
        // "t" stays ambiguous.
        for (std::size_t lettres = 1; lettres < nouvelle.moindre && lettres < nouvelle.nom.size(); ++lettres) {
            const std::string prefixe = nouvelle.nom.substr(0, lettres);
            std::vector<std::size_t> autres;
            for (std::size_t i = 0; i < options.size(); ++i) {
                if (options[i].nom != nouvelle.nom && commence(options[i].nom, prefixe))
                    autres.push_back(i);
            }
            const bool dejaGardee = std::any_of(gardees.begin(), gardees.end(),
                                                [&](const Gardee& g) { return g.prefixe == prefixe; });
            // A prefix that is itself the other's full name needs no entry. Two options with
            // larger leasts can each leave the same prefix to the other; the first in options
            // settles it, in favour of the second.
            if (autres.size() == 1 && options[autres[0]].nom != prefixe && !dejaGardee)
                gardees.push_back({prefixe, autres[0]});
        }
    }
    for (const OptionLongue& o : options)
        noms_.push_back(o.nom);
    for (const Gardee& g : gardees)
        noms_.push_back(g.prefixe);
    // The names are all in place: their texts no longer move.
    for (std::size_t i = 0; i < options.size(); ++i)
        table_.push_back({noms_[i].c_str(), options[i].argument, nullptr, options[i].valeur});
    for (std::size_t i = 0; i < gardees.size(); ++i) {
        const OptionLongue& de = options[gardees[i].de];
        table_.push_back({noms_[options.size() + i].c_str(), de.argument, nullptr, de.valeur});
    }
    table_.push_back({nullptr, 0, nullptr, 0});
}

std::string TableOptions::nomDe(int valeur) const
{
    // The option's own entry comes before the prefixes it keeps.
    for (const option& o : table_) {
        if (o.name != nullptr && o.val == valeur)
            return "--" + std::string(o.name);
    }
    return {};
}

// What getopt_long refused in argument, found again from its text: glibc
// and MinGW-w64 tell the faults apart by different codes.
void LectureOptions::refuser(std::string_view argument) const
{
    if (argument.substr(0, 2) == "--") {
        const std::size_t egal = argument.find('=');
        const std::string_view nom = argument.substr(2, egal == std::string_view::npos ? egal : egal - 2);
        std::vector<const option*> candidates;
        for (const option* o = longues_; o->name != nullptr; ++o) {
            const std::string_view n = o->name;
            if (n == nom) {
                candidates = {o};
                break;
            }
            // The empty name of "--=x" would begin every name; the test leaves it without
            // candidates, and it ends as an unknown option.
            if (!nom.empty() && n.substr(0, nom.size()) == nom)
                candidates.push_back(o);
        }
        if (candidates.size() == 1) {
            // A prefix kept for an option (TableOptions) is named as the
            // option, whose own entry comes first.
            const option* trouvee = candidates[0];
            for (const option* o = longues_; o != candidates[0]; ++o) {
                if (o->val == trouvee->val && o->flag == trouvee->flag) {
                    trouvee = o;
                    break;
                }
            }
            const option& o = *trouvee;
            const std::string nomLong = "--" + std::string(o.name);
            if (egal != std::string_view::npos && o.has_arg == no_argument)
                throw EchecLigneCommande(texte::remplir(texte::optionSansArgument, {nomLong}));
            if (egal == std::string_view::npos && o.has_arg == required_argument)
                throw EchecLigneCommande(texte::remplir(texte::optionSansValeur, {nomLong}));
        } else if (candidates.size() > 1) {
            std::string liste;
            for (std::size_t i = 0; i < candidates.size(); ++i) {
                if (i != 0)
                    liste += i + 1 == candidates.size() ? texte::listeOu : texte::listeEntre;
                liste += "--" + std::string(candidates[i]->name);
            }
            throw refusNomme(texte::optionAmbigue, argument, {liste});
        }
    } else if (argument.size() == 2 && argument[0] == '-') {
        // A short option at the end of the command line, without its value.
        const std::size_t place = courtes_.find(argument[1], 2);
        // The search starts at 2, past the "-:" the constructor put in front, and ':' is excluded
        // because it is notation there, not a letter. With courtes "o:", courtes_ is "-:o:": "-o"
        // is found at 2, and the ':' at 3 says its value is missing.
        if (argument[1] != ':' && place != std::string::npos && place + 1 < courtes_.size() &&
            courtes_[place + 1] == ':')
            throw EchecLigneCommande(texte::remplir(texte::optionSansValeur, {argument}));
    }
    throw EchecLigneCommande(std::string(texte::optionInconnue), argument, "");
}

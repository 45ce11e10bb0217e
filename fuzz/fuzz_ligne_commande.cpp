// Fuzz target: the bytes are a command line, its arguments separated by NUL
// bytes. The command line is read, then the dialogue runs on what it gives,
// its input a line that answers no question, and with methods that only
// record what they are handed: nothing is computed, no file is written.
//
// The target checks what the command line promises: a refused one names
// one of its arguments, or none; a method is run only when the options give
// every answer it needs, then with no question, no text on standard output
// and nothing taken from the input, with the values that the C library
// reads from the whole of each option's text and none for the questions it
// does not ask, inside the method's domain, with the settings given (a word
// of the setting's, an int within its bounds, read whole) or their
// defaults, none given that the method does not take, and with the table's
// name given, else the method's own.

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console.h"
#include "lecture.h"

#include "dialogue.h"
#include "echec.h"
#include "ligne_commande.h"
#include "methodes.h"
#include "sortie_memoire.h"

namespace {

// What a method was handed: which one of the table (its place), the values,
// the table's name.
struct Appel {
    std::size_t methode = SIZE_MAX;
    Valeurs valeurs;
    Reglages reglages;
    std::string nom;
};
Appel appel;

template <std::size_t I>
void enregistrer(const Valeurs& valeurs, const Reglages& reglages, std::string_view nom)
{
    appel = {I, valeurs, reglages, std::string(nom)};
}

// The methods of the program, each with a program that records what it is
// handed.
template <std::size_t... I>
std::vector<Methode> enregistreuses(std::index_sequence<I...>)
{
    std::vector<Methode> table(methodes().begin(), methodes().end());
    constexpr Programme programmes[] = {enregistrer<I>...};
    if (table.size() > sizeof...(I))
        std::abort();
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i].rapide = programmes[i];
    return table;
}
const std::vector<Methode> table = enregistreuses(std::make_index_sequence<16>());

[[noreturn]] void faute(const char* quoi)
{
    std::fprintf(stderr, "fuzz_ligne_commande: %s\n", quoi);
    std::abort();
}

// The value the C library reads from the whole of texte, if it reads one
// there.
std::optional<double> reelEntier(const std::string& texte)
{
    if (texte.empty() || std::isspace(static_cast<unsigned char>(texte[0])) != 0)
        return std::nullopt;
    // A subnormal value is one, which strtod reports as an underflow: the
    // value alone is compared.
    char* fin = nullptr;
    const double v = std::strtod(texte.c_str(), &fin);
    if (fin != texte.c_str() + texte.size())
        return std::nullopt;
    return v;
}

std::optional<long long> entierEntier(const std::string& texte)
{
    if (texte.empty() || std::isspace(static_cast<unsigned char>(texte[0])) != 0)
        return std::nullopt;
    char* fin = nullptr;
    errno = 0;
    const long long v = std::strtoll(texte.c_str(), &fin, 10);
    if (fin != texte.c_str() + texte.size() || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return std::nullopt;
    return v;
}

// The value that option gave, as the C library reads it: the option must
// have been given, and read whole.
double reelDonne(const std::optional<ValeurOption>& v)
{
    const auto lu = v ? reelEntier(v->texte) : std::nullopt;
    if (!lu)
        faute("a value that was not given, or not whole, reached a method");
    return *lu;
}

long long entierDonne(const std::optional<ValeurOption>& v)
{
    const auto lu = v ? entierEntier(v->texte) : std::nullopt;
    if (!lu)
        faute("a value that was not given, or not whole, reached a method");
    return *lu;
}

void verifierAppel(const LigneCommande& ligne, const SortieMemoire& sortie, std::istream& entree)
{
    if (!sortie.texte.empty())
        faute("text of the dialogue written although every answer was given");
    if (entree.tellg() != 0)
        faute("the input was read although every answer was given");
    const Methode& m = table[appel.methode];
    if (entierDonne(ligne.methode) != m.numero)
        faute("the method run is not the one given");
    for (const Question& q : questions) {
        const auto& donne = ligne.reponses[q.donnee];
        if (!demande(m, q.donnee)) {
            if (donne || appel.valeurs.connue(q.donnee))
                faute("a value for a question of another method was taken");
        } else if (q.nature == Nature::entier ? appel.valeurs.entier(q.donnee) != entierDonne(donne)
                                              : appel.valeurs.reel(q.donnee) != reelDonne(donne)) {
            faute("a value handed over is not the one given");
        }
    }
    for (const OptionReglage& r : reglages) {
        const auto& donne = ligne.reglages[r.reglage];
        const ValeurReglage reglee = appel.reglages[r.reglage];
        if (!donne) {
            if (reglee != r.parDefaut)
                faute("a setting not given is not its default");
            continue;
        }
        if (!prend(m, r.reglage))
            faute("a setting that the method does not take was accepted");
        if (r.genre == Genre::reel) {
            if (reglee.reel() != reelDonne(donne) || *reglee.reel() < r.reelMin || *reglee.reel() > r.reelMax)
                faute("a setting handed over is not the real given, or is outside its bounds");
            continue;
        }
        if (!reglee.entier()) {
            faute("a setting of words or ints handed over no int");
            continue;
        }
        const int valeur = *reglee.entier();
        if (!r.mots.empty()) {
            if (valeur < 0 || static_cast<std::size_t>(valeur) >= r.mots.size() || r.mots[valeur] != donne->texte)
                faute("a setting handed over is not the word given");
        } else if (entierDonne(donne) != valeur || valeur < r.minimum || valeur > r.maximum) {
            faute("a setting handed over is not the int given, or is outside its bounds");
        }
    }
    if (appel.nom != (ligne.sortie ? *ligne.sortie : std::string(m.nomTable)))
        faute("the table's name is neither the one given nor the method's own");
    try {
        m.verifier(appel.valeurs, appel.reglages);
    } catch (const HorsDomaine&) {
        faute("a method was handed values outside its domain");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    std::vector<std::string> mots{"resolution"};
    std::string mot;
    for (std::size_t i = 0; i < taille; ++i) {
        if (donnees[i] == 0) {
            mots.push_back(mot);
            mot.clear();
        } else {
            mot += static_cast<char>(donnees[i]);
        }
    }
    if (taille != 0)
        mots.push_back(mot);
    std::vector<const char*> argv;
    for (const auto& m : mots)
        argv.push_back(m.c_str());
    argv.push_back(nullptr);

    LigneCommande ligne;
    try {
        ligne = lireLigneCommande(static_cast<int>(mots.size()), argv.data());
    } catch (const EchecLigneCommande& e) {
        const std::string_view message = e.what();
        if (e.debutNom > e.finNom || e.finNom > message.size())
            faute("a refusal's name lies outside its message");
        if (e.finNom != e.debutNom) {
            const std::string_view nom = message.substr(e.debutNom, e.finNom - e.debutNom);
            bool donne = false;
            for (std::size_t i = 1; i < mots.size(); ++i)
                donne = donne || mots[i] == nom;
            if (!donne)
                faute("a refusal names an argument that is not on the command line");
        }
        return 0;
    }
    if (ligne.action != Action::dialogue) {
        if (mots.size() != 2)
            faute("--help or --version taken with other arguments");
        return 0;
    }

    // A line that no question takes: a question asked fails there.
    std::istringstream entree("?\n");
    SortieMemoire sortie, erreurs;
    std::streambuf* const ancienneSortie = std::cout.rdbuf(&sortie);
    std::streambuf* const anciennesErreurs = std::cerr.rdbuf(&erreurs);
    appel = {};
    bool fini = false;
    try {
        dialogue(entree, {table}, false, ligne);
        fini = true;
    } catch (const Echec&) {
    }
    std::cout.rdbuf(ancienneSortie);
    std::cerr.rdbuf(anciennesErreurs);
    if (fini != (appel.methode != SIZE_MAX))
        faute("the dialogue ended without a failure and without a method");
    if (appel.methode != SIZE_MAX)
        verifierAppel(ligne, sortie, entree);
    return 0;
}

// Fuzz target: the bytes are a command line, its arguments separated by NUL
// bytes. The command line is read, then the dialogue runs on what it gives,
// its input a line that answers no question, and with methods that only
// record what they are handed: nothing is computed, no file is written.
//
// The target checks what the command line promises: a refused one names
// one of its arguments, or none; a method is run only when the options give
// every answer it needs, then with no question, no text on standard output
// and nothing taken from the input, with the values that the C library
// reads from the whole of each option's text, inside the method's domain,
// and with the table's name given, else the method's own.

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
#include <vector>

#include "console.h"
#include "lecture.h"
#include "textes.h"
#include "dialogue.h"
#include "echec.h"
#include "ligne_commande.h"
#include "resolution.h"
#include "sortie_memoire.h"

namespace {

// What a method was handed.
struct Appel {
    int methode = 0;
    double pasX = 0, pasT = 0, T = 0, L = 0;
    int dimension = 0;
    std::string nom;
};
Appel appel;

void analytique(double pasX, double pasT, int DIMENSION, std::string_view nom)
{
    appel = {1, pasX, pasT, 0, 0, DIMENSION, std::string(nom)};
}

void numerique(double pasX, double pasT, double T, double L, std::string_view nom)
{
    appel = {2, pasX, pasT, T, L, 0, std::string(nom)};
}

constexpr Methodes enregistreuses{analytique, numerique};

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
    if (entierDonne(ligne.methode) != appel.methode)
        faute("the method run is not the one given");
    if (appel.pasT != reelDonne(ligne.pasTemps) || appel.pasX != reelDonne(ligne.pasEspace))
        faute("a step handed over is not the one given");
    const std::string_view defaut = appel.methode == 1 ? nomTableAnalytique : nomTableNumerique;
    if (appel.nom != (ligne.sortie ? *ligne.sortie : std::string(defaut)))
        faute("the table's name is neither the one given nor the method's own");
    try {
        if (appel.methode == 1) {
            if (appel.dimension != entierDonne(ligne.dimension) || ligne.tempsFinal)
                faute("the dimension handed over is not the one given");
            verifierAnalytique(appel.dimension);
        } else {
            if (appel.T != reelDonne(ligne.tempsFinal) || ligne.dimension || appel.L != 1)
                faute("T handed over is not the one given");
            verifierNumerique(appel.pasX, appel.pasT, appel.T, appel.L);
        }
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
        dialogue(entree, enregistreuses, false, ligne);
        fini = true;
    } catch (const Echec&) {
    }
    std::cout.rdbuf(ancienneSortie);
    std::cerr.rdbuf(anciennesErreurs);
    if (fini != (appel.methode != 0))
        faute("the dialogue ended without a failure and without a method");
    if (appel.methode != 0)
        verifierAppel(ligne, sortie, entree);
    return 0;
}

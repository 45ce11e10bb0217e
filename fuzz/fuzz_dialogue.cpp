// Fuzz target: the bytes are the whole standard input of one run of the
// program, dialogue and method included, in a scratch directory.
//
// The program itself bounds nothing but what memory bounds. So that each
// input finishes fast, the target reads the answers ahead with the
// dialogue's own reads and skips inputs that would ask for a large table;
// inputs whose reads fail, or whose values lie outside a method's domain,
// are all run, since the program stops before any work then.
//
// Each run starts with both tables in place, and the target checks what
// the run promises: status 0 ends with a confirmation line (that table
// holds every record, the other is as it was) or with "Choix incorrect"
// (both as they were); status 1 has its message on standard error, no
// confirmation, and both tables as they were, byte for byte. No run leaves
// any other file. Standard error holds one line a message: at most one
// warning for text left after the last answer, then for status 1 the
// error, and nothing else. The input is no terminal: the first failure ends
// the run.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

#include "console.h"
#include "lecture.h"
#include "textes_commun.h"
#include "dialogue.h"
#include "echec.h"
#include "precision.h"
#include "Resolution_numerique.h"
#include "resolution.h"
#include "sortie_memoire.h"

namespace {

namespace fs = std::filesystem;

// The largest work an input may ask for.
constexpr int dimensionMax = 40;               // dim^3 terms of the series
constexpr long long enregistrementsMax = 20000; // records of the scheme

// Reads the bytes of the input in place.
class EntreeMemoire : public std::streambuf {
public:
    EntreeMemoire(const std::uint8_t* donnees, std::size_t taille)
    {
        char* debut = const_cast<char*>(reinterpret_cast<const char*>(donnees));
        setg(debut, debut, debut + taille);
    }
};

// What the answers ask for, read as the dialogue reads them: whether the
// work is too large for an input, and how many records the table must hold
// if the run confirms it. A read that fails ends the dialogue before any
// work.
struct Prevision {
    bool tropDeTravail = false;
    long long enregistrements = -1;
};

Prevision prevoir(const std::uint8_t* donnees, std::size_t taille)
{
    EntreeMemoire tampon(donnees, taille);
    std::istream entree(&tampon);
    LecteurReponses lecteur(entree);
    Prevision p;
    try {
        const int choix = lecteur.lireEntier("");
        const double pasT = lecteur.lireReel("");
        const double pasX = lecteur.lireReel("");
        if (choix == 1) {
            const long long dim = lecteur.lireEntier("");
            p.tropDeTravail = dim > dimensionMax;
            p.enregistrements = (dim - 1) * dim;
        } else if (choix == 2) {
            const double T = lecteur.lireReel("");
            const long long n = compte(longueurDomaine, pasX);
            const long long m = compte(T, pasT);
            p.tropDeTravail =
                n > enregistrementsMax || m > enregistrementsMax || (n + 1) * (m + 1) > enregistrementsMax;
            p.enregistrements = (n + 1) * (m + 1);
        }
    } catch (const Echec&) {
    }
    return p;
}

[[noreturn]] void faute(const char* quoi, const SortieMemoire& sortie, const SortieMemoire& erreurs)
{
    std::fprintf(stderr, "fuzz_dialogue: %s\n--- sortie:\n%s\n--- erreurs:\n%s\n", quoi, sortie.texte.c_str(),
                 erreurs.texte.c_str());
    std::abort();
}

bool finitPar(const std::string& texte, std::string_view fin)
{
    return texte.size() >= fin.size() && texte.compare(texte.size() - fin.size(), fin.size(), fin) == 0;
}

// Whether texte is made of whole lines: warnings (prefixeAttention),
// three at most (the text left after the last answer, then a scheme's grid
// that stops short in space, in time, or the series' abscissas that do not
// end at x = 1), then, when echec, one line of a failure
// (prefixeErreur, and no warning).
bool lignesDeMessages(const std::string& texte, bool echec)
{
    if (!texte.empty() && texte.back() != '\n')
        return false;
    std::vector<std::string_view> lignes;
    for (std::size_t p = 0; p < texte.size();) {
        const std::size_t fin = texte.find('\n', p) + 1;
        lignes.emplace_back(texte.data() + p, fin - p);
        p = fin;
    }
    if (echec && lignes.empty())
        return false;
    const std::size_t avertissements = lignes.size() - (echec ? 1 : 0);
    if (avertissements > 3)
        return false;
    for (std::size_t i = 0; i < avertissements; ++i) {
        if (lignes[i].rfind(prefixeAttention(), 0) != 0)
            return false;
    }
    return !echec || (lignes.back().rfind(prefixeErreur(), 0) == 0 &&
                      lignes.back().rfind(prefixeAttention(), 0) != 0);
}

// The tables each run starts with.
const std::string ancienneAnalytique = "ancienne table analytique\n";
const std::string ancienneNumerique = "ancienne table numerique\n";

std::string contenu(const char* nom)
{
    std::ifstream f(nom, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void placer(const char* nom, const std::string& texte)
{
    std::ofstream f(nom, std::ios::binary | std::ios::trunc);
    f << texte;
    if (!f) {
        std::perror("fuzz_dialogue: old table");
        std::abort();
    }
}

// Whether the scratch directory holds the two tables and nothing else.
bool seulesLesTables()
{
    int n = 0;
    for (const auto& e : fs::directory_iterator("."))
        n += e.path().filename() == "analytique.dat" || e.path().filename() == "numerique.dat" ? 1 : 100;
    return n == 2;
}

long long lignesDe(const char* nom)
{
    std::ifstream f(nom, std::ios::binary);
    long long lignes = 0;
    for (char c; f.get(c);)
        lignes += c == '\n';
    return lignes;
}

// The whole run as main makes it, without a command line, with the bytes
// as standard input.
int lancerProgramme(std::istream& entree)
{
    initialiserUniteFlottante();
    char nom[] = "resolution";
    const char* const arguments[] = {nom, nullptr};
    return programme(1, arguments, entree);
}

} // namespace

namespace {

// The scratch directory of the session, entered for each run only, so that
// the fuzzer's own relative paths (corpus, artifacts) keep their meaning.
// Removed when the fuzzer exits; after a crash it is left, with the tables
// of the crashing run.
std::string cheminTravail;
int dossierTravail = -1;
int dossierFuzzer = -1;

void supprimerDossierTravail()
{
    std::error_code ignore;
    fs::remove_all(cheminTravail, ignore);
}

void entrer(int dossier)
{
    if (fchdir(dossier) != 0) {
        std::perror("fuzz_dialogue: fchdir");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char modele[] = "/tmp/fuzz-resolution-XXXXXX";
    if (mkdtemp(modele) == nullptr || (dossierTravail = open(modele, O_RDONLY | O_DIRECTORY)) < 0 ||
        (dossierFuzzer = open(".", O_RDONLY | O_DIRECTORY)) < 0) {
        std::perror("fuzz_dialogue: scratch directory");
        std::abort();
    }
    cheminTravail = modele;
    std::atexit(supprimerDossierTravail);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const Prevision prevu = prevoir(donnees, taille);
    if (prevu.tropDeTravail)
        return -1; // not added to the corpus
    entrer(dossierTravail);
    placer("analytique.dat", ancienneAnalytique);
    placer("numerique.dat", ancienneNumerique);

    EntreeMemoire tampon(donnees, taille);
    std::istream entree(&tampon);
    SortieMemoire sortie, erreurs;
    auto* const ancienneSortie = std::cout.rdbuf(&sortie);
    auto* const anciennesErreurs = std::cerr.rdbuf(&erreurs);
    std::cout.clear();
    std::cerr.clear();

    const int statut = lancerProgramme(entree);

    std::cout.rdbuf(ancienneSortie);
    std::cerr.rdbuf(anciennesErreurs);
    std::cout.clear();
    std::cerr.clear();

    const bool analytiqueIntacte = contenu("analytique.dat") == ancienneAnalytique;
    const bool numeriqueIntacte = contenu("numerique.dat") == ancienneNumerique;
    const bool confirme = sortie.texte.find("Resultat cree") != std::string::npos;
    if (!seulesLesTables())
        faute("un fichier de plus que les tables, ou une table absente", sortie, erreurs);
    if (statut == 0) {
        if (!lignesDeMessages(erreurs.texte, false))
            faute("statut 0 avec un message d'erreur", sortie, erreurs);
        if (finitPar(sortie.texte, "\t Choix incorrect\n")) {
            if (!analytiqueIntacte || !numeriqueIntacte || confirme)
                faute("choix incorrect avec une table", sortie, erreurs);
        } else if (finitPar(sortie.texte, "Resultat cree dans le fichier analytique.dat\n")) {
            if (!numeriqueIntacte || analytiqueIntacte || lignesDe("analytique.dat") != 2 * prevu.enregistrements)
                faute("table analytique incompl\xE8te, ou table numerique chang\xE9" "e", sortie, erreurs);
        } else if (finitPar(sortie.texte, "Resultat cree dans le fichier numerique.dat\n")) {
            if (!analytiqueIntacte || numeriqueIntacte || lignesDe("numerique.dat") != 2 * prevu.enregistrements)
                faute("table numerique incompl\xE8te, ou table analytique chang\xE9" "e", sortie, erreurs);
        } else {
            faute("statut 0 sans fin de dialogue", sortie, erreurs);
        }
    } else if (statut == 1) {
        if (!lignesDeMessages(erreurs.texte, true))
            faute("statut 1 sans message d'erreur", sortie, erreurs);
        if (confirme)
            faute("statut 1 avec une confirmation", sortie, erreurs);
        if (!analytiqueIntacte || !numeriqueIntacte)
            faute("statut 1 et une table chang\xE9" "e", sortie, erreurs);
    } else {
        faute("statut inattendu", sortie, erreurs);
    }
    entrer(dossierFuzzer);
    return 0;
}

// The page's computations: the program resolution and the tool
// resolution-convergence, their own code, run in the browser's worker
// (site/calcul.js) as they run on a command line. Their arguments are the
// page's form; their tables are written into the module's file system in
// memory, from which the worker takes the file's bytes as they are; their
// standard output and standard error reach the worker line by line; their
// progress reaches it through the observer of every Progression.
#include "console.h"
#include "dialogue.h"
#include "lecture_table.h"
#include "ligne_convergence.h"
#include "outil_convergence.h"
#include "progression.h"
#include "remplir.h"
#include "solution_exacte.h"
#include "textes_commun.h"
#include "textes_page.h"

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <new>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The worker's function for the progress: units done, the total, the
// program's own line ("42 % - reste ~3 s").
EM_JS(void, envoyerProgression, (double fait, double total, const char* texte), {
    if (Module["progression"])
        Module["progression"](fait, total, UTF8ToString(texte));
});

using Horloge = std::chrono::steady_clock;

Horloge::time_point debutTravail, dernierEnvoi;

// At most ten messages a second, the first and the last always: the worker
// posts each one to the page.
void observer(std::uint64_t fait, std::uint64_t total) noexcept
{
    const auto maintenant = Horloge::now();
    if (fait == 0)
        debutTravail = maintenant;
    else if (fait < total && maintenant - dernierEnvoi < std::chrono::milliseconds(100))
        return;
    dernierEnvoi = maintenant;
    const double ecoule = std::chrono::duration<double>(maintenant - debutTravail).count();
    try {
        const std::string ligne = fait == 0 ? std::string() : ligneProgression(fait, total, ecoule);
        envoyerProgression(static_cast<double>(fait), static_cast<double>(total), ligne.c_str());
    } catch (const std::bad_alloc&) {
        // No memory for the line: this message is left out, the work goes on.
    }
}

// argv of a program named nom, with the page's arguments.
int lancer(int (*executer)(int, const char* const[]), const char* nom, const std::vector<std::string>& arguments)
{
    std::vector<const char*> argv{nom};
    for (const std::string& a : arguments)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);
    observerProgression(&observer);
    const int statut = executer(static_cast<int>(arguments.size() + 1), argv.data());
    observerProgression(nullptr);
    std::fflush(stdout);
    std::fflush(stderr);
    return statut;
}

int leProgramme(int argc, const char* const argv[])
{
    // No dialogue on the page: a question the options leave open meets
    // the end of an empty input, as a program whose input is closed does.
    std::istringstream rien;
    return programme(argc, argv, rien);
}

// The program resolution with these arguments, in the current directory.
int executerTable(const std::vector<std::string>& arguments)
{
    return lancer(&leProgramme, "resolution", arguments);
}

// The tool resolution-convergence with these arguments.
int executerEtude(const std::vector<std::string>& arguments)
{
    return lancer(&executerConvergence, "resolution-convergence", arguments);
}

// The levels the study of these arguments computes, as the tool reads its
// command line: its levels for each scheme it compares; 0 for a command
// line it refuses.
int niveauxEtude(const std::vector<std::string>& arguments)
{
    std::vector<const char*> argv{"resolution-convergence"};
    for (const std::string& a : arguments)
        argv.push_back(a.c_str());
    argv.push_back(nullptr);
    const Lecture lecture = lireLigneConvergence(static_cast<int>(arguments.size() + 1), argv.data());
    if (!lecture.demande)
        return 0;
    const Demande& d = *lecture.demande;
    return d.etude.niveaux * static_cast<int>(std::max<std::size_t>(1, d.schemas.size()));
}

emscripten::val tableauDe(const std::vector<double>& valeurs)
{
    return emscripten::val::global("Float64Array")
        .new_(emscripten::val(emscripten::typed_memory_view(valeurs.size(), valeurs.data())));
}

// The table nom read back by the tables' reader, as a grid: {x, t, U,
// exacte}, U and the true solution at U[j nx + i] for x[i], t[j]; or
// {faute} with the reader's words.
emscripten::val grille(const std::string& nom)
{
    emscripten::val resultat = emscripten::val::object();
    try {
        const GrilleLue g = lireGrille(nom);
        const std::size_t nx = g.x.size(), nt = g.t.size();
        const SolutionExacteGrille exacte(g.x, g.t);
        std::vector<double> U(nx * nt), V(nx * nt);
        for (std::size_t i = 0; i < nx; ++i)
            for (std::size_t j = 0; j < nt; ++j) {
                U[j * nx + i] = g.U[i * nt + j];
                V[j * nx + i] = exacte.valeur(i, j);
            }
        resultat.set("x", tableauDe(g.x));
        resultat.set("t", tableauDe(g.t));
        resultat.set("U", tableauDe(U));
        resultat.set("exacte", tableauDe(V));
    } catch (const PasUneTable& e) {
        resultat.set("faute", pourMessages(nom + std::string(texte::remplir(texte::pasUneTable, {e.raison}))));
    } catch (const LectureImpossible& e) {
        resultat.set("faute", composer(texte::page::lectureImpossible, {nom, pourMessages(e.raison)}));
    } catch (const MemoireTableLue&) {
        resultat.set("faute", pourMessages(texte::memoireInsuffisante));
    }
    return resultat;
}

} // namespace

EMSCRIPTEN_BINDINGS(resolution_page)
{
    emscripten::register_vector<std::string>("Arguments");
    emscripten::function("executerTable", &executerTable);
    emscripten::function("executerEtude", &executerEtude);
    emscripten::function("niveauxEtude", &niveauxEtude);
    emscripten::function("grille", &grille);
}

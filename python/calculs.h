// What the module computes, without Python: the grids of both methods with
// every array had beforehand, a computation that can be stopped, and the
// progress the module counts.
//
// Each calcul is made in two steps. Its constructor, on the caller's thread,
// checks the domain with the programs' rules (HorsDomaine, whose message is
// the programs' own) and the memory with their check (memoire.h, fed by the
// numerics' sizes; MemoireInsuffisante), and has every array the
// computation fills: memory
// that cannot be had fails there, before anything is computed. calculer()
// then computes, on any thread, under the program's floating-point state;
// it asks for no memory but the numerics' own few vectors, and throws
// Annule as soon as it sees that its Annulation was asked for.
#pragma once

#include "Resolution_analytique.h"
#include "Resolution_numerique.h"
#include "echec.h"
#include "reglages_schema.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// ---- Stopping and progress -----------------------------------------------------

// A computation's request to stop, made from another thread.
class Annulation {
public:
    void demander();
    bool demandee() const { return demandee_.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> demandee_{false};
};

// Thrown by a computation that stopped on its Annulation.
struct Annule {};

// Memory that cannot be had: the message (Latin-1) is the programs'.
struct MemoireInsuffisante : Echec {
    using Echec::Echec;
};

// One unit of work done (a step of the scheme, a time or an abscissa of the
// series, a piece of a table read or of the scheme's block made ready):
// counted, then, if a test asked for a
// pause at this point, held there until the pause is lifted or the
// computation's annulation is asked for.
void uniteFaite(const Annulation& annulation);
// Units done by every computation since the module was loaded.
std::uint64_t unitesFaites();
// For the tests: the units done beyond unitesFaites() + unites wait;
// leverPause() lets them go on. enPause() counts the threads held.
void pauserApres(std::uint64_t unites);
void leverPause();
unsigned enPause();

// executerEnParallele, each task under the program's floating-point state:
// the threads it starts take the state of the thread that starts them.
void executerSousUniteProgramme(std::size_t nombre, unsigned fils, const std::function<void(std::size_t)>& tache);

// ---- The scheme ----------------------------------------------------------------

// The grid of the scheme on [0, 1] (maillageSchema, of the counting asked
// for): x = i pasX for i = 0 ... n, t = j pasT for j = 0 ... m, or the grid
// that ends at 1 and T, with the warnings of a grid that stops short or
// whose step was not the one asked for (avertissementsGrille, Latin-1), and U at each of its (n + 1)
// (m + 1) nodes, as doubles,
// column by column: U(i, j) at valeurs()[j (n + 1) + i], the table's
// values exactly (the initial level's doubles, then the levels as the
// scheme stores them: in single precision its floats widened, in double
// precision its doubles).
class CalculNumerique {
public:
    // calcul: the scheme's settings and the grid's counting (calculDe), on
    // the fast path.
    CalculNumerique(double pasX, double pasT, double T, const ValeursCalcul& calcul, unsigned fils);
    void calculer(const Annulation& annulation);

    std::size_t noeuds() const { return grille_.x.points; }
    std::size_t niveaux() const { return grille_.t.points; }
    const std::vector<std::string>& avertissements() const { return avertissements_; }
    std::vector<double> x, t;
    // U once computed: (n + 1) (m + 1) doubles in a block this object owns.
    const double* valeurs() const;

private:
    Maillage grille_;
    Schema schema_;
    unsigned fils_;
    std::vector<std::string> avertissements_;
    // The levels as the scheme fills them. In single precision the block has
    // room for U as doubles, which calculer() widens the floats into in
    // place; in double precision, room for one level more, which calculer()
    // moves the levels up into to put the initial level before them.
    TableSchema<float> simple_;
    TableSchema<double> double_;
};

// ---- The true solution ------------------------------------------------------------

// An array of doubles as numpy describes it: its first value, and for each
// axis its extent and the bytes from one value to the next along it.
struct VueTableau {
    const double* donnees;
    std::vector<std::ptrdiff_t> forme, pas;
};

// Two shapes that do not broadcast together: the message (Latin-1) names
// them as Python writes them.
struct FormesIncompatibles : Echec {
    using Echec::Echec;
};

// The true solution (solutionExacte) at every point of x and t broadcast
// together as numpy broadcasts: the result's shape is the broadcast shape,
// U(index) = solutionExacte(x(index), t(index)), stored in C order. The
// points are computed by pieces on the threads: within a piece, the values
// of x that vary along axes where t does not, against those of t, as a grid
// (SolutionExacteGrille, which gives solutionExacte's doubles at less cost).
class CalculExacte {
public:
    // The arrays must stay as they are until calculer() has returned.
    CalculExacte(const VueTableau& x, const VueTableau& t, unsigned fils);
    void calculer(const Annulation& annulation);

    std::vector<std::ptrdiff_t> forme;
    std::unique_ptr<double[]> U;

private:
    // The axes of the result, by what varies along them: both arrays, x
    // alone, t alone (the axes of extent 1 are none of them). For each, its
    // extent and the bytes of one step along it in x, in t and in U.
    struct Axes {
        std::vector<std::ptrdiff_t> etendue, pasX, pasT, pasU;
        std::size_t nombre = 1; // points: the product of the extents
        void ajouter(std::ptrdiff_t e, std::ptrdiff_t px, std::ptrdiff_t pt, std::ptrdiff_t pu);
    };
    Axes communs_, abscisses_, instants_;
    const char* x_;
    const char* t_;
    unsigned fils_;
    std::size_t total_ = 0;
    std::string message_; // memory that cannot be had
};

// ---- The series ----------------------------------------------------------------

// The series on x = i pasX for i = 0 ... DIMENSION - 2 and t = j pasT for
// j = 0 ... DIMENSION - 1: U(i, j) at U[i DIMENSION + j], a block left
// unwritten until calculer() fills it (its pages are had as they are
// written). A dimension beyond an int cannot be had; texteDimension is how
// the message writes it, taille its value as a double (DIMENSION may be
// clamped to a long long; taille is inf beyond a double), of which the
// message counts the memory.
class CalculAnalytique {
public:
    CalculAnalytique(double pasX, double pasT, long long DIMENSION, double taille, const std::string& texteDimension,
                     unsigned fils);
    void calculer(const Annulation& annulation);

    std::size_t lignes() const { return x.size(); }
    // The warning of abscissas that do not end at x = 1
    // (avertissementsAbscissesSerie, Latin-1).
    const std::vector<std::string>& avertissements() const { return avertissements_; }
    std::size_t colonnes() const { return t.size(); }
    std::vector<double> x, t;
    std::unique_ptr<double[]> U;

private:
    double pasX_, pasT_;
    int DIMENSION_;
    unsigned fils_;
    std::vector<double> sinus_; // the scratch of each thread
    std::string message_;       // memory that cannot be had
    std::vector<std::string> avertissements_;
};

// A convergence study of the scheme: levels of ever finer steps, each
// computed in memory (no table text) and compared with the true solution at
// every point of its grid.
#pragma once

#include "Resolution_numerique.h"
#include "domaine.h"
#include "maillage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which steps are halved from one level to the next.
enum class Raffinement { lesDeux, espace, temps };

struct Etude {
    double pasT = 0.0625;
    double pasX = 0.0625;
    double T = 0.5;
    int niveaux = 8;
    Raffinement raffiner = Raffinement::lesDeux;
    // The scheme's settings (those of the command line: schemaDe).
    Schema schema;
    // The grid that ends at x = 1 and t = T, whose error measures the
    // scheme; quotientTronque studies the program's own tables.
    Comptage comptage = Comptage::plusProche;
    // The errors also of the extrapolation (4 U(k/2) - U(k)) / 3 of each
    // level and the next, at the level's nodes.
    bool richardson = false;
    // The time step alone refined (--raffiner temps-seul), the errors
    // measured also against the exact solution in time of the
    // space-discrete problem (solution_semi_discrete.h): the time error
    // apart.
    bool erreurEnTemps = false;
};

inline bool tempsSeul(const Etude& e)
{
    return e.erreurEnTemps && e.raffiner == Raffinement::temps;
}

// The schemes a study compares (--schemas), each by its word: what it sets
// over the scheme of the command line (whose precision it keeps).
struct SchemaCompare {
    std::string_view mot;
    double theta;
    int demarrage;
    double gradation;
};
inline constexpr SchemaCompare schemasCompares[] = {
    {"crank-nicolson", 0.5, 0, 1}, {"euler-implicite", 1, 0, 1}, {"euler-explicite", 0, 0, 1},
    {"demarrage", 0.5, 2, 1},      {"graduee", 0.5, 0, 2},
};
Schema schemaCompare(Schema schema, const SchemaCompare& compare);

// The steps of level k (0: the coarsest, the steps given): each refined one
// divided by 2^k, exactly.
double pasTNiveau(const Etude& e, int k);
double pasXNiveau(const Etude& e, int k);

// The grid of level k: the scheme's on [0, 1] up to T, counted as the
// study asks (maillageSchema): ending at 1 and T, or truncated as the
// program's tables are.
Maillage maillageNiveau(const Etude& e, int k);

// Three errors of values on a grid: the largest over every point, the root
// mean square, the largest at the last time.
struct Ecarts {
    double maximale = 0;
    double quadratique = 0;
    double finale = 0;
};

// The errors of one level: the scheme on its grid against solutionExacte
// at its nodes, over the (n + 1) (m + 1) points.
struct ErreursNiveau {
    double pasT = 0, pasX = 0;
    int n = 0, m = 0;
    std::uint64_t enregistrements = 0;
    double maximale = 0;   // over every point
    double quadratique = 0; // root mean square over every point
    double finale = 0;     // largest at the last time, t = m pasT
    // Against the space-discrete problem's solution (tempsSeul); the
    // extrapolation's against the true solution and against that one.
    std::optional<Ecarts> enTemps, extrapolee, extrapoleeEnTemps;
};

// A level's values all as doubles, level j at [j (n + 1) + i].
using ValeursNiveau = std::vector<double>;

// Computes one level. Throws std::bad_alloc when its table cannot be had.
// enTemps: its errors against the space-discrete problem too; valeurs, if
// given, receives the level's values; apresPas, if given, is called after
// each of the scheme's m steps.
ErreursNiveau calculerNiveau(const Maillage& grille, const Schema& schema, bool enTemps = false,
                             ValeursNiveau* valeurs = nullptr, const std::function<void()>& apresPas = {});

// The extrapolation of a level (grossiere, U) and the next (fine, V) at
// the level's nodes, which are the next's even ones along each refined
// axis: its errors in r.extrapolee (and r.extrapoleeEnTemps with enTemps).
void extrapoler(const Etude& e, const Maillage& grossiere, const ValeursNiveau& U, const Maillage& fine,
                const ValeursNiveau& V, ErreursNiveau& r);

// The blocks calculerNiveau takes for a level, in bytes: its table's two,
// and the true solution's factors of its abscissas and instants.
struct OctetsNiveau {
    TailleTableSchema table;
    double facteurs;
    double total() const { return table.total() + facteurs; }
};
OctetsNiveau octetsNiveau(const Maillage& grille, const Schema& schema);

// The columns: a header naming them, then a line a level with the orders of
// its three errors against the level before ("-" on the first), as
// log2(before / now): the steps halve from one level to the next.
// The study's columns beyond these, when it asks for them: the three
// errors and their orders against the space-discrete solution (suffix
// _temps), of the extrapolation (_richardson), of the extrapolation against
// the space-discrete solution (_richardson_temps); "-" where a level has
// none.
std::string enTeteEtude(const Etude& e = {});
std::string ligneEtude(const ErreursNiveau& niveau, const ErreursNiveau* precedent, const Etude& e = {});

// The first rule of the domain the study breaks, at its coarsest level or
// its finest, with the level: none when every level can be computed.
struct FauteEtude {
    int niveau;
    Faute faute;
};
std::optional<FauteEtude> verifierEtude(const Etude& e);

// On the grid that ends at x = 1 and t = T, a step of the coarsest level
// that does not divide its end: halved from level to level, the steps taken
// would not halve. Which one, its end, and the two nearest steps that
// divide it (the larger 0 when there is none).
struct PasNonDiviseur {
    Donnee donnee;
    double pas, fin;
    double plusPetit, plusGrand;
};
std::optional<PasNonDiviseur> pasNonDiviseur(const Etude& e);

// The gnuplot script of the log-log picture of the three errors against the
// refined step (pasX when both are), with a line of slope 2 through the
// coarsest level's error at the last time, written on gnuplot's standard
// output. Its text is UTF-8.
std::string scriptImage(const Etude& e, const std::vector<ErreursNiveau>& niveaux);

// The picture of several schemes: the error at the last time against the
// refined step, one curve a scheme (and, with the extrapolation, one dashed
// curve of its extrapolation), with lines of slopes 1, 2 and 4 through the
// first scheme's coarsest level.
std::string scriptImageSchemas(const Etude& e, const std::vector<const SchemaCompare*>& schemas,
                               const std::vector<std::vector<ErreursNiveau>>& etudes);

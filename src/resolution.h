// The two programs of the dialogue, and what they are built on.
//
// startAnalytique and startNumerique check their inputs and the memory they
// need before any file is touched, compute, write their table (nom, in the
// current directory by default "analytique.dat", "numerique.dat"; "-" for
// standard output, see table.h), showing progress on a terminal, and print
// the confirmation line once the table is complete on disk (standard
// error's, for a table on standard output). Every failure (a value outside
// the method's domain, memory that cannot be had, a file that cannot be
// written) throws Echec before the confirmation.
//
// Each program has a straightforward twin, suffixed Reference: the series
// term by term, AlgoThomas at every step, the table record by record. The
// fast ones write the same bytes; the tests and benchmarks compare the two.
#pragma once

#include "Algo_thomas.h"
#include "Resolution_analytique.h"
#include "Resolution_numerique.h"
#include "echec.h"
#include "enregistrement.h"
#include "parallele.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Progression;
class TableResultat;

// The names of the two tables.
inline constexpr std::string_view nomTableAnalytique = "analytique.dat";
inline constexpr std::string_view nomTableNumerique = "numerique.dat";

// ---- The programs -------------------------------------------------------------

// The (DIMENSION - 1) * DIMENSION records of the series on the grid
// x = i pasX, t = j pasT. Domain: DIMENSION >= 1; the steps are free.
void startAnalytique(double pasX, double pasT, int DIMENSION, std::string_view nom = nomTableAnalytique);
void startAnalytiqueReference(double pasX, double pasT, int DIMENSION, std::string_view nom = nomTableAnalytique);

// The (n + 1) * (m + 1) records of the scheme, n = L / pasX and
// m = T / pasT. Domain: pasX > 0 with n >= 2, pasT > 0, T >= 0, counts
// within int.
void startNumerique(double pasX, double pasT, double T, double L, std::string_view nom = nomTableNumerique);
void startNumeriqueReference(double pasX, double pasT, double T, double L,
                             std::string_view nom = nomTableNumerique);

// ---- Their domains ---------------------------------------------------------------
//
// The rules the programs check before anything is touched, each with the
// answers of the dialogue it depends on, so that a dialogue can check an
// answer as soon as it is read and name the answers a refusal is about.

// The answers of the dialogue a program takes.
enum class Donnee { pasT, pasX, dimension, T };

// A value outside a program's domain: the message (Latin-1, as every
// Echec's) and the answers it depends on.
struct HorsDomaine : Echec {
    HorsDomaine(std::vector<Donnee> d, const std::string& message) : Echec(message), donnees(std::move(d)) {}
    std::vector<Donnee> donnees;
};

// Each returns the message of the first rule the answer breaks, or an empty
// string. The numeric method's rules: pasT > 0; pasX > 0 with L / pasX
// giving from 2 to INT_MAX intervals; T >= 0 and, for a positive pasT,
// T / pasT giving at most INT_MAX steps. The series': DIMENSION >= 1.
std::string horsDomainePasT(double pasT);
std::string horsDomainePasX(double pasX, double L);
std::string horsDomaineT(double T, double pasT);
std::string horsDomaineDimension(int DIMENSION);

// The same rules on all the answers of a program at once, in the order the
// program itself checks them: throws HorsDomaine for the first one broken.
// An answer not known yet (nullopt) is left out, with every rule it is part
// of: what a dialogue can check of the answers it has.
void verifierAnalytique(int DIMENSION);
void verifierNumerique(std::optional<double> pasX, std::optional<double> pasT, std::optional<double> T, double L);

// ---- Their tables ---------------------------------------------------------------
//
// Each writer appends its records to table in file order (x outer, t inner)
// and, if progression is given, counts its work there as records reach the
// table. The fast ones format pieces of the table on fils threads and hand
// them to the table in order.

// The series: abscissas spread over the threads, one unit of progress each.
// EcritureSerie holds what the writing needs (the texts of the coordinates,
// the buffers of the threads), had when it is made: the programs make it
// before the table file. ecrireSerie makes one and writes.
class EcritureSerie {
public:
    EcritureSerie(const FacteursSerie& facteurs, double pasT, unsigned fils);
    // Once.
    void ecrire(TableResultat& table, Progression* progression = nullptr);

private:
    const FacteursSerie& facteurs_;
    TextesGrille textesX_;
    TextesGrille textesT_;
    ProductionEnOrdre production_;
};
void ecrireSerie(TableResultat& table, const FacteursSerie& facteurs, double pasT, unsigned fils,
                 Progression* progression = nullptr);
void ecrireSerieReference(TableResultat& table, double pasX, double pasT, int DIMENSION,
                          Progression* progression = nullptr);

// A piece of the scheme's table: 4096 records, some 110 kB of text (10^6
// records on 15 processors: 29.7 ms in pieces of 1024, 24.8 ms of 4096,
// 40.0 ms of 16384, where too few pieces are in flight at a time).
inline constexpr std::size_t recordsParMorceau = 4096;

// The scheme: recordsParMorceau records to a piece, one unit of progress a
// record. EcritureSchema holds what the writing needs, as EcritureSerie;
// the values of U are read when it writes.
class EcritureSchema {
public:
    EcritureSchema(const TableNumerique& U, double pasX, double pasT, unsigned fils,
                   std::size_t parMorceau = recordsParMorceau);
    // Once.
    void ecrire(TableResultat& table, Progression* progression = nullptr);

private:
    const TableNumerique& U_;
    std::size_t niveaux_;
    std::size_t total_;
    std::size_t parMorceau_;
    TextesGrille textesX_;
    TextesGrille textesT_;
    ProductionEnOrdre production_;
};
void ecrireSchema(TableResultat& table, const TableNumerique& U, double pasX, double pasT, unsigned fils,
                  std::size_t parMorceau = recordsParMorceau, Progression* progression = nullptr);
void ecrireSchemaReference(TableResultat& table, const TableNumerique& U, double pasX, double pasT,
                           Progression* progression = nullptr);

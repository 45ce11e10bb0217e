// The writers of the programs' tables.
//
// Each writer appends its records to table in file order (x outer, t inner)
// and, if progression is given, counts its work there as records reach the
// table. The fast ones format pieces of the table on fils threads and hand
// them to the table in order.
//
// Every writer writes its numbers with chiffres significant digits (1 ...
// 17, see format.h), six by default: the tables as they have always been.
// The scheme's writers take its grid and its table in single precision (the program's)
// or in double precision, whose values are written as the doubles they are.
#pragma once

#include "Resolution_analytique.h"
#include "Resolution_numerique.h"
#include "enregistrement.h"
#include "parallele.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class Progression;
class TableResultat;

// A step of the scheme counts one unit a node; a record written counts what
// it costs beside a node-step: about as much on the fast paths (29.5 ns a
// node-step, 18 ns a record on all processors, 31 ns on one), four times as
// much record by record as it was set (34 ns a node-step, 161 ns a record;
// 63 ns since the table's own number conversion, which only the estimate of
// the straightforward program's time left depends on).
inline constexpr std::uint64_t poidsEnregistrement = 1;
inline constexpr std::uint64_t poidsEnregistrementReference = 4;

// The series on its grid (maillageSerie, the factors' own): abscissas
// spread over the threads, one unit of progress each.
// EcritureSerie holds what the writing needs (the texts of the coordinates,
// the buffers of the threads), had when it is made: the programs make it
// before the table file. ecrireSerie makes one and writes.
class EcritureSerie {
public:
    EcritureSerie(const FacteursSerie& facteurs, const Maillage& grille, unsigned fils,
                  int chiffres = chiffresParDefaut);
    // Once.
    void ecrire(TableResultat& table, Progression* progression = nullptr);

    // The texts of the coordinates, for the checks of what the digits lose.
    const TextesGrille& textesX() const { return textesX_; }
    const TextesGrille& textesT() const { return textesT_; }

private:
    const FacteursSerie& facteurs_;
    int chiffres_;
    TextesGrille textesX_;
    TextesGrille textesT_;
    ProductionEnOrdre production_;
};
void ecrireSerie(TableResultat& table, const FacteursSerie& facteurs, const Maillage& grille, unsigned fils,
                 Progression* progression = nullptr, int chiffres = chiffresParDefaut);
void ecrireSerieReference(TableResultat& table, double pasX, double pasT, int DIMENSION,
                          Progression* progression = nullptr, int chiffres = chiffresParDefaut);

// A piece of the scheme's table: 4096 records, some 110 kB of text (10^6
// records on 15 processors: 29.7 ms in pieces of 1024, 24.8 ms of 4096,
// 40.0 ms of 16384, where too few pieces are in flight at a time).
inline constexpr std::size_t recordsParMorceau = 4096;

// The scheme: recordsParMorceau records to a piece, one unit of progress a
// record. EcritureSchema holds what the writing needs, as EcritureSerie;
// the values of U are read when it writes.
class EcritureSchema {
public:
    EcritureSchema(const TableSchema<float>& U, const Maillage& grille, unsigned fils,
                   std::size_t parMorceau = recordsParMorceau, int chiffres = chiffresParDefaut);
    EcritureSchema(const TableSchema<double>& U, const Maillage& grille, unsigned fils,
                   std::size_t parMorceau = recordsParMorceau, int chiffres = chiffresParDefaut);
    // Once.
    void ecrire(TableResultat& table, Progression* progression = nullptr);

    // The texts of the coordinates, for the checks of what the digits lose.
    const TextesGrille& textesX() const { return textesX_; }
    const TextesGrille& textesT() const { return textesT_; }
    Precision precision() const { return simple_ != nullptr ? Precision::simple : Precision::double_; }

private:
    EcritureSchema(const TableSchema<float>* simple, const TableSchema<double>* double_, const Maillage& grille,
                   unsigned fils, std::size_t parMorceau, int chiffres);
    template <typename Table>
    void ecrireTable(const Table& U, TableResultat& table, Progression* progression);

    // One of the two, the other null.
    const TableSchema<float>* simple_;
    const TableSchema<double>* double_;
    std::size_t niveaux_;
    std::size_t total_;
    std::size_t parMorceau_;
    int chiffres_;
    TextesGrille textesX_;
    TextesGrille textesT_;
    ProductionEnOrdre production_;
};
void ecrireSchema(TableResultat& table, const TableSchema<float>& U, const Maillage& grille, unsigned fils,
                  std::size_t parMorceau = recordsParMorceau, Progression* progression = nullptr,
                  int chiffres = chiffresParDefaut);
void ecrireSchema(TableResultat& table, const TableSchema<double>& U, const Maillage& grille, unsigned fils,
                  std::size_t parMorceau = recordsParMorceau, Progression* progression = nullptr,
                  int chiffres = chiffresParDefaut);
void ecrireSchemaReference(TableResultat& table, const TableSchema<float>& U, const Maillage& grille,
                           Progression* progression = nullptr, int chiffres = chiffresParDefaut);
void ecrireSchemaReference(TableResultat& table, const TableSchema<double>& U, const Maillage& grille,
                           Progression* progression = nullptr, int chiffres = chiffresParDefaut);

// ---- What the digits lose ------------------------------------------------------

// The digits that write every value of a precision as it is: 9 for a
// float, 17 for a double.
int chiffresExacts(Precision precision);

// The warnings a table written with chiffres digits deserves, each one line
// of Latin-1 French without the "resolution : attention : " the program
// puts before it, in this order, known before anything is computed:
//   - an axis two of whose coordinates are written alike, the first such
//     pair (x, then t): the table then holds points that cannot be told
//     apart;
//   - the scheme in double precision written with at most
//     chiffresExacts(Precision::simple) digits: its values then show no more
//     than those in single precision would;
//   - the scheme in single precision written with more than
//     chiffresExacts(Precision::simple) digits: the digits beyond are those
//     of the float's binary value, not of the computation.
// schema: the precision of the scheme's table, none for the series'.
std::vector<std::string> avertissementsChiffres(const TextesGrille& x, const TextesGrille& t,
                                                std::optional<Precision> schema, int chiffres);

// The same for the series' grid (maillageSerie), and for the scheme's
// table of its grid in precision: the texts of their coordinates formed one
// at a time, as they are compared (nothing kept, whatever the grid's size).
std::vector<std::string> avertissementsSerie(const Maillage& grille, int chiffres);
std::vector<std::string> avertissementsSchema(const Maillage& grille, Precision precision, int chiffres);

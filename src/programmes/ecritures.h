// The writers of the programs' tables.
//
// Each writer appends its records to table in file order (x outer, t inner)
// and, if progression is given, counts its work there as records reach the
// table. The fast ones format pieces of the table on fils threads and hand
// them to the table in order.
#pragma once

#include "Resolution_analytique.h"
#include "Resolution_numerique.h"
#include "enregistrement.h"
#include "parallele.h"

#include <cstddef>
#include <cstdint>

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

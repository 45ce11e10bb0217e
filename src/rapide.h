// The fast paths of the two methods and of their tables. Each gives, byte
// for byte, what the straightforward evaluation of resolution.h gives
// (valeurAnalytique point by point, AlgoThomas step by step, TableResultat
// record by record); the tests hold them to it.
//
// Thread counts are parameters so that one thread and many can be compared;
// the programs pass filsDisponibles().
#pragma once

#include "resolution.h"
#include "table.h"

#include <cstddef>
#include <vector>

class Progression;

// ---- Series ----------------------------------------------------------------

// What the terms of the series at the grid points share, each formed once
// from the same arguments and with the same roundings as in
// valeurAnalytique: the damped coefficient of every term at every time,
// odd and even terms apart.
struct FacteursSerie {
    double pasX = 0;
    std::size_t points = 0;   // DIMENSION: the times, and one more than the abscissas
    std::size_t termes = 0;   // DIMENSION - 2, or 0
    std::size_t impairs = 0;  // terms k = 1, 3, 5 ...
    std::size_t pairs = 0;    // terms k = 2, 4, 6 ...
    // Damped coefficient of term k at time j: amortiImpairs[j * impairs +
    // (k - 1) / 2] for odd k, amortiPairs[j * pairs + k / 2 - 1] for even k.
    std::vector<double> amortiImpairs;
    std::vector<double> amortiPairs;
    // pairsNuls[j]: every even damped coefficient at time j is a zero.
    std::vector<unsigned char> pairsNuls;
};

// The factors of the DIMENSION x DIMENSION grid (DIMENSION >= 1), formed by
// fils threads. Throws std::bad_alloc when they do not fit in memory.
FacteursSerie preparerSerie(double pasX, double pasT, int DIMENSION, unsigned fils);

// Bytes the factors of a grid of that dimension take.
double tailleFacteursSerie(int DIMENSION);

// The DIMENSION values of abscissa i (x = i pasX) at the times j = 0 ...
// DIMENSION - 1, into U; each is valeurAnalytique(x, t_j, DIMENSION) to the
// bit. sinus is scratch space, reused from call to call.
void ligneSerie(const FacteursSerie& facteurs, std::size_t i, double* U, std::vector<double>& sinus);

// The records of the series into table, in file order: abscissas spread over
// fils threads, formatted by them, written in order. Each abscissa counts one
// unit on progression, if given, once its records are handed to the table.
void ecrireSerie(TableResultat& table, const FacteursSerie& facteurs, double pasT, unsigned fils,
                 Progression* progression = nullptr);

// The straightforward table: valeurAnalytique and TableResultat::ecrire
// record by record.
void ecrireSerieReference(TableResultat& table, double pasX, double pasT, int DIMENSION);

// ---- Crank-Nicolson -------------------------------------------------------

// The table of schemaNumerique, but with the pivots of the elimination
// formed once for all the steps and every level solved in place into the
// table. Equal to schemaNumerique to the bit, whatever the steps.
TableNumerique schemaRapide(double pasX, double pasT, int n, int m);
// Fills a table allocated for n and m (see resolution.h), counting n + 1
// units of progress a step.
void avancerRapide(double pasX, double pasT, TableNumerique& U, Progression& progression);

// The records of the table in file order, recordsParMorceau records to a
// piece formatted by one of fils threads. Each record counts
// poidsEnregistrementRapide units on progression, if given, once it is
// handed to the table.
void ecrireSchema(TableResultat& table, const TableNumerique& U, double pasX, double pasT, unsigned fils,
                  std::size_t recordsParMorceau = 4096, Progression* progression = nullptr);
// A record formatted and written costs about what a node of a step does.
inline constexpr unsigned poidsEnregistrementRapide = 1;

// The straightforward writing: TableResultat::ecrire record by record.
void ecrireSchemaReference(TableResultat& table, const TableNumerique& U, double pasX, double pasT);

// ---- Straightforward programs ----------------------------------------------

// startAnalytique and startNumerique on the straightforward paths only: the
// measure the fast ones are compared with (the resolution_reference program).
void startAnalytiqueReference(double pasX, double pasT, int DIMENSION);
void startNumeriqueReference(double pasX, double pasT, double T, double L);

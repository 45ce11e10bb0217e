// Two result tables compared, in two ways:
// - record by record, for builds whose math libraries may differ in the last
//   bits: counts, order and the x and t texts must be identical; a U text
//   may differ by a given number of units of its sixth significant digit
//   (comparerTables, for the CI steps);
// - at the points two tables share, whatever their grids: the largest and
//   the root-mean-square gap of U there (ecartsAuxPointsCommuns, for the
//   user's resolution-compare);
// - one table against a solution known at every point, the true one: the
//   same gaps over its records, and the largest at its last time
//   (ecartsALaSolution, for resolution-compare --exacte).
#pragma once

#include "lecture_table.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>

struct BilanTables {
    bool accord = true;
    std::size_t enregistrements = 0; // in the reference
    std::size_t uDifferents = 0;     // U texts that differ, admitted or not
    std::size_t decales = 0;         // records whose x or t text differs
    double pireEcart = 0;            // in units of the sixth digit
};

// The gap between two numbers written by %g with six digits, in units of
// the sixth significant digit of the smaller non-zero one; infinite when
// either is not a finite number.
double ecartEnUnites(const std::string& a, const std::string& b);

// Compares two tables; prints every record whose U text differs (and the
// first records whose x or t differ) on journal, if any.
BilanTables comparerTables(const TableLue& reference, const TableLue& autre, double unites, std::FILE* journal);
// The same of two texts read as tables (lireTexteTable): throws PasUneTable
// when either is not one.
BilanTables comparerTables(const std::string& reference, const std::string& autre, double unites,
                           std::FILE* journal);

// A text whose every line ends in CR LF (a table or console text of the
// Windows build) with each CR LF made a line feed; nothing when a line feed
// comes without its CR or a CR stands anywhere else.
std::optional<std::string> sansRetoursChariot(const std::string& texte);

// ---- At the points two tables share ---------------------------------------

// The gaps |Ub - Ua| at the points both tables hold: a record of a and one
// of b with the same x text and the same t text (a point written k times in
// a table is matched with the k-th one of the other). The points where
// either U is not finite are counted apart and enter no gap.
struct EcartsTables {
    std::size_t communs = 0;
    std::size_t nonFinis = 0;   // of the common points
    double maximal = 0;         // over the others, when there are any
    double quadratiqueMoyen = 0;
    // The records of the largest gap: among equal gaps, the first in a.
    std::size_t indiceA = 0, indiceB = 0;
};
EcartsTables ecartsAuxPointsCommuns(const TableLue& a, const TableLue& b);

// ---- Against a known solution ---------------------------------------------

// The gaps |U - solution| over the records of a table, solution(x, t) being
// given by the indices of the record's x and t texts (the value of the
// solution at the coordinates as read), NaN outside its domain. The
// records outside the domain, then those whose U is not finite, are
// counted apart and enter no gap.
struct EcartsSolution {
    std::size_t horsDomaine = 0;
    std::size_t nonFinis = 0;
    // Over the others, when there are any: the largest gap, its record (the
    // first among equal gaps) and the solution there, the root-mean-square
    // gap.
    double maximal = 0;
    std::size_t indice = 0;
    double solution = 0;
    double quadratiqueMoyen = 0;
    // The same largest gap among those records at the last time, the
    // largest t they have.
    double maximalFinal = 0;
    std::size_t indiceFinal = 0;
    double solutionFinale = 0;
    // How many records entered the gaps.
    std::size_t comptes = 0;
};
// solution is called from the threads of repartir (empty: the calling
// thread alone), blocks of records at a time; the result is the same with
// any threads.
EcartsSolution ecartsALaSolution(const TableLue& a,
                                 const std::function<double(std::uint32_t x, std::uint32_t t)>& solution,
                                 const RepartitionLecture& repartir = {});

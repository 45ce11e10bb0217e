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

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Compares the contents of two tables; prints every record whose U text
// differs (and the first records whose x or t differ) on journal, if any.
BilanTables comparerTables(const std::string& reference, const std::string& autre, double unites,
                           std::FILE* journal);

// A text whose every line ends in CR LF (a table or console text of the
// Windows build) with each CR LF made a line feed; nothing when a line feed
// comes without its CR or a CR stands anywhere else.
std::optional<std::string> sansRetoursChariot(const std::string& texte);

// ---- At the points two tables share ---------------------------------------

// A result table as written: each record's x and t texts, by their index in
// the lists of distinct texts (in order of first appearance), so that two
// tables can be matched on texts without comparing strings record by
// record; U as read and as written.
struct TableResultats {
    struct Enregistrement {
        std::uint32_t x = 0, t = 0;
        double u = 0;
        std::string_view texteU;
    };
    std::vector<std::string_view> abscisses, instants;
    // The same texts as read, index by index.
    std::vector<double> valeursAbscisses, valeursInstants;
    std::vector<Enregistrement> enregistrements;
};

// texte read as a table: lines of three numbers x, t, U (as strtod reads
// them: inf and nan included) separated by blanks or tabs; empty lines, and
// a CR before a line feed, as the program and its Windows build write them.
// The table refers to texte, which must outlive it. A line that is neither
// a record nor empty gives nothing, and raison says why, in Latin-1 French
// ("ligne 3 : ...").
std::optional<TableResultats> lireTableResultats(std::string_view texte, std::string& raison);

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
EcartsTables ecartsAuxPointsCommuns(const TableResultats& a, const TableResultats& b);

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
EcartsSolution ecartsALaSolution(const TableResultats& a,
                                 const std::function<double(std::uint32_t x, std::uint32_t t)>& solution);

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
//
// chiffres: the significant digits of every number of the table, from
// chiffresMin to chiffresMax (format.h); six, the default, writes the tables
// as they have always been. schema: the scheme's settings (its precision:
// the levels, coefficients and solver in single precision, the default and
// the program's, or in double precision); its path is the program's own,
// rapide for startNumerique, reference for its twin, whatever it says.
#pragma once

#include "Algo_thomas.h"
#include "Resolution_numerique.h"
#include "domaines.h"
#include "format.h"

#include <string_view>

// The names of the two tables.
inline constexpr std::string_view nomTableAnalytique = "analytique.dat";
inline constexpr std::string_view nomTableNumerique = "numerique.dat";

// ---- The programs -------------------------------------------------------------

// The (DIMENSION - 1) * DIMENSION records of the series on the grid
// x = i pasX, t = j pasT, with the warning of abscissas that do not end at
// x = 1 (avertissementsAbscissesSerie). Domain: DIMENSION >= 1; the steps
// are free.
void startAnalytique(double pasX, double pasT, int DIMENSION, std::string_view nom = nomTableAnalytique,
                     int chiffres = chiffresParDefaut);
void startAnalytiqueReference(double pasX, double pasT, int DIMENSION, std::string_view nom = nomTableAnalytique,
                              int chiffres = chiffresParDefaut);

// The (n + 1) * (m + 1) records of the scheme, n = L / pasX and
// m = T / pasT as comptage counts them (maillageSchema). Domain: pasX > 0
// with n >= 2, pasT > 0, T >= 0, counts within int.
void startNumerique(double pasX, double pasT, double T, double L, std::string_view nom = nomTableNumerique,
                    const Schema& schema = {}, int chiffres = chiffresParDefaut,
                    Comptage comptage = Comptage::quotientTronque);
void startNumeriqueReference(double pasX, double pasT, double T, double L, std::string_view nom = nomTableNumerique,
                             const Schema& schema = {}, int chiffres = chiffresParDefaut,
                             Comptage comptage = Comptage::quotientTronque);


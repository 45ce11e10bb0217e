// A table file of the programs read back into its grid.
//
// A table is lines of three numbers x, t, U separated by blanks (spaces,
// tabs; a CR before the LF is a blank), blank lines between them ignored, as
// both programs write it (x outer, t inner) and as resolution-compare reads
// it: a number is what strtod reads from the whole field. The records are
// read as a grid: the first run of records of one x gives the times, and
// every x after it must have the same times in the same order (the same
// doubles), each run of one x holding them all once.
//
// The file is read by pieces on several threads, twice (the lines counted,
// then the numbers read into their places), so that the memory it takes is
// that of the arrays and a buffer a thread.
#pragma once

#include "calculs.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// x (the abscissas), t (the times of the first one), and U(x[i], t[j]) at
// U[i t.size() + j]: x.size() t.size() values. An empty table gives no x,
// no t.
struct TableLue {
    std::vector<double> x, t;
    std::unique_ptr<double[]> U;
};

// The file cannot be read: the system's error number and its reason in
// French (Latin-1).
struct ErreurLecture {
    int erreur;
    std::string raison;
};

// The file is not a table: where and why (Latin-1), without the file's name.
struct PasUneTable {
    std::string raison;
};

// Reads the table in the file chemin (a name as the system takes it) with
// fils threads. Throws ErreurLecture, PasUneTable, MemoireInsuffisante, and
// Annule once annulation is asked.
TableLue lireTable(const std::string& chemin, const Annulation& annulation, unsigned fils);

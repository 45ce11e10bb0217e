// Record-by-record comparison of two result tables, for builds whose math
// libraries may differ in the last bits: counts, order and the x and t texts
// must be identical; a U text may differ by a given number of units of its
// sixth significant digit.
#pragma once

#include <cstdio>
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

// Compares the contents of two tables; prints every record whose U text
// differs (and the first records whose x or t differ) on journal, if any.
BilanTables comparerTables(const std::string& reference, const std::string& autre, double unites,
                           std::FILE* journal);

// A text whose every line ends in CR LF (a table or console text of the
// Windows build) with each CR LF made a line feed; nothing when a line feed
// comes without its CR or a CR stands anywhere else.
std::optional<std::string> sansRetoursChariot(const std::string& texte);

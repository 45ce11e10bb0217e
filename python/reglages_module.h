// The scheme's settings as a function of the module takes them: one
// argument for each entry of their table (reglages_schema.h), by keyword
// (the option's name without its "--", "-" as "_": precision=) or by
// position after the function's own, in the table's order. A setting added
// to the table is an argument of every such function, without a line here.
#pragma once

#include "reglages_schema.h"

#include <pybind11/pybind11.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace py = pybind11;

// An entry's keyword: "--precision" is precision.
std::string motCleDe(const ReglageSchema& r);

// The values of the settings of table given to fonction beyond its
// propres own positional arguments: positionnels those after them,
// nommes its keyword arguments not its own. Checked as Python checks a
// call's arguments, TypeError in its words: an unknown keyword, too many
// positional arguments, a setting given twice, a value not of its kind.
// The values themselves are checked by valeursReglages. Each entry not
// given has nothing.
struct ArgumentsReglages {
    std::vector<py::object> donnes; // none for an entry not given
};
ArgumentsReglages lierReglages(std::string_view fonction, std::size_t propres, const py::args& positionnels,
                               const py::kwargs& nommes, std::span<const ReglageSchema> table = reglagesSchema);

// The values of the entries of table, each its default unless given:
// ValueError with the table's words for a value outside the entry's
// (motInconnu for words, texteHorsLimites for numbers).
std::vector<ValeurReglage> valeursReglages(const ArgumentsReglages& arguments,
                                           std::span<const ReglageSchema> table = reglagesSchema);

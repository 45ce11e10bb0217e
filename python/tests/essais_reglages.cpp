// For the tests only, never installed: the module's binding of the scheme's
// settings (reglages_module.h) on their table with two settings of the
// tests' own after the table's, a real one and an int one, so that a test
// sees a setting added to the table become an argument, by position and by
// keyword, checked as the table's are, and reach the scheme's making.
#include "reglages_module.h"
#include "support/reglages_essai.h"

#include <pybind11/pybind11.h>

#include <optional>
#include <vector>

namespace py = pybind11;

namespace {

const std::vector<ReglageSchema> table = essai::tableAvec({essai::poids, essai::demiPas});

// What the scheme was made with: its precision's word, then what each of
// the tests' settings was applied with.
py::tuple appeler(double, double, double, const py::args& positionnels, const py::kwargs& nommes)
{
    const ArgumentsReglages arguments = lierReglages("essai", 3, positionnels, nommes, table);
    essai::poidsRecu.reset();
    essai::demiPasRecus.reset();
    const Schema schema = schemaDe(valeursReglages(arguments, table), table);
    return py::make_tuple(std::string(motsPrecision[static_cast<std::size_t>(schema.precision)]), *essai::poidsRecu,
                          *essai::demiPasRecus);
}

} // namespace

PYBIND11_MODULE(essais_reglages, m)
{
    m.def("essai", &appeler, py::arg("a"), py::arg("b"), py::arg("c"));
}

// For the tests only, never installed: the module's binding of the scheme's
// settings (reglages_module.h) on their table with two settings of the
// tests' own after the table's, a real one and an int one, so that a test
// sees a setting added to the table become an argument, by position and by
// keyword, checked as the table's are, and reach the scheme's making.
#include "reglages_module.h"

#include <pybind11/pybind11.h>

#include <optional>
#include <vector>

namespace py = pybind11;

namespace {

std::optional<double> poidsRecu;
std::optional<int> demiPasRecus;

void appliquerPoids(ValeursCalcul&, const ValeurReglage& v)
{
    poidsRecu = v.reel();
}
void appliquerDemiPas(ValeursCalcul&, const ValeurReglage& v)
{
    demiPasRecus = v.entier();
}

const std::vector<ReglageSchema> table = [] {
    std::vector<ReglageSchema> t(std::begin(reglagesSchema), std::end(reglagesSchema));
    t.push_back({"--poids", "le poids", Genre::reel, {}, 0, 0, 0.0, 1.0, 0.5, {}, appliquerPoids});
    t.push_back({"--demi-pas", "le nombre de demi-pas", Genre::entier, {}, 0, 4, 0, 0, 2, {}, appliquerDemiPas});
    return t;
}();

// What the scheme was made with: its precision's word, then what each of
// the tests' settings was applied with.
py::tuple essai(double, double, double, const py::args& positionnels, const py::kwargs& nommes)
{
    const ArgumentsReglages arguments = lierReglages("essai", 3, positionnels, nommes, table);
    poidsRecu.reset();
    demiPasRecus.reset();
    const Schema schema = schemaDe(valeursReglages(arguments, table), table);
    return py::make_tuple(std::string(motsPrecision[static_cast<std::size_t>(schema.precision)]), *poidsRecu,
                          *demiPasRecus);
}

} // namespace

PYBIND11_MODULE(essais_reglages, m)
{
    m.def("essai", &essai, py::arg("a"), py::arg("b"), py::arg("c"));
}

// The scheme's settings bound to a function's arguments as Python binds
// them.

#include "reglages_module.h"

#include "messages_python.h"
#include "remplir.h"
#include "textes_module.h"


namespace {

[[noreturn]] void leverType(std::string_view modele, std::initializer_list<std::string_view> pieces)
{
    lever(PyExc_TypeError, depuisLatin1(texte::remplir(modele, pieces)));
}

// Whether v is of r's kind as the module takes it: for words a str (or
// bytes, as a C++ string argument takes them), for ints an int, for reals
// a float or an int.
bool deSonGenre(const ReglageSchema& r, const py::handle& v)
{
    switch (r.genre) {
    case Genre::mots:
        return PyUnicode_Check(v.ptr()) || PyBytes_Check(v.ptr());
    case Genre::entier:
        // Python's bool is a subclass of int, so True and False pass here, and for reals below, as
        // 1 and 0.
        return PyLong_Check(v.ptr());
    case Genre::reel:
        return PyFloat_Check(v.ptr()) || PyLong_Check(v.ptr());
    }
    return false;
}

std::string_view nomDuGenre(Genre g)
{
    switch (g) {
    case Genre::mots:
        return texte::typeMots;
    case Genre::entier:
        return texte::typeEntier;
    case Genre::reel:
        break;
    }
    return texte::typeReel;
}

} // namespace

std::string motCleDe(const ReglageSchema& r)
{
    // Drops the two leading dashes before the inner ones are replaced: "--a-b" gives a_b. An
    // option shorter than two characters would throw std::out_of_range.
    std::string mot(r.option.substr(2));
    for (char& c : mot) {
        if (c == '-')
            c = '_';
    }
    return mot;
}

ArgumentsReglages lierReglages(std::string_view fonction, std::size_t propres, const py::args& positionnels,
                               const py::kwargs& nommes, std::span<const ReglageSchema> table)
{
    ArgumentsReglages a;
    // Entries start as null objects, which mean not given. None is a real object, so passing it
    // counts as given and fails the kind check below.
    a.donnes.resize(table.size());
    // Must come before the copy, which indexes donnes by position. With propres 3, a table of 4
    // and 5 extra values, the message gets 3, 7 and 8.
    if (positionnels.size() > table.size())
        leverType(texte::tropDePositionnels, {fonction, std::to_string(propres), std::to_string(propres + table.size()),
                                              std::to_string(propres + positionnels.size())});
    for (std::size_t i = 0; i < positionnels.size(); ++i)
        a.donnes[i] = py::reinterpret_borrow<py::object>(positionnels[i]);
    for (const auto& [cle, valeur] : nommes) {
        const std::string nom = py::str(cle);
        std::size_t i = 0;
        while (i < table.size() && motCleDe(table[i]) != nom)
            ++i;
        if (i == table.size())
            leverType(texte::motCleInattendu, {fonction, nom});
        // Keywords are unique within a call, so an entry already filled here was given by
        // position.
        if (a.donnes[i])
            leverType(texte::valeursMultiples, {fonction, nom});
        a.donnes[i] = py::reinterpret_borrow<py::object>(valeur);
    }
    // Kinds are checked once everything is bound, so an unknown or repeated keyword is reported
    // before a value of the wrong kind.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (a.donnes[i] && !deSonGenre(table[i], a.donnes[i]))
            leverType(texte::typeReglage,
                      {fonction, motCleDe(table[i]), nomDuGenre(table[i].genre), Py_TYPE(a.donnes[i].ptr())->tp_name});
    }
    return a;
}

std::vector<ValeurReglage> valeursReglages(const ArgumentsReglages& arguments, std::span<const ReglageSchema> table)
{
    // Given values overwrite the defaults by index, so table must be the one the arguments were
    // bound with.
    std::vector<ValeurReglage> valeurs = valeursParDefaut(table);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const py::object& donne = arguments.donnes[i];
        if (!donne)
            continue;
        const ReglageSchema& r = table[i];
        switch (r.genre) {
        case Genre::mots: {
            const std::string mot = donne.cast<std::string>();
            const std::optional<int> place = placeDuMot(r, mot);
            if (!place)
                lever(PyExc_ValueError, depuisLatin1(std::string(r.motInconnu)).attr("format")(py::str(mot)));
            valeurs[i] = *place;
            // Finding the word was its whole check; this skips valeurPermise, which is for the
            // numbers.
            continue;
        }
        case Genre::entier: {
            // Beyond a long long, beyond the bounds.
            int debordement = 0;
            // Overflow sets debordement to 1 or -1 and returns -1 with no Python error, so 2^63 is
            // caught by the flag, not by n.
            const long long n = PyLong_AsLongLongAndOverflow(donne.ptr(), &debordement);
            if (debordement != 0 || n < r.minimum || n > r.maximum)
                lever(PyExc_ValueError, depuisLatin1(texteHorsLimites(r)));
            valeurs[i] = static_cast<int>(n);
            break;
        }
        case Genre::reel: {
            // An int beyond a double's range, beyond the bounds.
            const double x = PyFloat_AsDouble(donne.ptr());
            // -1.0 is also a legitimate value; only a pending Python error marks a failed
            // conversion.
            if (x == -1.0 && PyErr_Occurred() != nullptr) {
                // The pending OverflowError is dropped first, so that the message is built with no
                // error set and ValueError is what the caller sees.
                PyErr_Clear();
                lever(PyExc_ValueError, depuisLatin1(texteHorsLimites(r)));
            }
            valeurs[i] = x;
            break;
        }
        }
        if (!valeurPermise(r, valeurs[i]))
            lever(PyExc_ValueError, depuisLatin1(texteHorsLimites(r)));
    }
    return valeurs;
}

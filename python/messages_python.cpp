/*
 * Turns Latin-1 bytes into Python strings and raises Python errors as C++ exceptions; both
 * functions need the GIL held.
 */
#include "messages_python.h"

namespace py = pybind11;

py::str depuisLatin1(const std::string& texte)
{
    PyObject* s = PyUnicode_DecodeLatin1(texte.data(), static_cast<Py_ssize_t>(texte.size()), nullptr);
    if (s == nullptr)
        throw py::error_already_set();
    return py::reinterpret_steal<py::str>(s);
}

void lever(PyObject* type, const py::object& valeur)
{
    PyErr_SetObject(type, valeur.ptr());
    throw py::error_already_set();
}

// The catalogue's texts as Python takes them.
#pragma once

#include <pybind11/pybind11.h>

#include <string>

// The program's messages are Latin-1; Python's str is Unicode.
pybind11::str depuisLatin1(const std::string& texte);

// Raises type with valeur in the calling Python.
[[noreturn]] void lever(PyObject* type, const pybind11::object& valeur);

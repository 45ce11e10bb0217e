// The one way a run can fail: a message (Latin-1, in French, without the
// "Erreur : " prefix) that main writes on standard error before exiting
// with status 1.
#pragma once

#include <stdexcept>
#include <string>

struct Echec : std::runtime_error {
    explicit Echec(const std::string& message) : std::runtime_error(message) {}
};

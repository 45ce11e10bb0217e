// Entry point of resolution_reference: the same dialogue on the
// straightforward programs, the yardstick of the tests and benchmarks.

#include "dialogue.h"
#include "precision.h"

#include <iostream>

int main(int argc, char* argv[])
{
    initialiserUniteFlottante();
    return programme(argc, argv, std::cin, {.voie = &Methode::reference});
}

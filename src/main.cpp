// Entry point: the floating-point unit in the state the arithmetic
// assumes, then the run.

#include "dialogue.h"
#include "precision.h"

#include <iostream>

int main(int argc, char* argv[])
{
    initialiserUniteFlottante();
    return programme(argc, argv, std::cin);
}

// resolution-convergence: the scheme's error as its steps are halved
// (outil_convergence.h).
#include "outil_convergence.h"

int main(int argc, char* argv[])
{
    return executerConvergence(argc, argv);
}

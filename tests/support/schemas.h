// The scheme on a grid of counts the test chooses, whatever the steps: the
// tables the fast paths, the writers and the program are compared with.
#pragma once

#include "Resolution_numerique.h"

template <typename Reel>
TableSchema<Reel> schemaSurGrille(Chemin chemin, double pasX, double pasT, int n, int m)
{
    return calculerSchema<Reel>({precisionDe<Reel>, chemin}, maillageSchemaDonne(pasX, pasT, n, m));
}

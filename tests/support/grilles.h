// The grids the fast paths are compared on with the straightforward ones:
// the series and the scheme level by level (tests/numerique), their tables
// byte for byte (tests/programmes), each on these thread counts.
#pragma once

// Two constant tables of inputs, each row labelled with the edge it covers, and the thread counts
// to run them on. They mix ordinary grids with degenerate ones, where zero, negative, tiny or huge
// steps bring infinities, NaN or overflow into the computation.
inline constexpr unsigned filsEssayes[] = {1, 2, 7};

struct CasSerie {
    double pasX, pasT;
    int dimension;
    const char* quoi;
};

// The labels show how dimension counts: 2 leaves no term, 3 one and 4 two, so 11 leaves nine, an
// odd count. With a space step of 1e308 the second multiple, 2e308, is already past the largest
// double, about 1.8e308.
inline constexpr CasSerie casSerie[] = {
    {0.5, 0.1, 1, "no abscissa"},
    {0.5, 0.1, 2, "no term"},
    {0.5, 0.1, 3, "one term"},
    {0.5, 0.1, 4, "one odd, one even term"},
    {0.25, 0.1, 5, "fewer times than a group"},
    {0.2, 0.05, 6, "a group and a rest"},
    {0.1, 0.02, 11, "odd count of terms"},
    {0.02, 0.01, 50, "the usual grid"},
    {0.0025, 0.001, 60, "small steps"},
    {0.03, 0.5, 40, "damping down to zero"},
    {0.001, 7.33, 12, "odd terms rounding to -0"},
    {0.5, -100, 3, "negative time: infinities and NaN"},
    {0.02, -0.1, 40, "negative time: overflow from some k on"},
    {0.05, -1, 30, "negative time: overflow early"},
    {0.1, -0.001, 20, "negative time, everything finite"},
    {-1000, 0.01, 12, "exp(-x/2) overflows"},
    {-0.5, 0, 9, "negative abscissas, zero time step"},
    {0, 0.1, 9, "zero space step"},
    {0, 0, 7, "both steps zero"},
    {1e308, 0.1, 8, "abscissas overflowing to infinity"},
    {-1e308, -1e308, 8, "everything infinite"},
    {3.0, 1e-300, 10, "large abscissas, tiny times"},
};

struct CasSchema {
    double pasX, pasT;
    int n, m;
    const char* quoi;
};

// By the labels, n leaves n - 1 interior nodes and m is the number of time steps. Nine space steps
// of 0.1 end at 0.9, hence a last node short of 1.
inline constexpr CasSchema casSchema[] = {
    {0.5, 0.1, 2, 2, "one interior node"},
    {0.5, 0.1, 2, 0, "no step"},
    {1.0 / 3, 0.01, 3, 5, "two interior nodes"},
    {0.25, 0.01, 4, 1, "one step"},
    {0.1, 0.01, 9, 20, "the last node short of 1"},
    {0.01, 0.0001, 100, 50, "fine grid"},
    {0.01, 1, 100, 10, "large ratio"},
    {0.001, 0.0001, 999, 3, "many nodes"},
    {0, 0.01, 4, 3, "zero space step: infinities and NaN"},
    {0.25, 0, 4, 3, "zero time step"},
    {0.25, -0.01, 4, 5, "negative time step"},
    {-0.25, 0.01, 4, 3, "negative space step"},
    {0.25, 1e300, 4, 3, "overflowing coefficients"},
    {0.25, 1e-320, 4, 3, "denormal time step"},
    {0.001, 10, 1000, 4, "pivots near the limit"},
};

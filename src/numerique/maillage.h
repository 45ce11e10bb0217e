// The grids of the two methods, as values: the steps, the ends asked for,
// the counts and how they were reached, the nodes, and where each axis
// actually stops. Every front end takes its nodes and its facts from here.
//
// A node is pointGrille(i, pas) (base/precision.h): i pas formed in extended
// precision and rounded once to double, the bits every table has always
// written.
#pragma once

#include "precision.h"

#include <cstddef>
#include <vector>

// How the counts of a grid were reached.
//   quotientTronque: the quotient end / step formed in extended precision
//     and truncated toward zero (compte), the nodes i step: the program's
//     counting, whose last node may fall short of the end;
//   donnes: the counts given with the steps (the series, whose dimension
//     sets them, and the checks that choose their own).
// A counting rounded to the nearest integer with nodes i end / n would be
// one more way here; the axis then forms its nodes as it says.
enum class Comptage { quotientTronque, donnes };

// A count: the quotient numerateur / pas formed in extended precision and
// truncated toward zero, never rounded to double first (1 / 0.1 gives 9).
// Returns -1 when the quotient is not a number or does not fit in an int.
long long compte(double numerateur, double pas);

// One axis: points nodes, node i at pointGrille(i, pas), asked to reach fin.
struct Axe {
    double pas = 0;
    double fin = 0;
    std::size_t points = 0;

    double point(std::size_t i) const { return pointGrille(i, pas); }
    // The last node (0 for an axis without one).
    double dernier() const { return points == 0 ? 0 : point(points - 1); }
    // Whether the last node is not the end asked for (T = -0 ends at 0: not
    // short).
    bool courte() const { return dernier() != fin; }
    // Every node, in order.
    std::vector<double> noeuds() const;
};

// A grid of x and t.
struct Maillage {
    Axe x, t;
    Comptage comptage = Comptage::donnes;

    // The scheme's counts: n space intervals, m time steps.
    int n() const { return static_cast<int>(x.points) - 1; }
    int m() const { return static_cast<int>(t.points) - 1; }
};

// The scheme's grid on [0, L] up to T, counted by quotientTronque. The
// domain's rules (domaine.h) must hold: the counts are then within an int.
Maillage maillageSchema(double pasX, double pasT, double L, double T);

// The scheme's grid of n intervals and m steps, whatever the steps: its ends
// are its last nodes.
Maillage maillageSchemaDonne(double pasX, double pasT, int n, int m);

// The series' grid of dimension DIMENSION: DIMENSION - 1 abscissas and
// DIMENSION instants (none of either below 1), its ends its last nodes.
Maillage maillageSerie(double pasX, double pasT, int DIMENSION);

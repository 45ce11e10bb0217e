// The grids of the two methods, as values: the steps, the ends asked for,
// the counts and how they were reached, the nodes, and where each axis
// actually stops. Every front end takes its nodes and its facts from here.
//
// A node is formed in extended precision (Axe::pointEtendu) and rounded once
// to double (Axe::point): i pas, pointGrille's bits (base/precision.h), the
// bits every table has always written; or, on an axis shared into equal
// parts, (i / n) fin, whose last node is its end exactly.
#pragma once

#include "precision.h"

#include <cmath>
#include <cstddef>
#include <vector>

// How the counts of a grid were reached.
//   quotientTronque: the quotient end / step formed in extended precision
//     and truncated toward zero (compte), the nodes i step: the program's
//     counting, whose last node may fall short of the end;
//   plusProche: the quotient rounded to the nearest integer (compteProche),
//     at least one step for an end above 0, the end shared into that many
//     equal parts: the nodes (i / n) end, the last one the end itself, the
//     step end / n (the step asked for when it divides the end up to
//     rounding, the nearest one that does when not);
//   donnes: the counts given with the steps (the series, whose dimension
//     sets them, and the checks that choose their own).
enum class Comptage { quotientTronque, plusProche, donnes };

// The counting a value of --grille names, in the order of its words
// (tronquee, exacte).
inline constexpr Comptage comptagesGrille[] = {Comptage::quotientTronque, Comptage::plusProche};

// A count: the quotient numerateur / pas formed in extended precision and
// truncated toward zero, never rounded to double first (1 / 0.1 gives 9).
// Returns -1 when the quotient is not a number or does not fit in an int.
long long compte(double numerateur, double pas);

// The same quotient rounded to the nearest integer, halves away from zero
// (1 / 0.1 gives 10, 1 / 0.3 gives 3, 1 / 0.6 gives 2). -1 as compte.
long long compteProche(double numerateur, double pas);

// The count of intervals a counting gives end / pas (plusProche: at least
// 1 when end is above 0). -1 as compte.
long long compteSelon(Comptage comptage, double fin, double pas);

// Whether pas divides fin up to the rounding of a decimal step: the
// quotient within a billionth (relative) of its nearest integer, itself
// not 0 (0.1, 0.05, 0.0125 and 0.001 divide 1; 0.3 does not).
bool divise(double fin, double pas);

// One axis: points nodes, asked to reach fin; node i at i pas, or, shared
// into equal parts, at (i / (points - 1)) fin.
struct Axe {
    double pas = 0;
    double fin = 0;
    std::size_t points = 0;
    bool partage = false;
    // The step asked for: pas, unless the axis is shared and pas is the
    // nearest step that divides fin.
    double pasDemande = 0;
    // Above 1, the nodes graded toward 0: node i at e (i / n)^gradation,
    // e the last node of the even axis (its count and its end unchanged),
    // the steps growing from the first; 1, the even axis.
    double gradation = 1;

    // Node i as a product in extended precision, a b: i pas (a = i, b =
    // pas), or (i / n) fin with n = points - 1 (a = i / n rounded to
    // extended precision, b = fin; for i = n, fin itself). The initial
    // profile takes the two factors as they are.
    struct Facteurs {
        etendu a, b;
    };
    Facteurs facteurs(std::size_t i) const
    {
        if (!partage)
            return {static_cast<etendu>(i), static_cast<etendu>(pas)};
        return {static_cast<etendu>(i) / static_cast<etendu>(points - 1), static_cast<etendu>(fin)};
    }
    etendu pointEtendu(std::size_t i) const
    {
        const Facteurs f = facteurs(i);
        if (gradation == 1 || i == 0)
            return f.a * f.b;
        const Facteurs e = facteurs(points - 1);
        if (i + 1 == points)
            return e.a * e.b;
        const etendu part = static_cast<etendu>(i) / static_cast<etendu>(points - 1);
        return e.a * e.b * static_cast<etendu>(std::pow(static_cast<double>(part), gradation));
    }
    bool gradue() const { return gradation != 1; }
    // Node i as every table, front end and check takes it: the one rounding
    // of pointEtendu to double (i pas: pointGrille's bits).
    double point(std::size_t i) const { return static_cast<double>(pointEtendu(i)); }
    // The last node (0 for an axis without one).
    double dernier() const { return points == 0 ? 0 : point(points - 1); }
    // Whether the last node is not the end asked for (T = -0 ends at 0: not
    // short).
    bool courte() const { return dernier() != fin; }
    // Whether the step used is not the one asked for (a shared axis whose
    // step did not divide its end).
    bool ajuste() const { return partage && pas != pasDemande; }
    // Every node, in order.
    std::vector<double> noeuds() const;
    // The step from node i - 1 to node i (i >= 1): pas on an even axis
    // (the scheme's step), the difference of the two nodes on a graded one.
    double pasVers(std::size_t i) const { return gradue() ? point(i) - point(i - 1) : pas; }
    // The largest step: pas, or the last one of a graded axis.
    double plusGrandPas() const { return gradue() && points >= 2 ? pasVers(points - 1) : pas; }
};

// A grid of x and t.
struct Maillage {
    Axe x, t;
    Comptage comptage = Comptage::donnes;

    // The scheme's counts: n space intervals, m time steps.
    int n() const { return static_cast<int>(x.points) - 1; }
    int m() const { return static_cast<int>(t.points) - 1; }
};

// The scheme's grid on [0, L] up to T, counted by quotientTronque (the
// program's tables, whose last nodes may fall short of L or T) or by
// plusProche (a grid that ends at L and at T). The domain's rules
// (domaine.h), of the same counting, must hold: the counts are then within
// an int.
Maillage maillageSchema(double pasX, double pasT, double L, double T,
                        Comptage comptage = Comptage::quotientTronque);

// The grid with its time axis graded toward t = 0 (Axe::gradation): the
// same count m and the same last instant, that of the even axis (T on a grid
// that ends at T, m pasT on the truncated one), the instants
// t_j = t_m (j / m)^gradation between. 1 gives the grid unchanged.
Maillage maillageGradue(Maillage grille, double gradation);

// The scheme's grid of n intervals and m steps, whatever the steps: its ends
// are its last nodes.
Maillage maillageSchemaDonne(double pasX, double pasT, int n, int m);

// The series' grid of dimension DIMENSION: DIMENSION - 1 abscissas and
// DIMENSION instants (none of either below 1), its ends its last nodes.
Maillage maillageSerie(double pasX, double pasT, int DIMENSION);

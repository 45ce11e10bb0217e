#include "maillage.h"

#include <algorithm>
#include <climits>

long long compte(double numerateur, double pas)
{
    const etendu quotient = etendu{numerateur} / etendu{pas};
    if (!(quotient > etendu{INT_MIN} - 1 && quotient < etendu{INT_MAX} + 1))
        return -1;
    return static_cast<long long>(quotient); // truncation toward zero
}

long long compteProche(double numerateur, double pas)
{
    const etendu quotient = etendu{numerateur} / etendu{pas};
    if (!(quotient > etendu{INT_MIN} - 0.5 && quotient < etendu{INT_MAX} + 0.5))
        return -1;
    // Halves away from zero, as round() does: the quotient and its half are
    // exact in extended precision, the truncation exact as well.
    return static_cast<long long>(quotient < 0 ? quotient - 0.5 : quotient + 0.5);
}

long long compteSelon(Comptage comptage, double fin, double pas)
{
    if (comptage != Comptage::plusProche)
        return compte(fin, pas);
    const long long n = compteProche(fin, pas);
    return n == 0 && fin > 0 ? 1 : n;
}

bool divise(double fin, double pas)
{
    const long long n = compteProche(fin, pas);
    if (n <= 0)
        return false;
    const etendu ecart = etendu{fin} / etendu{pas} - n;
    return (ecart < 0 ? -ecart : ecart) <= static_cast<etendu>(n) * 1e-9;
}

std::vector<double> Axe::noeuds() const
{
    std::vector<double> v(points);
    for (std::size_t i = 0; i < points; ++i)
        v[i] = point(i);
    return v;
}

namespace {

Axe axeDonne(double pas, std::size_t points)
{
    Axe a{pas, 0, points, false, pas};
    a.fin = a.dernier();
    return a;
}

} // namespace

namespace {

// The axis from 0 to fin of steps pas, counted by comptage.
Axe axeCompte(Comptage comptage, double pas, double fin)
{
    const long long intervalles = std::max(compteSelon(comptage, fin, pas), 0LL);
    Axe a{pas, fin, static_cast<std::size_t>(intervalles) + 1, false, pas};
    if (comptage == Comptage::plusProche && intervalles > 0) {
        a.partage = true;
        // The step is fin / n as the nodes are spaced; a step that divides
        // fin up to rounding keeps its own bits (0.1 is 1 / 10 already).
        if (!divise(fin, pas))
            a.pas = static_cast<double>(etendu{fin} / static_cast<etendu>(intervalles));
    }
    return a;
}

} // namespace

Maillage maillageSchema(double pasX, double pasT, double L, double T, Comptage comptage)
{
    return {axeCompte(comptage, pasX, L), axeCompte(comptage, pasT, T), comptage};
}

Maillage maillageSchemaDonne(double pasX, double pasT, int n, int m)
{
    return {axeDonne(pasX, static_cast<std::size_t>(n) + 1), axeDonne(pasT, static_cast<std::size_t>(m) + 1),
            Comptage::donnes};
}

Maillage maillageSerie(double pasX, double pasT, int DIMENSION)
{
    const auto dim = static_cast<std::size_t>(std::max(DIMENSION, 0));
    return {axeDonne(pasX, dim == 0 ? 0 : dim - 1), axeDonne(pasT, dim), Comptage::donnes};
}

Maillage maillageGradue(Maillage grille, double gradation)
{
    grille.t.gradation = gradation;
    return grille;
}

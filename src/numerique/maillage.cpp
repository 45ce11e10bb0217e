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
    Axe a{pas, 0, points};
    a.fin = a.dernier();
    return a;
}

} // namespace

Maillage maillageSchema(double pasX, double pasT, double L, double T)
{
    const auto points = [](long long intervalles) { return static_cast<std::size_t>(std::max(intervalles, 0LL)) + 1; };
    return {{pasX, L, points(compte(L, pasX))}, {pasT, T, points(compte(T, pasT))}, Comptage::quotientTronque};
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

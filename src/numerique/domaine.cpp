// The rules of the programs' domains.

#include "domaine.h"

#include "maillage.h"

#include <climits>

std::optional<Faute> fautePasT(double pasT)
{
    if (!(pasT > 0))
        return Faute{Regle::pasTNonPositif, {Donnee::pasT}};
    return std::nullopt;
}

std::optional<Faute> fautePasX(double pasX, double L, Comptage comptage)
{
    if (!(pasX > 0))
        return Faute{Regle::pasXNonPositif, {Donnee::pasX}};
    const long long n = compteSelon(comptage, L, pasX);
    if (n < 0)
        return Faute{Regle::pasXTropPetit, {Donnee::pasX}, INT_MAX};
    if (n < intervallesMin) {
        // Truncated, the quotient must reach intervallesMin; rounded, come
        // within a half of it.
        const double pasMax = comptage == Comptage::plusProche ? L / (intervallesMin - 0.5) : L / intervallesMin;
        return Faute{Regle::pasXTropGrand, {Donnee::pasX}, intervallesMin, pasMax};
    }
    return std::nullopt;
}

std::optional<Faute> fauteT(double T, double pasT, Comptage comptage)
{
    if (!(T >= 0))
        return Faute{Regle::TNegatif, {Donnee::T}};
    if (pasT > 0 && compteSelon(comptage, T, pasT) < 0)
        return Faute{Regle::pasTTropPetit, {Donnee::pasT, Donnee::T}, INT_MAX};
    return std::nullopt;
}

std::optional<Faute> fauteDimension(int DIMENSION)
{
    if (DIMENSION < dimensionMin)
        return Faute{Regle::dimensionTropPetite, {Donnee::dimension}, dimensionMin};
    return std::nullopt;
}

std::optional<Faute> fauteAnalytique(std::optional<int> DIMENSION)
{
    if (DIMENSION)
        return fauteDimension(*DIMENSION);
    return std::nullopt;
}

std::optional<Faute> fauteNumerique(std::optional<double> pasX, std::optional<double> pasT, std::optional<double> T,
                                    double L, Comptage comptage)
{
    // The signs of the three values first, then the counts: a run with
    // several faults is told of the same one as ever.
    if (pasX && !(*pasX > 0))
        return fautePasX(*pasX, L);
    if (pasT) {
        if (auto f = fautePasT(*pasT))
            return f;
    }
    if (T && !(*T >= 0))
        return fauteT(*T, pasT.value_or(0), comptage);
    if (pasX) {
        if (auto f = fautePasX(*pasX, L, comptage))
            return f;
    }
    if (pasT && T)
        return fauteT(*T, *pasT, comptage);
    return std::nullopt;
}

#include "Resolution_analytique.h"

#include <algorithm>
#include <cmath>

double valeurAnalytique(double x, double t, int DIMENSION)
{
    double cellule = 0;
    for (int k = 1; k <= DIMENSION - 2; ++k) {
        const double amorti = amortiSerie(carreSerie(k), coefficientSerie(k), t);
        cellule = ajouterTerme(cellule, exponentielleAbscisse(x), sinusSerie(k, x), amorti);
    }
    return facteurSerie * cellule;
}

namespace {

// Times summed side by side at one abscissa: independent sums, so that the
// roundings of one overlap the others' (one thread, DIMENSION 1000: 3.1 ns a
// term with one lane, 1.7 with two, 0.90 with four, 0.83 with eight).
constexpr std::size_t voies = 4;

} // namespace

double tailleFacteursSerie(long long DIMENSION)
{
    const auto points = static_cast<double>(std::max(DIMENSION, 0LL));
    const auto termes = static_cast<double>(std::max(DIMENSION - 2, 0LL));
    return points * termes * sizeof(double) + points;
}

BlocsFacteursSerie blocsFacteursSerie(long long DIMENSION)
{
    const auto points = static_cast<double>(std::max(DIMENSION, 0LL));
    const long long termes = std::max(DIMENSION - 2, 0LL);
    const auto impairs = static_cast<double>((termes + 1) / 2), pairs = static_cast<double>(termes / 2);
    return {points * impairs * sizeof(double), points * pairs * sizeof(double), points};
}

void enSequence(std::size_t nombre, const std::function<void(std::size_t)>& tache)
{
    for (std::size_t i = 0; i < nombre; ++i)
        tache(i);
}

FacteursSerie preparerSerie(double pasX, double pasT, int DIMENSION, const Repartition& repartir)
{
    FacteursSerie f;
    f.pasX = pasX;
    f.points = static_cast<std::size_t>(std::max(DIMENSION, 0));
    f.termes = static_cast<std::size_t>(std::max(DIMENSION - 2, 0));
    f.impairs = (f.termes + 1) / 2;
    f.pairs = f.termes / 2;
    f.amortiImpairs.resize(f.points * f.impairs);
    f.amortiPairs.resize(f.points * f.pairs);
    f.pairsNuls.resize(f.points);

    // What depends on k alone.
    std::vector<double> coefficients(f.termes);
    std::vector<double> carres(f.termes);
    for (std::size_t h = 0; h < f.termes; ++h) {
        const int k = static_cast<int>(h) + 1;
        coefficients[h] = coefficientSerie(k);
        carres[h] = carreSerie(k);
    }

    repartir(f.points, [&](std::size_t j) {
        const double t = pointGrille(j, pasT);
        double* impairs = f.amortiImpairs.data() + j * f.impairs;
        double* pairs = f.amortiPairs.data() + j * f.pairs;
        bool nuls = true;
        for (std::size_t h = 0; h < f.termes; ++h) {
            const double amorti = amortiSerie(carres[h], coefficients[h], t);
            if (h % 2 == 0) {
                impairs[h / 2] = amorti;
            } else {
                pairs[h / 2] = amorti;
                nuls = nuls && amorti == 0;
            }
        }
        f.pairsNuls[j] = nuls;
    });
    return f;
}

// Why the even terms may be left out. Term k's amplitude is the product of
// exp(x / -2.0) by its damped coefficient; when the exponential is finite
// and the coefficient a zero, the amplitude is a zero, and so is the term
// when the sine is finite. Adding a zero to the cell changes no bit of it,
// except where the cell is itself a zero: -0 + +0 is +0. Such a cell is
// possible (an odd term whose product rounds to -0), so at a zero cell the
// even term is added as valeurAnalytique adds it; everywhere else it is
// left out. Where any factor is not finite (negative times, abscissas far
// below 0), every term is added in order.
void ligneSerie(const FacteursSerie& f, std::size_t i, double* U, double* sinus)
{
    const std::size_t P = f.points;
    if (f.termes == 0) {
        std::fill(U, U + P, facteurSerie * 0.0);
        return;
    }
    const double x = pointGrille(i, f.pasX);
    const double exponentielle = exponentielleAbscisse(x);
    double* const sinImpairs = sinus;
    double* const sinPairs = sinImpairs + f.impairs;
    bool ligneSure = std::isfinite(exponentielle);
    for (std::size_t h = 0; h < f.termes; ++h) {
        const double s = sinusSerie(static_cast<int>(h) + 1, x);
        if (h % 2 == 0) {
            sinImpairs[h / 2] = s;
        } else {
            sinPairs[h / 2] = s;
            ligneSure = ligneSure && std::isfinite(s);
        }
    }

    // The terms in ascending k: every one, or (pairsOmis) the odd ones and
    // the even ones only at a zero cell.
    auto somme = [&](std::size_t j, bool pairsOmis) {
        const double* aI = f.amortiImpairs.data() + j * f.impairs;
        const double* aP = f.amortiPairs.data() + j * f.pairs;
        double cellule = 0;
        for (std::size_t h = 0; h < f.impairs; ++h) {
            cellule = ajouterTerme(cellule, exponentielle, sinImpairs[h], aI[h]);
            if (h < f.pairs && (!pairsOmis || cellule == 0))
                cellule = ajouterTerme(cellule, exponentielle, sinPairs[h], aP[h]);
        }
        return facteurSerie * cellule;
    };

    std::size_t j = 0;
    if (ligneSure) {
        for (; j + voies <= P; j += voies) {
            bool sures = true;
            for (std::size_t v = 0; v < voies; ++v)
                sures = sures && f.pairsNuls[j + v];
            if (!sures) {
                for (std::size_t v = 0; v < voies; ++v)
                    U[j + v] = somme(j + v, f.pairsNuls[j + v]);
                continue;
            }
            const double* aI[voies];
            const double* aP[voies];
            double cellule[voies];
            for (std::size_t v = 0; v < voies; ++v) {
                aI[v] = f.amortiImpairs.data() + (j + v) * f.impairs;
                aP[v] = f.amortiPairs.data() + (j + v) * f.pairs;
                cellule[v] = 0;
            }
            for (std::size_t h = 0; h < f.impairs; ++h) {
                for (std::size_t v = 0; v < voies; ++v)
                    cellule[v] = ajouterTerme(cellule[v], exponentielle, sinImpairs[h], aI[v][h]);
                if (h < f.pairs)
                    for (std::size_t v = 0; v < voies; ++v)
                        if (cellule[v] == 0)
                            cellule[v] = ajouterTerme(cellule[v], exponentielle, sinPairs[h], aP[v][h]);
            }
            for (std::size_t v = 0; v < voies; ++v)
                U[j + v] = facteurSerie * cellule[v];
        }
        for (; j < P; ++j)
            U[j] = somme(j, f.pairsNuls[j]);
    } else {
        for (; j < P; ++j)
            U[j] = somme(j, false);
    }
}

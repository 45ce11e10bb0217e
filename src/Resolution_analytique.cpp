#include "echec.h"
#include "ecriture.h"
#include "parallele.h"
#include "precision.h"
#include "progression.h"
#include "rapide.h"
#include "resolution.h"
#include "table.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>
#include <string>

// The k-th term in its fixed order. Each of the four intermediate values is
// rounded to double where it is formed, the arguments of pow, exp and sin
// are rounded to double where they are passed, and the product of the sine
// with the amplitude is added to the cell in extended precision and rounded
// once, into the cell. 3.14 stands for pi and 9.86 for pi squared.
double valeurAnalytique(double x, double t, int DIMENSION)
{
    double cellule = 0;
    for (int k = 1; k <= DIMENSION - 2; ++k) {
        const etendu ek = k;
        const double signe = static_cast<double>(etendu{std::pow(-1.0, k)} - 1);
        const double coefficient =
            static_cast<double>(etendu{signe} / etendu{std::pow(static_cast<double>(ek * 3.14), 3.0)});
        const double amorti = static_cast<double>(
            etendu{std::exp(static_cast<double>(-(etendu{std::pow(k, 2.0)} * 9.86 + 0.25) * t))} * coefficient);
        const double amplitude =
            static_cast<double>(etendu{std::exp(static_cast<double>(etendu{x} / -2.0))} * amorti);
        cellule = static_cast<double>(etendu{std::sin(static_cast<double>(ek * 3.14 * x))} * amplitude + cellule);
    }
    return 4 * cellule; // exact: a power of two
}

namespace {

void verifierDimension(int DIMENSION)
{
    if (DIMENSION < 1)
        throw Echec("la dimension doit \xEAtre un nombre entier au moins \xE9gal \xE0 1.");
}

// The factors, or the failure that says they cannot be had. A request
// beyond the machine's memory is refused before it is made: the system
// might grant it and then end the process as the pages are touched.
FacteursSerie facteursOuEchec(double pasX, double pasT, int DIMENSION, unsigned fils)
{
    const double octets = tailleFacteursSerie(DIMENSION);
    const double memoire = memoirePhysique();
    try {
        if (memoire > 0 && octets > memoire)
            throw std::bad_alloc();
        return preparerSerie(pasX, pasT, DIMENSION, fils);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    throw Echec("m\xE9moire insuffisante pour la s\xE9rie de dimension " + std::to_string(DIMENSION) + " : " +
                std::to_string(static_cast<long long>(octets / (1 << 20))) + " Mio n\xE9" "cessaires.");
}

// The term k of valeurAnalytique at x with the damped coefficient amorti
// already formed, added to cellule.
inline double ajouterTerme(double cellule, etendu exposant, double sinus, double amorti)
{
    const double amplitude = static_cast<double>(exposant * etendu{amorti});
    return static_cast<double>(etendu{sinus} * amplitude + etendu{cellule});
}

// Times processed side by side at one abscissa: independent sums, so that
// the roundings of one overlap the others'.
constexpr std::size_t voies = 4;

} // namespace

double tailleFacteursSerie(int DIMENSION)
{
    const double points = std::max(DIMENSION, 0);
    const double termes = std::max(DIMENSION - 2, 0);
    return points * termes * sizeof(double) + points;
}

FacteursSerie preparerSerie(double pasX, double pasT, int DIMENSION, unsigned fils)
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

    // The coefficient of term k and its square, as valeurAnalytique forms
    // them.
    std::vector<double> coefficients(f.termes);
    std::vector<double> carres(f.termes);
    for (std::size_t h = 0; h < f.termes; ++h) {
        const int k = static_cast<int>(h) + 1;
        const auto ek = static_cast<etendu>(k);
        const double signe = static_cast<double>(etendu{std::pow(-1.0, k)} - 1);
        coefficients[h] =
            static_cast<double>(etendu{signe} / etendu{std::pow(static_cast<double>(ek * 3.14), 3.0)});
        carres[h] = std::pow(k, 2.0);
    }

    executerEnParallele(f.points, fils, [&](std::size_t j) {
        const double t = pointGrille(j, pasT);
        double* impairs = f.amortiImpairs.data() + j * f.impairs;
        double* pairs = f.amortiPairs.data() + j * f.pairs;
        bool nuls = true;
        for (std::size_t h = 0; h < f.termes; ++h) {
            const double amorti = static_cast<double>(
                etendu{std::exp(static_cast<double>(-(etendu{carres[h]} * 9.86 + 0.25) * t))} * coefficients[h]);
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
void ligneSerie(const FacteursSerie& f, std::size_t i, double* U, std::vector<double>& sinus)
{
    const std::size_t P = f.points;
    if (f.termes == 0) {
        std::fill(U, U + P, 4 * 0.0);
        return;
    }
    const double x = pointGrille(i, f.pasX);
    const auto exposant = static_cast<etendu>(std::exp(static_cast<double>(etendu{x} / -2.0)));
    sinus.resize(f.termes);
    double* const sinImpairs = sinus.data();
    double* const sinPairs = sinImpairs + f.impairs;
    bool ligneSure = std::isfinite(static_cast<double>(exposant));
    for (std::size_t h = 0; h < f.termes; ++h) {
        const etendu ek = static_cast<etendu>(h + 1);
        const double s = std::sin(static_cast<double>(ek * 3.14 * x));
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
            cellule = ajouterTerme(cellule, exposant, sinImpairs[h], aI[h]);
            if (h < f.pairs && (!pairsOmis || cellule == 0))
                cellule = ajouterTerme(cellule, exposant, sinPairs[h], aP[h]);
        }
        return 4 * cellule;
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
                const auto s = static_cast<etendu>(sinImpairs[h]);
                for (std::size_t v = 0; v < voies; ++v) {
                    const double amplitude = static_cast<double>(exposant * etendu{aI[v][h]});
                    cellule[v] = static_cast<double>(s * amplitude + etendu{cellule[v]});
                }
                if (h < f.pairs)
                    for (std::size_t v = 0; v < voies; ++v)
                        if (cellule[v] == 0)
                            cellule[v] = ajouterTerme(cellule[v], exposant, sinPairs[h], aP[v][h]);
            }
            for (std::size_t v = 0; v < voies; ++v)
                U[j + v] = 4 * cellule[v];
        }
        for (; j < P; ++j)
            U[j] = somme(j, f.pairsNuls[j]);
    } else {
        for (; j < P; ++j)
            U[j] = somme(j, false);
    }
}

void ecrireSerie(TableResultat& table, const FacteursSerie& f, double pasT, unsigned fils, Progression* progression)
{
    if (f.points < 2)
        return; // no abscissa
    const TextesGrille textesX(f.points - 1, f.pasX);
    const TextesGrille textesT(f.points, pasT);
    produireEnOrdre(
        f.points - 1, f.points * tailleMaxEnregistrement, fils,
        [&](std::size_t i, char* p) {
            thread_local std::vector<double> valeurs;
            thread_local std::vector<double> sinus;
            valeurs.resize(f.points);
            ligneSerie(f, i, valeurs.data(), sinus);
            for (std::size_t j = 0; j < f.points; ++j)
                p = ecrireEnregistrement(p, textesX, i, textesT, j, valeurs[j]);
            return p;
        },
        [&](std::string_view texte) {
            table.ecrireTexte(texte);
            if (progression != nullptr)
                progression->avancer();
        });
}

namespace {

void ecrireSerieReference(TableResultat& table, double pasX, double pasT, int DIMENSION, Progression& progression)
{
    const auto dim = static_cast<std::size_t>(std::max(DIMENSION, 0));
    for (std::size_t i = 0; i + 1 < dim; ++i) {
        const double x = pointGrille(i, pasX);
        for (std::size_t j = 0; j < dim; ++j) {
            const double t = pointGrille(j, pasT);
            table.ecrire(x, t, valeurAnalytique(x, t, DIMENSION));
        }
        progression.avancer();
    }
}

} // namespace

void ecrireSerieReference(TableResultat& table, double pasX, double pasT, int DIMENSION)
{
    Progression sansAffichage(0);
    ecrireSerieReference(table, pasX, pasT, DIMENSION, sansAffichage);
}

void startAnalytique(double pasX, double pasT, int DIMENSION)
{
    verifierDimension(DIMENSION);
    const unsigned fils = filsDisponibles();
    const FacteursSerie facteurs = facteursOuEchec(pasX, pasT, DIMENSION, fils);
    TableResultat table("analytique.dat");
    Progression progression(facteurs.points - 1); // one unit a line of constant x
    ecrireSerie(table, facteurs, pasT, fils, &progression);
    progression.terminer();
    table.terminer();
}

void startAnalytiqueReference(double pasX, double pasT, int DIMENSION)
{
    verifierDimension(DIMENSION);
    TableResultat table("analytique.dat");
    Progression progression(static_cast<std::size_t>(DIMENSION) - 1);
    ecrireSerieReference(table, pasX, pasT, DIMENSION, progression);
    progression.terminer();
    table.terminer();
}

#include "echec.h"
#include "precision.h"
#include "progression.h"
#include "resolution.h"
#include "table.h"

#include <cmath>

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

void startAnalytique(double pasX, double pasT, int DIMENSION)
{
    if (DIMENSION < 1)
        throw Echec("la dimension doit \xEAtre un nombre entier au moins \xE9gal \xE0 1.");
    TableResultat table("analytique.dat");
    const auto dim = static_cast<std::size_t>(DIMENSION);
    Progression progression(dim - 1); // one unit a line of constant x
    for (std::size_t i = 0; i + 1 < dim; ++i) {
        const double x = pointGrille(i, pasX);
        for (std::size_t j = 0; j < dim; ++j) {
            const double t = pointGrille(j, pasT);
            table.ecrire(x, t, valeurAnalytique(x, t, DIMENSION));
        }
        progression.avancer();
    }
    progression.terminer();
    table.terminer();
}

// The writers of the two tables: the fast ones in pieces on threads, the
// straightforward ones record by record.

#include "ecritures.h"

#include "enregistrement.h"
#include "progression.h"
#include "table.h"

#include <algorithm>
#include <memory>

namespace {

// Beyond 4 threads the formatting of the scheme's table outruns the file,
// and more threads only contend for the processors and the lock of the
// pieces (W3 on 15 processors: 560 ms with 3 writer threads, 506 ms with 4,
// 514 ms with 6, 606 ms with 9, each number formatted in some 13 ns).
constexpr unsigned filsEcritureMax = 4;

// One record, the straightforward way: formatted alone and handed to the
// table.
void ecrireUnEnregistrement(TableResultat& table, double x, double t, double U)
{
    char texte[tailleMaxEnregistrement];
    table.ecrireTexte(std::string_view(texte, static_cast<std::size_t>(ecrireEnregistrement(texte, x, t, U) - texte)));
}

// A piece of the series is the records of one abscissa, then, in the same
// buffer past their longest text, the abscissa's values and the sines of
// its terms: the buffer of a piece belongs to one worker at a time, so
// nothing is allocated while the table is written. (A worker's scratch as a
// thread_local vector would be: glibc aborts the process when it cannot
// register that vector's destructor.)
std::size_t texteLigneSerie(const FacteursSerie& f)
{
    return f.points * tailleMaxEnregistrement;
}

std::size_t tailleMorceauSerie(const FacteursSerie& f)
{
    return texteLigneSerie(f) + alignof(double) + (f.points + f.termes) * sizeof(double);
}

// The doubles of the scratch of the piece whose buffer starts at debut.
double* brouillonSerie(const FacteursSerie& f, char* debut)
{
    void* place = debut + texteLigneSerie(f);
    std::size_t reste = tailleMorceauSerie(f) - texteLigneSerie(f);
    const std::size_t nombre = f.points + f.termes;
    std::align(alignof(double), nombre * sizeof(double), place, reste);
    double* const brouillon = static_cast<double*>(place);
    std::uninitialized_default_construct_n(brouillon, nombre);
    return brouillon;
}

} // namespace

EcritureSerie::EcritureSerie(const FacteursSerie& f, double pasT, unsigned fils)
    : facteurs_(f), textesX_(f.points < 2 ? 0 : f.points - 1, f.pasX), textesT_(f.points < 2 ? 0 : f.points, pasT),
      production_(f.points < 2 ? 0 : f.points - 1, tailleMorceauSerie(f), fils)
{
}

void EcritureSerie::ecrire(TableResultat& table, Progression* progression)
{
    const FacteursSerie& f = facteurs_;
    if (f.points < 2)
        return; // no abscissa
    production_.produire(
        [&](std::size_t i, char* p) {
            double* const valeurs = brouillonSerie(f, p);
            ligneSerie(f, i, valeurs, valeurs + f.points);
            for (std::size_t j = 0; j < f.points; ++j)
                p = ecrireEnregistrement(p, textesX_, i, textesT_, j, valeurs[j]);
            return p;
        },
        [&](std::string_view texte) {
            table.ecrireTexte(texte);
            if (progression != nullptr)
                progression->avancer();
        });
}

void ecrireSerie(TableResultat& table, const FacteursSerie& f, double pasT, unsigned fils, Progression* progression)
{
    EcritureSerie(f, pasT, fils).ecrire(table, progression);
}

void ecrireSerieReference(TableResultat& table, double pasX, double pasT, int DIMENSION, Progression* progression)
{
    const auto dim = static_cast<std::size_t>(std::max(DIMENSION, 0));
    for (std::size_t i = 0; i + 1 < dim; ++i) {
        const double x = pointGrille(i, pasX);
        for (std::size_t j = 0; j < dim; ++j) {
            const double t = pointGrille(j, pasT);
            ecrireUnEnregistrement(table, x, t, valeurAnalytique(x, t, DIMENSION));
        }
        if (progression != nullptr)
            progression->avancer();
    }
}

EcritureSchema::EcritureSchema(const TableNumerique& U, double pasX, double pasT, unsigned fils,
                               std::size_t parMorceau)
    : U_(U), niveaux_(static_cast<std::size_t>(U.m) + 1),
      total_((static_cast<std::size_t>(U.n) + 1) * niveaux_), parMorceau_(std::max<std::size_t>(parMorceau, 1)),
      textesX_(static_cast<std::size_t>(U.n) + 1, pasX), textesT_(niveaux_, pasT),
      production_((total_ + parMorceau_ - 1) / parMorceau_, parMorceau_ * tailleMaxEnregistrement,
                  std::min(fils, filsEcritureMax))
{
}

void EcritureSchema::ecrire(TableResultat& table, Progression* progression)
{
    production_.produire(
        [&](std::size_t morceau, char* p) {
            const std::size_t debut = morceau * parMorceau_;
            const std::size_t fin = std::min(total_, debut + parMorceau_);
            std::size_t i = debut / niveaux_;
            std::size_t j = debut % niveaux_;
            for (std::size_t r = debut; r < fin; ++r) {
                p = j == 0 ? ecrireEnregistrement(p, textesX_, i, textesT_, j, U_.initial[i])
                           : ecrireEnregistrement(p, textesX_, i, textesT_, j, U_.niveau(i, j));
                if (++j == niveaux_) {
                    j = 0;
                    ++i;
                }
            }
            return p;
        },
        [&, ecrits = std::size_t{0}](std::string_view texte) mutable {
            table.ecrireTexte(texte);
            const std::size_t records = std::min(parMorceau_, total_ - ecrits);
            ecrits += records;
            if (progression != nullptr)
                progression->avancer(poidsEnregistrement * records);
        });
}

void ecrireSchema(TableResultat& table, const TableNumerique& U, double pasX, double pasT, unsigned fils,
                  std::size_t parMorceau, Progression* progression)
{
    EcritureSchema(U, pasX, pasT, fils, parMorceau).ecrire(table, progression);
}

void ecrireSchemaReference(TableResultat& table, const TableNumerique& U, double pasX, double pasT,
                           Progression* progression)
{
    const std::uint64_t niveaux = static_cast<std::uint64_t>(U.m) + 1;
    for (std::size_t i = 0; i <= static_cast<std::size_t>(U.n); ++i) {
        const double x = pointGrille(i, pasX);
        for (std::size_t j = 0; j <= static_cast<std::size_t>(U.m); ++j)
            ecrireUnEnregistrement(table, x, pointGrille(j, pasT), U.valeur(i, j));
        if (progression != nullptr)
            progression->avancer(niveaux * poidsEnregistrementReference);
    }
}


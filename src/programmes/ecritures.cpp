// The writers of the two tables: the fast ones in pieces on threads, the
// straightforward ones record by record.

#include "ecritures.h"

#include "enregistrement.h"
#include "progression.h"
#include "table.h"
#include "remplir.h"
#include "textes_resolution.h"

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
void ecrireUnEnregistrement(TableResultat& table, double x, double t, double U, int chiffres)
{
    // A buffer on the stack for the longest record at the most digits. ecrireEnregistrement
    // returns the end of what it wrote, and its distance from the start is the length.
    char texte[tailleMaxEnregistrementChiffres(chiffresMax)];
    table.ecrireTexte(
        std::string_view(texte, static_cast<std::size_t>(ecrireEnregistrement(texte, x, t, U, chiffres) - texte)));
}

// A piece of the series is the records of one abscissa, then, in the same
// buffer past their longest text, the abscissa's values and the sines of
// its terms: the buffer of a piece belongs to one worker at a time, so
// nothing is allocated while the table is written. (A worker's scratch as a
// thread_local vector would be: glibc aborts the process when it cannot
// register that vector's destructor.)
std::size_t texteLigneSerie(const FacteursSerie& f, int chiffres)
{
    // An upper bound, not the length really written. The size of a piece and the place of its
    // scratch both rest on it, so the two stay in step.
    return f.points * tailleMaxEnregistrementChiffres(chiffres);
}

// The extra alignof(double) bytes leave room to move the scratch up to an aligned address, since
// the text before it can end anywhere. With 101 points, 50 terms and doubles of 8 bytes, the
// scratch takes 151 * 8 = 1208 bytes, plus 8 of slack.
std::size_t tailleMorceauSerie(const FacteursSerie& f, int chiffres)
{
    return texteLigneSerie(f, chiffres) + alignof(double) + (f.points + f.termes) * sizeof(double);
}

// The doubles of the scratch of the piece whose buffer starts at debut.
double* brouillonSerie(const FacteursSerie& f, int chiffres, char* debut)
{
    void* place = debut + texteLigneSerie(f, chiffres);
    std::size_t reste = tailleMorceauSerie(f, chiffres) - texteLigneSerie(f, chiffres);
    const std::size_t nombre = f.points + f.termes;
    // Moves place up by at most alignof(double) - 1 bytes. The slack in tailleMorceauSerie covers
    // that, so the doubles still fit and the result needs no test.
    std::align(alignof(double), nombre * sizeof(double), place, reste);
    double* const brouillon = static_cast<double*>(place);
    // Begins the life of the doubles without setting them: their values are indeterminate until
    // ligneSerie fills them, and must not be read before.
    std::uninitialized_default_construct_n(brouillon, nombre);
    return brouillon;
}

} // namespace

// One piece for each abscissa of g. The factors are kept by reference, so f must outlive this
// object, and f and g must describe the same grid: the records take their number of times from f
// and their coordinate texts from g.
EcritureSerie::EcritureSerie(const FacteursSerie& f, const Maillage& g, unsigned fils, int chiffres)
    : facteurs_(f), chiffres_(chiffres), textesX_(g.x, limiteTextesGrille, chiffres),
      textesT_(g.t, limiteTextesGrille, chiffres),
      production_(g.x.points, tailleMorceauSerie(f, chiffres), fils)
{
}

void EcritureSerie::ecrire(TableResultat& table, Progression* progression)
{
    const FacteursSerie& f = facteurs_;
    if (f.points < 2)
        return; // no abscissa
    // Receives the finished text of one abscissa, hence the single unit of progress, counted after
    // the table has taken the text.
    const auto consommer = [&](std::string_view texte) {
        table.ecrireTexte(texte);
        if (progression != nullptr)
            progression->avancer();
    };
    // The records of abscissa i, each written by ecrireUn(p, i, j, U).
    const auto formater = [&](auto ecrireUn) {
        // ecrireUn is copied because it is a parameter of formater, gone once this inner lambda is
        // returned; a reference to it would dangle while the pieces are produced.
        return [&, ecrireUn](std::size_t i, char* p) {
            // Must come before p moves, since the scratch is found from the start of the buffer.
            // The records then grow towards it but cannot reach it, so the values not yet written
            // stay whole.
            double* const valeurs = brouillonSerie(f, chiffres_, p);
            // The first f.points doubles receive the values, one for each time; the f.termes after
            // them are working room for the sines.
            ligneSerie(f, i, valeurs, valeurs + f.points);
            for (std::size_t j = 0; j < f.points; ++j)
                p = ecrireUn(p, i, j, valeurs[j]);
            return p;
        };
    };
    // The number of digits is tested once here rather than at each record: the default goes to the
    // overload without a digits argument, the others to the one that takes it.
    if (chiffres_ == chiffresParDefaut)
        production_.produire(formater([this](char* p, std::size_t i, std::size_t j, double U) {
                                 return ecrireEnregistrement(p, textesX_, i, textesT_, j, U);
                             }),
                             consommer);
    else
        production_.produire(formater([this](char* p, std::size_t i, std::size_t j, double U) {
                                 return ecrireEnregistrement(p, textesX_, i, textesT_, j, U, chiffres_);
                             }),
                             consommer);
}

void ecrireSerie(TableResultat& table, const FacteursSerie& f, const Maillage& grille, unsigned fils,
                 Progression* progression, int chiffres)
{
    // The temporary lives to the end of the statement, so its buffers and texts last for the whole
    // of the writing.
    EcritureSerie(f, grille, fils, chiffres).ecrire(table, progression);
}

void ecrireSerieReference(TableResultat& table, double pasX, double pasT, int DIMENSION, Progression* progression,
                          int chiffres)
{
    // Takes the steps rather than factors: the grid is formed here, and each value is computed
    // alone by valeurAnalytique, with no threads and no shared sines.
    const Maillage g = maillageSerie(pasX, pasT, DIMENSION);
    for (std::size_t i = 0; i < g.x.points; ++i) {
        const double x = g.x.point(i);
        for (std::size_t j = 0; j < g.t.points; ++j) {
            const double t = g.t.point(j);
            ecrireUnEnregistrement(table, x, t, valeurAnalytique(x, t, DIMENSION), chiffres);
        }
        // One unit for each abscissa, as EcritureSerie counts, so both ways of writing add up to
        // the same total.
        if (progression != nullptr)
            progression->avancer();
    }
}

EcritureSchema::EcritureSchema(const TableSchema<float>& U, const Maillage& grille, unsigned fils, std::size_t parMorceau,
                               int chiffres)
    : EcritureSchema(&U, nullptr, grille, fils, parMorceau, chiffres)
{
}

EcritureSchema::EcritureSchema(const TableSchema<double>& U, const Maillage& grille, unsigned fils,
                               std::size_t parMorceau, int chiffres)
    : EcritureSchema(nullptr, &U, grille, fils, parMorceau, chiffres)
{
}

// The initializers of production_ read niveaux_, total_ and parMorceau_, so these must stay
// declared before it in the class. A parMorceau of 0 becomes 1, which keeps the division valid.
// The number of pieces is rounded up: 10000 records by 4096 give 14095 / 4096 = 3 pieces, the last
// of 1808. The table is held by pointer and must outlive this object.
EcritureSchema::EcritureSchema(const TableSchema<float>* simple, const TableSchema<double>* double_, const Maillage& g,
                               unsigned fils, std::size_t parMorceau, int chiffres)
    : simple_(simple), double_(double_), niveaux_(g.t.points), total_(g.x.points * niveaux_),
      parMorceau_(std::max<std::size_t>(parMorceau, 1)), chiffres_(chiffres),
      textesX_(g.x, limiteTextesGrille, chiffres),
      textesT_(g.t, limiteTextesGrille, chiffres),
      production_((total_ + parMorceau_ - 1) / parMorceau_, parMorceau_ * tailleMaxEnregistrementChiffres(chiffres),
                  std::min(fils, filsEcritureMax))
{
}

void EcritureSchema::ecrire(TableResultat& table, Progression* progression)
{
    // The precision is known only at run time; this test picks the instance of ecrireTable, and
    // the element type is fixed from there on.
    if (simple_ != nullptr)
        ecrireTable(*simple_, table, progression);
    else
        ecrireTable(*double_, table, progression);
}

template <typename Table>
void EcritureSchema::ecrireTable(const Table& U, TableResultat& table, Progression* progression)
{
    // The records of a piece, each written by ecrireUn(p, i, j, U): the
    // initial level as doubles, the others as stored.
    const auto formater = [&](auto ecrireUn) {
        return [&, ecrireUn](std::size_t morceau, char* p) {
            const std::size_t debut = morceau * parMorceau_;
            const std::size_t fin = std::min(total_, debut + parMorceau_);
            // A piece may start in the middle of an abscissa. With 101 levels, piece 1 of 4096
            // records starts at record 4096 = 40 * 101 + 56, so i = 40 and j = 56.
            std::size_t i = debut / niveaux_;
            std::size_t j = debut % niveaux_;
            for (std::size_t r = debut; r < fin; ++r) {
                // The choice is between two calls, not two values: a conditional between a double
                // and a float would make both double before ecrireUn saw them. The initial level
                // lies in an array of its own, so niveau is asked only for j from 1 on.
                p = j == 0 ? ecrireUn(p, i, j, U.initial[i]) : ecrireUn(p, i, j, U.niveau(i, j));
                if (++j == niveaux_) {
                    j = 0;
                    ++i;
                }
            }
            return p;
        };
    };
    // Only the text arrives here, so the number of records is worked out again from those already
    // counted. With 10000 records by 4096, the calls count 4096, 4096, then 1808. This needs one
    // call for each piece, and mutable lets ecrits carry over between them.
    const auto consommer = [&, ecrits = std::size_t{0}](std::string_view texte) mutable {
        table.ecrireTexte(texte);
        const std::size_t records = std::min(parMorceau_, total_ - ecrits);
        ecrits += records;
        if (progression != nullptr)
            progression->avancer(poidsEnregistrement * records);
    };
    if (chiffres_ == chiffresParDefaut)
        production_.produire(formater([this](char* p, std::size_t i, std::size_t j, auto valeur) {
                                 return ecrireEnregistrement(p, textesX_, i, textesT_, j, valeur);
                             }),
                             consommer);
    else
        production_.produire(formater([this](char* p, std::size_t i, std::size_t j, auto valeur) {
                                 return ecrireEnregistrement(p, textesX_, i, textesT_, j, valeur, chiffres_);
                             }),
                             consommer);
}

void ecrireSchema(TableResultat& table, const TableSchema<float>& U, const Maillage& grille, unsigned fils,
                  std::size_t parMorceau, Progression* progression, int chiffres)
{
    EcritureSchema(U, grille, fils, parMorceau, chiffres).ecrire(table, progression);
}

void ecrireSchema(TableResultat& table, const TableSchema<double>& U, const Maillage& grille, unsigned fils,
                  std::size_t parMorceau, Progression* progression, int chiffres)
{
    EcritureSchema(U, grille, fils, parMorceau, chiffres).ecrire(table, progression);
}

namespace {

template <typename Table>
void schemaEnregistrementParEnregistrement(TableResultat& table, const Table& U, const Maillage& g,
                                           Progression* progression, int chiffres)
{
    // Held in 64 bits so that the product with the weight below is formed in 64 bits even where
    // std::size_t is narrower.
    const std::uint64_t niveaux = g.t.points;
    for (std::size_t i = 0; i < g.x.points; ++i) {
        const double x = g.x.point(i);
        for (std::size_t j = 0; j < g.t.points; ++j)
            ecrireUnEnregistrement(table, x, g.t.point(j), U.valeur(i, j), chiffres);
        // Progress moves once for each abscissa, by all its records at the reference weight: 101
        // levels count 404 units.
        if (progression != nullptr)
            progression->avancer(niveaux * poidsEnregistrementReference);
    }
}

} // namespace

void ecrireSchemaReference(TableResultat& table, const TableSchema<float>& U, const Maillage& grille,
                           Progression* progression, int chiffres)
{
    schemaEnregistrementParEnregistrement(table, U, grille, progression, chiffres);
}

void ecrireSchemaReference(TableResultat& table, const TableSchema<double>& U, const Maillage& grille,
                           Progression* progression, int chiffres)
{
    schemaEnregistrementParEnregistrement(table, U, grille, progression, chiffres);
}

int chiffresExacts(Precision precision)
{
    // For IEEE single and double precision these are the max_digits10 of the standard library:
    // enough decimal digits for a value to read back unchanged.
    return precision == Precision::simple ? 9 : 17;
}

std::vector<std::string> avertissementsChiffres(const TextesGrille& x, const TextesGrille& t,
                                                std::optional<Precision> schema, int chiffres)
{
    std::vector<std::string> lignes;
    // The opening shared by all the sentences below, with a wording of its own for a single digit.
    const std::string avec = chiffres == 1 ? std::string(texte::avecUnChiffre)
                                           : texte::remplir(texte::avecChiffres, {std::to_string(chiffres)});
    for (const auto& [axe, nom] : {std::pair{&x, "x"}, {&t, "t"}}) {
        // i is the second point of the first pair written alike, and i - 1 the first; an index at
        // or past nombre() means that no pair is.
        const std::size_t i = axe->premiereConfondue();
        if (i >= axe->nombre())
            continue;
        // Either point would give this text, so only that of i is formed. The message sets it
        // beside both coordinates in their shortest exact form, which tells them apart: at two
        // digits, 0.101 and 0.102 share one text.
        char commun[tailleMaxReelChiffres(chiffresMax)];
        const auto longueur = static_cast<std::size_t>(axe->ecrire(commun, i) - commun);
        lignes.push_back(avec + texte::remplir(texte::pointsConfondus,
                                               {nom, texteCourt(axe->coordonnee(i - 1)), nom, texteCourt(axe->coordonnee(i)),
                                                std::string_view(commun, longueur)}));
    }
    // The two tests below exclude each other and meet at 9 digits: a double table is warned about
    // at 9 but not at 10, a float table at 10 but not at 9. An empty schema equals neither
    // precision, so the series gets neither warning.
    const int simple = chiffresExacts(Precision::simple);
    if (schema == Precision::double_ && chiffres <= simple)
        lignes.push_back(avec +
                         texte::remplir(texte::doubleCachee, {std::to_string(chiffresExacts(Precision::double_))}));
    if (schema == Precision::simple && chiffres > simple)
        lignes.push_back(avec + texte::remplir(texte::simpleDepassee,
                                               {std::to_string(simple), std::to_string(chiffresExacts(Precision::double_))}));
    return lignes;
}

std::vector<std::string> avertissementsSerie(const Maillage& g, int chiffres)
{
    // The two temporaries last until the call returns, and the result holds strings of its own, so
    // nothing refers to them afterwards.
    return avertissementsChiffres(TextesGrille(g.x, 0, chiffres),
                                  TextesGrille(g.t, 0, chiffres), std::nullopt, chiffres);
}

std::vector<std::string> avertissementsSchema(const Maillage& g, Precision precision, int chiffres)
{
    return avertissementsChiffres(TextesGrille(g.x, 0, chiffres),
                                  TextesGrille(g.t, 0, chiffres), precision, chiffres);
}

// The programs: checks before anything is touched, the computation, the
// table put on disk, the confirmation.

#include "resolution.h"

#include "console.h"
#include "echec.h"
#include "enregistrement.h"
#include "parallele.h"
#include "progression.h"
#include "signaux.h"
#include "table.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#if defined(__unix__)
#include <unistd.h>
#endif

namespace {

// ---- Memory --------------------------------------------------------------------

// The bytes of memory of the machine, or 0 where it cannot be told. A request
// beyond it is refused before it is made: the system might grant it and then
// end the process as the pages are touched.
double memoirePhysique()
{
#if defined(__unix__) && defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long taille = sysconf(_SC_PAGESIZE);
    if (pages > 0 && taille > 0)
        return static_cast<double>(pages) * static_cast<double>(taille);
#endif
    return 0;
}

// Whether a block of that many values can be had, asked without a throwing
// allocation: where a failed throwing new ends the process instead of
// throwing (the allocator of a memory checker does so), a table too large
// must still get its message.
template <typename Valeur>
bool disponible(std::size_t nombre)
{
    if (nombre > std::vector<Valeur>().max_size())
        return false;
    void* essai = ::operator new(nombre * sizeof(Valeur), std::nothrow);
    ::operator delete(essai);
    return essai != nullptr;
}

// What allouer returns, or the Echec of message when it cannot be had: more
// than the machine's memory, or an allocation that fails.
template <typename Allouer>
auto allouerOuEchec(double octets, const Allouer& allouer, const std::string& message)
{
    const double memoire = memoirePhysique();
    try {
        if (!(memoire > 0 && octets > memoire))
            return allouer();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    throw Echec(message);
}

// ---- Domains ---------------------------------------------------------------------

struct Comptes {
    int n; // space intervals
    int m; // time steps
};

Comptes comptesOuEchec(double pasX, double pasT, double T, double L)
{
    verifierNumerique(pasX, pasT, T, L);
    return {static_cast<int>(compte(L, pasX)), static_cast<int>(compte(T, pasT))};
}

void refuserSi(std::vector<Donnee> donnees, const std::string& message)
{
    if (!message.empty())
        throw HorsDomaine(std::move(donnees), message);
}

// ---- What the programs hold ---------------------------------------------------

FacteursSerie facteursOuEchec(double pasX, double pasT, int DIMENSION, unsigned fils)
{
    const double octets = tailleFacteursSerie(DIMENSION);
    return allouerOuEchec(
        octets, [&] { return preparerSerie(pasX, pasT, DIMENSION, fils); },
        "m\xE9moire insuffisante pour la s\xE9rie de dimension " + std::to_string(DIMENSION) + " : " +
            std::to_string(static_cast<long long>(octets / (1 << 20))) + " Mio n\xE9" "cessaires.");
}

TableNumerique tableOuEchec(Comptes c)
{
    return allouerOuEchec(
        tailleTableNumerique(c.n, c.m),
        [&] {
            const auto noeuds = static_cast<std::size_t>(c.n) + 1;
            if (!disponible<float>(static_cast<std::size_t>(c.m) * noeuds) || !disponible<double>(noeuds))
                throw std::bad_alloc();
            return allouerTableNumerique(c.n, c.m);
        },
        "m\xE9moire insuffisante pour la table de " + std::to_string(c.n + 1LL) + " x " +
            std::to_string(c.m + 1LL) + " valeurs.");
}

// ---- The table file ----------------------------------------------------------------

// The least a table of that many records takes: no record is shorter than
// tailleMinEnregistrement bytes.
TailleMinimale tailleMinimale(std::uint64_t enregistrements)
{
    constexpr std::uint64_t maximum = UINT64_MAX;
    const auto fois = [](std::uint64_t a, std::uint64_t b) { return a > maximum / b ? maximum : a * b; };
    return {fois(enregistrements, tailleMinEnregistrement), fois(enregistrements, finsDeLigneEnregistrement)};
}

// The line an interruption writes, for each state of the table named nom,
// composed before any signal can come (the handler may not allocate) and
// encoded as every message of standard error, the name as the user gave it.
void preparerInterruptionDe(std::string_view nomTable)
{
    const bool sortie = nomTable == nomSortieStandard;
    preparerInterruption([sortie, nom = nomPourMessages(nomTable)](EtatTable etat, std::string_view signal) {
        std::string ligne = pourMessages("Erreur : interrompu par le signal " + std::string(signal) + " ; ");
        switch (etat) {
        case EtatTable::aucune:
        case EtatTable::provisoire:
            ligne += sortie ? pourMessages("rien n'a \xE9t\xE9 \xE9" "crit sur la sortie standard.")
                            : nom + pourMessages(" n'a pas \xE9t\xE9 modifi\xE9.");
            break;
        case EtatTable::directe:
            ligne += sortie ? pourMessages("la table \xE9" "crite sur la sortie standard est incompl\xE8te.")
                            : pourMessages("la table \xE9" "crite dans ") + nom + pourMessages(" est incompl\xE8te.");
            break;
        case EtatTable::enPlace:
            ligne += sortie ? pourMessages("la table \xE9" "crite sur la sortie standard est compl\xE8te.")
                            : nom + pourMessages(" contient d\xE9j\xE0 la nouvelle table compl\xE8te.");
            break;
        }
        return ligne + "\n";
    });
}

// The table is complete and in place: the confirmation, the program's last
// output. A table on standard output is confirmed on standard error, where
// it does not mix with the table.
void confirmer(TableResultat& table)
{
    table.terminer();
    if (table.surSortieStandard())
        afficherMessageErreur(texte::confirmationSortieStandard);
    else
        afficher(texte::confirmation, table.nom());
}

// ---- Progress ------------------------------------------------------------------------
//
// A step of the scheme counts one unit a node; a record written counts what
// it costs beside a node-step: about as much on the fast paths (29.5 ns a
// node-step, 18 ns a record on all processors, 31 ns on one), four times as
// much record by record as it was set (34 ns a node-step, 161 ns a record;
// 63 ns since the table's own number conversion, which only the estimate of
// the straightforward program's time left depends on).
constexpr std::uint64_t poidsEnregistrement = 1;
constexpr std::uint64_t poidsEnregistrementReference = 4;

// The units of a whole run of the scheme: m steps of n + 1 nodes, then the
// records.
std::uint64_t travailNumerique(const TableNumerique& U, std::uint64_t poids)
{
    const std::uint64_t noeuds = static_cast<std::uint64_t>(U.n) + 1;
    const std::uint64_t niveaux = static_cast<std::uint64_t>(U.m) + 1;
    return static_cast<std::uint64_t>(U.m) * noeuds + noeuds * niveaux * poids;
}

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

} // namespace

// ---- The domains ------------------------------------------------------------------

std::string horsDomainePasT(double pasT)
{
    if (!(pasT > 0))
        return "le pas de temps doit \xEAtre un nombre strictement positif.";
    return {};
}

std::string horsDomainePasX(double pasX, double L)
{
    if (!(pasX > 0))
        return "le pas d'espace doit \xEAtre un nombre strictement positif.";
    const long long n = compte(L, pasX);
    if (n < 0)
        return "le pas d'espace est trop petit : le nombre d'intervalles d\xE9passe " + std::to_string(INT_MAX) + ".";
    if (n < 2)
        return "le pas d'espace doit donner au moins 2 intervalles : il doit \xEAtre au plus 0.5.";
    return {};
}

std::string horsDomaineT(double T, double pasT)
{
    if (!(T >= 0))
        return "T doit \xEAtre un nombre positif ou nul.";
    if (pasT > 0 && compte(T, pasT) < 0)
        return "le pas de temps est trop petit pour ce T : le nombre de pas d\xE9passe " + std::to_string(INT_MAX) +
               ".";
    return {};
}

std::string horsDomaineDimension(int DIMENSION)
{
    if (DIMENSION < 1)
        return "la dimension doit \xEAtre un nombre entier au moins \xE9gal \xE0 1.";
    return {};
}

void verifierAnalytique(int DIMENSION)
{
    refuserSi({Donnee::dimension}, horsDomaineDimension(DIMENSION));
}

void verifierNumerique(std::optional<double> pasX, std::optional<double> pasT, std::optional<double> T, double L)
{
    // The signs of the three values first, then the counts: a run with
    // several faults is told of the same one as ever.
    if (pasX && !(*pasX > 0))
        refuserSi({Donnee::pasX}, horsDomainePasX(*pasX, L));
    if (pasT)
        refuserSi({Donnee::pasT}, horsDomainePasT(*pasT));
    if (T && !(*T >= 0))
        refuserSi({Donnee::T}, horsDomaineT(*T, pasT.value_or(0)));
    if (pasX)
        refuserSi({Donnee::pasX}, horsDomainePasX(*pasX, L));
    if (pasT && T)
        refuserSi({Donnee::pasT, Donnee::T}, horsDomaineT(*T, *pasT));
}

// ---- The tables -------------------------------------------------------------------

namespace {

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

// ---- The programs -----------------------------------------------------------------
//
// Each one, in this order: the line of an interruption; the domain; every
// array and buffer of the work; the table file, which checks that the
// table can fit; the computation and the records; the file put in place;
// the confirmation.

namespace {

// The (DIMENSION - 1) * DIMENSION records of the series.
std::uint64_t enregistrementsSerie(int DIMENSION)
{
    const auto dim = static_cast<std::uint64_t>(DIMENSION);
    return (dim - 1) * dim;
}

} // namespace

void startAnalytique(double pasX, double pasT, int DIMENSION, std::string_view nom)
{
    preparerInterruptionDe(nom);
    verifierAnalytique(DIMENSION);
    const unsigned fils = filsDisponibles();
    const FacteursSerie facteurs = facteursOuEchec(pasX, pasT, DIMENSION, fils);
    EcritureSerie ecriture(facteurs, pasT, fils);
    Progression progression(facteurs.points - 1); // one unit an abscissa
    TableResultat table{std::string(nom), tailleMinimale(enregistrementsSerie(DIMENSION))};
    ecriture.ecrire(table, &progression);
    progression.terminer();
    confirmer(table);
}

void startAnalytiqueReference(double pasX, double pasT, int DIMENSION, std::string_view nom)
{
    preparerInterruptionDe(nom);
    verifierAnalytique(DIMENSION);
    Progression progression(static_cast<std::size_t>(DIMENSION) - 1);
    TableResultat table{std::string(nom), tailleMinimale(enregistrementsSerie(DIMENSION))};
    ecrireSerieReference(table, pasX, pasT, DIMENSION, &progression);
    progression.terminer();
    confirmer(table);
}

namespace {

// The steps of one of the two ways and its table: the same checks, progress
// and confirmation for both. preparer(U) gives what writes the table, had
// before the file is created.
template <typename Preparer>
void programmeNumerique(double pasX, double pasT, double T, double L, std::string_view nom,
                        void (*avancer)(double, double, TableNumerique&, const std::function<void()>&),
                        std::uint64_t poids, const Preparer& preparer)
{
    preparerInterruptionDe(nom);
    TableNumerique U = tableOuEchec(comptesOuEchec(pasX, pasT, T, L));
    auto ecriture = preparer(U);
    Progression progression(travailNumerique(U, poids));
    const std::uint64_t noeuds = static_cast<std::uint64_t>(U.n) + 1;
    const std::uint64_t niveaux = static_cast<std::uint64_t>(U.m) + 1;
    TableResultat table{std::string(nom), tailleMinimale(noeuds * niveaux)};
    avancer(pasX, pasT, U, [&] { progression.avancer(noeuds); });
    ecriture.ecrire(table, &progression);
    progression.terminer();
    confirmer(table);
}

// The table record by record needs nothing beforehand.
struct EcritureSchemaReference {
    const TableNumerique& U;
    double pasX, pasT;
    void ecrire(TableResultat& table, Progression* progression) const
    {
        ecrireSchemaReference(table, U, pasX, pasT, progression);
    }
};

} // namespace

void startNumerique(double pasX, double pasT, double T, double L, std::string_view nom)
{
    programmeNumerique(pasX, pasT, T, L, nom, avancerSchema, poidsEnregistrement, [&](const TableNumerique& U) {
        return EcritureSchema(U, pasX, pasT, filsDisponibles(), recordsParMorceau);
    });
}

void startNumeriqueReference(double pasX, double pasT, double T, double L, std::string_view nom)
{
    programmeNumerique(pasX, pasT, T, L, nom, avancerSchemaReference, poidsEnregistrementReference,
                       [&](const TableNumerique& U) { return EcritureSchemaReference{U, pasX, pasT}; });
}

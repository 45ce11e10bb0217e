// The programs: checks before anything is touched, the computation, the
// table put on disk, the confirmation.

#include "resolution.h"

#include "console.h"
#include "echec.h"
#include "enregistrement.h"
#include "parallele.h"
#include "progression.h"
#include "table.h"

#include <algorithm>
#include <climits>
#include <cstdint>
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

// The file is complete on disk: the confirmation, the program's last output.
void confirmer(TableResultat& table)
{
    table.terminer();
    afficher(std::string(texte::confirmation) + table.nom());
}

// ---- Progress ------------------------------------------------------------------------
//
// A step of the scheme counts one unit a node; a record written counts what
// it costs beside a node-step: about as much on the fast paths (29.5 ns a
// node-step, 29 ns a record on all processors), four times as much record by
// record (40 ns a node-step, 161 ns a record).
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

// Beyond 9 threads the formatting of the scheme's table outruns the file,
// and more threads only contend for the processors (10^6 records on 15
// processors: 31.4 ms with 5 writer threads, 24.8 ms with 9, 26.7 ms with 14).
constexpr unsigned filsEcritureMax = 9;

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

void verifierNumerique(double pasX, double pasT, double T, double L)
{
    // The signs of the three values first, then the counts: a run with
    // several faults is told of the same one as ever.
    if (!(pasX > 0))
        refuserSi({Donnee::pasX}, horsDomainePasX(pasX, L));
    refuserSi({Donnee::pasT}, horsDomainePasT(pasT));
    if (!(T >= 0))
        refuserSi({Donnee::T}, horsDomaineT(T, pasT));
    refuserSi({Donnee::pasX}, horsDomainePasX(pasX, L));
    refuserSi({Donnee::pasT, Donnee::T}, horsDomaineT(T, pasT));
}

// ---- The tables -------------------------------------------------------------------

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

void ecrireSchema(TableResultat& table, const TableNumerique& U, double pasX, double pasT, unsigned fils,
                  std::size_t parMorceau, Progression* progression)
{
    const std::size_t noeuds = static_cast<std::size_t>(U.n) + 1;
    const std::size_t niveaux = static_cast<std::size_t>(U.m) + 1;
    const std::size_t total = noeuds * niveaux;
    parMorceau = std::max<std::size_t>(parMorceau, 1);
    const TextesGrille textesX(noeuds, pasX);
    const TextesGrille textesT(niveaux, pasT);
    produireEnOrdre(
        (total + parMorceau - 1) / parMorceau, parMorceau * tailleMaxEnregistrement, std::min(fils, filsEcritureMax),
        [&](std::size_t morceau, char* p) {
            const std::size_t debut = morceau * parMorceau;
            const std::size_t fin = std::min(total, debut + parMorceau);
            std::size_t i = debut / niveaux;
            std::size_t j = debut % niveaux;
            for (std::size_t r = debut; r < fin; ++r) {
                p = j == 0 ? ecrireEnregistrement(p, textesX, i, textesT, j, U.initial[i])
                           : ecrireEnregistrement(p, textesX, i, textesT, j, U.niveau(i, j));
                if (++j == niveaux) {
                    j = 0;
                    ++i;
                }
            }
            return p;
        },
        [&, ecrits = std::size_t{0}](std::string_view texte) mutable {
            table.ecrireTexte(texte);
            const std::size_t records = std::min(parMorceau, total - ecrits);
            ecrits += records;
            if (progression != nullptr)
                progression->avancer(poidsEnregistrement * records);
        });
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

void startAnalytique(double pasX, double pasT, int DIMENSION)
{
    verifierAnalytique(DIMENSION);
    const unsigned fils = filsDisponibles();
    const FacteursSerie facteurs = facteursOuEchec(pasX, pasT, DIMENSION, fils);
    TableResultat table{std::string(nomTableAnalytique)};
    Progression progression(facteurs.points - 1); // one unit an abscissa
    ecrireSerie(table, facteurs, pasT, fils, &progression);
    progression.terminer();
    confirmer(table);
}

void startAnalytiqueReference(double pasX, double pasT, int DIMENSION)
{
    verifierAnalytique(DIMENSION);
    TableResultat table{std::string(nomTableAnalytique)};
    Progression progression(static_cast<std::size_t>(DIMENSION) - 1);
    ecrireSerieReference(table, pasX, pasT, DIMENSION, &progression);
    progression.terminer();
    confirmer(table);
}

namespace {

// The steps of one of the two ways and its table: the same checks, progress
// and confirmation for both.
template <typename EcrireTable>
void programmeNumerique(double pasX, double pasT, double T, double L,
                        void (*avancer)(double, double, TableNumerique&, const std::function<void()>&),
                        std::uint64_t poids, const EcrireTable& ecrire)
{
    TableNumerique U = tableOuEchec(comptesOuEchec(pasX, pasT, T, L));
    TableResultat table{std::string(nomTableNumerique)};
    Progression progression(travailNumerique(U, poids));
    const std::uint64_t noeuds = static_cast<std::uint64_t>(U.n) + 1;
    avancer(pasX, pasT, U, [&] { progression.avancer(noeuds); });
    ecrire(table, U, &progression);
    progression.terminer();
    confirmer(table);
}

} // namespace

void startNumerique(double pasX, double pasT, double T, double L)
{
    programmeNumerique(pasX, pasT, T, L, avancerSchema, poidsEnregistrement,
                       [&](TableResultat& table, const TableNumerique& U, Progression* progression) {
                           ecrireSchema(table, U, pasX, pasT, filsDisponibles(), recordsParMorceau, progression);
                       });
}

void startNumeriqueReference(double pasX, double pasT, double T, double L)
{
    programmeNumerique(pasX, pasT, T, L, avancerSchemaReference, poidsEnregistrementReference,
                       [&](TableResultat& table, const TableNumerique& U, Progression* progression) {
                           ecrireSchemaReference(table, U, pasX, pasT, progression);
                       });
}

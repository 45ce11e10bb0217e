// The programs: checks before anything is touched, the computation, the
// table put on disk, the confirmation.

#include "resolution.h"

#include "console.h"
#include "echec.h"
#include "ecritures.h"
#include "enregistrement.h"
#include "format.h"
#include "machine.h"
#include "methodes.h"
#include "parallele.h"
#include "progression.h"
#include "signaux.h"
#include "table.h"
#include "remplir.h"
#include "textes_commun.h"
#include "textes_resolution.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace {

// ---- Memory --------------------------------------------------------------------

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
    // Beyond the machine's memory the system might grant the request and
    // then end the process as the pages are touched (see machine.h).
    const double memoire = static_cast<double>(memoirePhysique());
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

// ---- What the programs hold ---------------------------------------------------

FacteursSerie facteursOuEchec(double pasX, double pasT, int DIMENSION, unsigned fils)
{
    const double octets = tailleFacteursSerie(DIMENSION);
    return allouerOuEchec(
        octets, [&] { return preparerSerie(pasX, pasT, DIMENSION, repartirSur(fils)); },
        texte::remplir(texte::memoireSerie,
                       {std::to_string(DIMENSION), std::to_string(static_cast<long long>(octets / (1 << 20)))}));
}

// The scheme's table of levels of Reel (float or double), sized for them.
template <typename Reel>
TableSchema<Reel> tableOuEchec(Comptes c)
{
    constexpr bool simple = std::is_same_v<Reel, float>;
    return allouerOuEchec(
        simple ? tailleTableNumerique(c.n, c.m) : tailleTableNumeriqueDouble(c.n, c.m),
        [&] {
            const auto noeuds = static_cast<std::size_t>(c.n) + 1;
            if (!disponible<Reel>(static_cast<std::size_t>(c.m) * noeuds) || !disponible<double>(noeuds))
                throw std::bad_alloc();
            if constexpr (simple)
                return allouerTableNumerique(c.n, c.m);
            else
                return allouerTableNumeriqueDouble(c.n, c.m);
        },
        texte::remplir(texte::memoireTable, {std::to_string(c.n + 1LL), std::to_string(c.m + 1LL)}));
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
    const bool sortie = versSortieStandard(nomTable);
    preparerInterruption([sortie, nom = nomPourMessages(nomTable)](EtatTable etat, std::string_view signal) {
        std::string_view modele;
        switch (etat) {
        case EtatTable::aucune:
        case EtatTable::provisoire:
            modele = sortie ? texte::interrompuRienSurLaSortie : texte::interrompuNonModifie;
            break;
        case EtatTable::directe:
            modele = sortie ? texte::interrompuSortieIncomplete : texte::interrompuIncomplete;
            break;
        case EtatTable::enPlace:
            modele = sortie ? texte::interrompuSortieComplete : texte::interrompuEnPlace;
            break;
        }
        return ligneInterruption(signal, composer(modele, {nom}));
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

// v as the table writes its numbers, with chiffres digits.
std::string commeLaTable(double v, int chiffres)
{
    char texte[tailleMaxReelChiffres(chiffresMax)];
    return std::string(texte, formaterReel(texte, v, chiffres));
}

// The warnings of a grid of the scheme that stops short of L or of T, the
// counts being truncated quotients: one line each, when the last abscissa,
// or the last time, is not L, or T, and is not written as it is either (a
// quotient a little above a whole number truncates to a grid whose end the
// table writes as L or T; T = -0 ends at t = 0). Nothing for the series,
// whose grid its dimension sets, by no quotient.
void avertirTroncatures(double pasX, double pasT, double T, double L, Comptes c, int chiffres)
{
    const auto texte = [chiffres](double v) { return commeLaTable(v, chiffres); };
    const auto courte = [&](double dernier, double fin) { return dernier != fin && texte(dernier) != texte(fin); };
    const double derniereAbscisse = pointGrille(static_cast<std::size_t>(c.n), pasX);
    if (courte(derniereAbscisse, L))
        signalerAvertissement(
            composer(texte::espaceTronque, {texte(pasX), std::to_string(c.n), texte(derniereAbscisse), texte(L)}));
    const double dernierInstant = pointGrille(static_cast<std::size_t>(c.m), pasT);
    if (courte(dernierInstant, T))
        signalerAvertissement(
            composer(texte::tempsTronque, {texte(pasT), std::to_string(c.m), texte(dernierInstant), texte(T)}));
}

// The warnings of what a table's digits lose (see avertissementsChiffres),
// each on its line. The programs look for none for the tables as they have
// always been: six digits, the scheme in single precision.
void avertirDesChiffres(const std::vector<std::string>& lignes)
{
    for (const std::string& ligne : lignes)
        signalerAvertissement(pourMessages(ligne));
}

// The units of a whole run of the scheme: m steps of n + 1 nodes, then the
// records.
template <typename Table>
std::uint64_t travailNumerique(const Table& U, std::uint64_t poids)
{
    const std::uint64_t noeuds = static_cast<std::uint64_t>(U.n) + 1;
    const std::uint64_t niveaux = static_cast<std::uint64_t>(U.m) + 1;
    return static_cast<std::uint64_t>(U.m) * noeuds + noeuds * niveaux * poids;
}

} // namespace

// ---- The programs -----------------------------------------------------------------
//
// Each one, in this order: the line of an interruption; the domain; every
// array and buffer of the work; the scheme's warnings of a grid that stops
// short, then those of the digits; the table file, which checks that the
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

void startAnalytique(double pasX, double pasT, int DIMENSION, std::string_view nom, int chiffres)
{
    preparerInterruptionDe(nom);
    verifierAnalytique(DIMENSION);
    const unsigned fils = filsDisponibles();
    const FacteursSerie facteurs = facteursOuEchec(pasX, pasT, DIMENSION, fils);
    EcritureSerie ecriture(facteurs, pasT, fils, chiffres);
    if (chiffres != chiffresParDefaut)
        avertirDesChiffres(avertissementsSerie(pasX, pasT, DIMENSION, chiffres));
    Progression progression(facteurs.points - 1); // one unit an abscissa
    TableResultat table{std::string(nom), tailleMinimale(enregistrementsSerie(DIMENSION))};
    ecriture.ecrire(table, &progression);
    progression.terminer();
    confirmer(table);
}

void startAnalytiqueReference(double pasX, double pasT, int DIMENSION, std::string_view nom, int chiffres)
{
    preparerInterruptionDe(nom);
    verifierAnalytique(DIMENSION);
    if (chiffres != chiffresParDefaut)
        avertirDesChiffres(avertissementsSerie(pasX, pasT, DIMENSION, chiffres));
    Progression progression(static_cast<std::size_t>(DIMENSION) - 1);
    TableResultat table{std::string(nom), tailleMinimale(enregistrementsSerie(DIMENSION))};
    ecrireSerieReference(table, pasX, pasT, DIMENSION, &progression, chiffres);
    progression.terminer();
    confirmer(table);
}

namespace {

// The steps of the scheme in the precision of Reel: the fast ones or the
// straightforward ones.
template <typename Reel>
using Pas = void (*)(double, double, TableSchema<Reel>&, const std::function<void()>&);

// The steps of one of the two ways and its table, in the precision of Reel:
// the same checks, warnings, progress and confirmation for both.
// preparer(U) gives what writes the table, had before the file is created.
// The warnings of a grid that stops short come once the memory is had,
// before the file is made: whatever the run meets afterwards comes after
// them.
template <typename Reel, typename Preparer>
void programmeNumerique(double pasX, double pasT, double T, double L, std::string_view nom, int chiffres,
                        Pas<Reel> avancer, std::uint64_t poids, const Preparer& preparer)
{
    preparerInterruptionDe(nom);
    const Comptes comptes = comptesOuEchec(pasX, pasT, T, L);
    TableSchema<Reel> U = tableOuEchec<Reel>(comptes);
    auto ecriture = preparer(U);
    const std::uint64_t noeuds = static_cast<std::uint64_t>(U.n) + 1;
    const std::uint64_t niveaux = static_cast<std::uint64_t>(U.m) + 1;
    avertirTroncatures(pasX, pasT, T, L, comptes, chiffres);
    constexpr Precision precision = std::is_same_v<Reel, double> ? Precision::double_ : Precision::simple;
    if (chiffres != chiffresParDefaut || precision != Precision::simple)
        avertirDesChiffres(avertissementsSchema(U.n, U.m, pasX, pasT, precision, chiffres));
    TableResultat table{std::string(nom), tailleMinimale(noeuds * niveaux)};
    Progression progression(travailNumerique(U, poids));
    avancer(pasX, pasT, U, [&] { progression.avancer(noeuds); });
    ecriture.ecrire(table, &progression);
    progression.terminer();
    confirmer(table);
}

// The table record by record needs nothing beforehand.
template <typename Table>
struct EcritureSchemaReference {
    const Table& U;
    double pasX, pasT;
    int chiffres;
    void ecrire(TableResultat& table, Progression* progression) const
    {
        ecrireSchemaReference(table, U, pasX, pasT, progression, chiffres);
    }
};

template <typename Reel>
Pas<Reel> pasDuSchema(bool reference)
{
    return reference ? static_cast<Pas<Reel>>(avancerSchemaReference) : static_cast<Pas<Reel>>(avancerSchema);
}

// The program of the scheme in the precision asked, with the fast steps or
// the straightforward ones, its writer what preparer gives.
template <typename Preparer>
void programmeNumeriqueEn(Precision precision, double pasX, double pasT, double T, double L, std::string_view nom,
                          int chiffres, bool reference, std::uint64_t poids, const Preparer& preparer)
{
    if (precision == Precision::double_)
        programmeNumerique<double>(pasX, pasT, T, L, nom, chiffres, pasDuSchema<double>(reference), poids, preparer);
    else
        programmeNumerique<float>(pasX, pasT, T, L, nom, chiffres, pasDuSchema<float>(reference), poids, preparer);
}

} // namespace

void startNumerique(double pasX, double pasT, double T, double L, std::string_view nom, Precision precision,
                    int chiffres)
{
    programmeNumeriqueEn(precision, pasX, pasT, T, L, nom, chiffres, false, poidsEnregistrement, [&](const auto& U) {
        return EcritureSchema(U, pasX, pasT, filsDisponibles(), recordsParMorceau, chiffres);
    });
}

void startNumeriqueReference(double pasX, double pasT, double T, double L, std::string_view nom, Precision precision,
                             int chiffres)
{
    programmeNumeriqueEn(precision, pasX, pasT, T, L, nom, chiffres, true, poidsEnregistrementReference,
                         [&](const auto& U) {
        return EcritureSchemaReference<std::decay_t<decltype(U)>>{U, pasX, pasT, chiffres};
    });
}

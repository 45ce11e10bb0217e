// The programs: checks before anything is touched, the computation, the
// table put on disk, the confirmation.

#include "resolution.h"

#include "console.h"
#include "echec.h"
#include "ecritures.h"
#include "enregistrement.h"
#include "format.h"
#include "domaines.h"
#include "memoire.h"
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

// ---- What the programs hold ---------------------------------------------------

// What allouer returns once memoireAccessible says its blocks can be had,
// or the Echec of message.
template <typename Allouer>
auto allouerOuEchec(std::initializer_list<double> blocs, const Allouer& allouer, const std::string& message)
{
    auto resultat = allouerSiAccessible(blocs, allouer);
    if (!resultat)
        throw Echec(message);
    return std::move(*resultat);
}

FacteursSerie facteursOuEchec(double pasX, double pasT, int DIMENSION, unsigned fils)
{
    const double octets = tailleFacteursSerie(DIMENSION);
    const BlocsFacteursSerie blocs = blocsFacteursSerie(DIMENSION);
    return allouerOuEchec(
        {blocs.impairs, blocs.pairs, blocs.nuls}, [&] { return preparerSerie(pasX, pasT, DIMENSION, repartirSur(fils)); },
        texte::remplir(texte::memoireSerie,
                       {std::to_string(DIMENSION), std::to_string(static_cast<long long>(octets / (1 << 20)))}));
}

// The scheme's table of levels of Reel (float or double), sized for them.
template <typename Reel>
TableSchema<Reel> tableOuEchec(const Maillage& grille)
{
    const TailleTableSchema taille = tailleTableSchema<Reel>(grille);
    return allouerOuEchec(
        {taille.niveaux, taille.initial}, [&] { return allouerTableSchema<Reel>(grille); },
        texte::remplir(texte::memoireTable, {std::to_string(grille.n() + 1LL), std::to_string(grille.m() + 1LL)}));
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
// it does not mix with the table. A confirmation that standard output no
// longer takes (its reader gone) fails saying that the table is in place.
void confirmer(TableResultat& table)
{
    table.terminer();
    if (table.surSortieStandard()) {
        afficherMessageErreur(texte::confirmationSortieStandard);
        return;
    }
    try {
        afficher(texte::confirmation, table.nom());
    } catch (const Echec&) {
        throw echecNomme(texte::confirmationImpossible, table.nom(), {});
    }
}

// The warnings of a grid of the scheme that stops short of L or of T, or
// whose step was not the one asked for, each on its line.
void avertirTroncatures(const Maillage& grille, int chiffres)
{
    for (const std::string& ligne : avertissementsGrille(grille, chiffres))
        signalerAvertissement(pourMessages(ligne));
}

// The warning of the series' abscissas that do not end at x = 1.
void avertirAbscissesSerie(const Maillage& grille, int chiffres)
{
    for (const std::string& ligne : avertissementsAbscissesSerie(grille, longueurDomaine, chiffres))
        signalerAvertissement(pourMessages(ligne));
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
    const Maillage grille = maillageSerie(pasX, pasT, DIMENSION);
    EcritureSerie ecriture(facteurs, grille, fils, chiffres);
    avertirAbscissesSerie(grille, chiffres);
    if (chiffres != chiffresParDefaut)
        avertirDesChiffres(avertissementsSerie(grille, chiffres));
    Progression progression(grille.x.points); // one unit an abscissa
    TableResultat table{std::string(nom), tailleMinimale(enregistrementsSerie(DIMENSION))};
    ecriture.ecrire(table, &progression);
    progression.terminer();
    confirmer(table);
}

void startAnalytiqueReference(double pasX, double pasT, int DIMENSION, std::string_view nom, int chiffres)
{
    preparerInterruptionDe(nom);
    verifierAnalytique(DIMENSION);
    const Maillage grille = maillageSerie(pasX, pasT, DIMENSION);
    avertirAbscissesSerie(grille, chiffres);
    if (chiffres != chiffresParDefaut)
        avertirDesChiffres(avertissementsSerie(grille, chiffres));
    Progression progression(static_cast<std::size_t>(DIMENSION) - 1);
    TableResultat table{std::string(nom), tailleMinimale(enregistrementsSerie(DIMENSION))};
    ecrireSerieReference(table, pasX, pasT, DIMENSION, &progression, chiffres);
    progression.terminer();
    confirmer(table);
}

namespace {

// The program of the scheme in the precision of Reel, on either path: the
// same checks, warnings, progress and confirmation for both.
// preparer(U, grille) gives what writes the table, had before the file is
// created. The warnings of a grid that stops short come once the memory is
// had, before the file is made: whatever the run meets afterwards comes
// after them.
template <typename Reel, typename Preparer>
void programmeNumerique(const Schema& schema, const Maillage& grille, std::string_view nom, int chiffres,
                        std::uint64_t poids, const Preparer& preparer)
{
    TableSchema<Reel> U = tableOuEchec<Reel>(grille);
    auto ecriture = preparer(U, grille);
    const std::uint64_t noeuds = grille.x.points;
    const std::uint64_t niveaux = grille.t.points;
    avertirTroncatures(grille, chiffres);
    for (const std::string& ligne : avertissementsStabilite(schema, grille))
        signalerAvertissement(pourMessages(ligne));
    if (chiffres != chiffresParDefaut || schema.precision != Precision::simple)
        avertirDesChiffres(avertissementsSchema(grille, schema.precision, chiffres));
    TableResultat table{std::string(nom), tailleMinimale(noeuds * niveaux)};
    Progression progression(travailNumerique(U, poids));
    avancerSchema(schema, grille, U, [&] { progression.avancer(noeuds); });
    ecriture.ecrire(table, &progression);
    progression.terminer();
    confirmer(table);
}

// The table record by record needs nothing beforehand.
template <typename Table>
struct EcritureSchemaReference {
    const Table& U;
    const Maillage& grille;
    int chiffres;
    void ecrire(TableResultat& table, Progression* progression) const
    {
        ecrireSchemaReference(table, U, grille, progression, chiffres);
    }
};

// The program of the scheme, its Reel chosen from the precision asked, its
// writer what preparer gives.
template <typename Preparer>
void programmeNumeriqueEn(const Schema& schema, double pasX, double pasT, double T, double L, std::string_view nom,
                          int chiffres, Comptage comptage, std::uint64_t poids, const Preparer& preparer)
{
    preparerInterruptionDe(nom);
    const Maillage grille = maillageDuSchema(maillageSchemaVerifie(pasX, pasT, L, T, comptage), schema);
    if (schema.precision == Precision::double_)
        programmeNumerique<double>(schema, grille, nom, chiffres, poids, preparer);
    else
        programmeNumerique<float>(schema, grille, nom, chiffres, poids, preparer);
}

// Each on its own path, whatever the scheme given says of it.
Schema surLeChemin(Schema schema, Chemin chemin)
{
    schema.chemin = chemin;
    return schema;
}

} // namespace

void startNumerique(double pasX, double pasT, double T, double L, std::string_view nom, const Schema& schema,
                    int chiffres, Comptage comptage)
{
    programmeNumeriqueEn(surLeChemin(schema, Chemin::rapide), pasX, pasT, T, L, nom, chiffres, comptage,
                         poidsEnregistrement,
                         [&](const auto& U, const Maillage& grille) {
        return EcritureSchema(U, grille, filsDisponibles(), recordsParMorceau, chiffres);
    });
}

void startNumeriqueReference(double pasX, double pasT, double T, double L, std::string_view nom,
                             const Schema& schema, int chiffres, Comptage comptage)
{
    programmeNumeriqueEn(surLeChemin(schema, Chemin::reference), pasX, pasT, T, L, nom, chiffres, comptage,
                         poidsEnregistrementReference, [&](const auto& U, const Maillage& grille) {
        return EcritureSchemaReference<std::decay_t<decltype(U)>>{U, grille, chiffres};
    });
}

#include "echec.h"
#include "ecriture.h"
#include "parallele.h"
#include "progression.h"
#include "rapide.h"
#include "precision.h"
#include "resolution.h"
#include "table.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

long long compte(double numerateur, double pas)
{
    const etendu quotient = etendu{numerateur} / etendu{pas};
    if (!(quotient > etendu{INT_MIN} - 1 && quotient < etendu{INT_MAX} + 1))
        return -1;
    return static_cast<long long>(quotient); // truncation toward zero
}

namespace {

TableNumerique allouerTable(int n, int m)
{
    TableNumerique table;
    table.n = n;
    table.m = m;
    const auto noeuds = static_cast<std::size_t>(n) + 1;
    // The larger part first: a table that cannot be had fails at once.
    table.niveaux.resize(static_cast<std::size_t>(m) * noeuds);
    table.initial.resize(noeuds);
    return table;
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

// The table of the steps, or nothing when it cannot be had.
TableNumerique allouerOuEchouer(int n, int m)
{
    const double noeuds = n + 1.0;
    const double octets = noeuds * m * sizeof(float) + noeuds * sizeof(double);
    const double memoire = memoirePhysique();
    try {
        if (memoire > 0 && octets > memoire)
            throw std::bad_alloc();
        const auto taille = static_cast<std::size_t>(n) + 1;
        if (disponible<float>(static_cast<std::size_t>(m) * taille) && disponible<double>(taille))
            return allouerTable(n, m);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    throw Echec("m\xE9moire insuffisante pour la table de " + std::to_string(n + 1LL) + " x " +
                std::to_string(m + 1LL) + " valeurs.");
}

// The coefficients of the scheme for the two steps.
struct Coefficients {
    // Implicit side, each rounded once to float.
    float a1, b1, d1;
    // Explicit side, kept in extended precision.
    etendu c2, c1, c0;
};

Coefficients coefficients(double pasX, double pasT)
{
    const double p = std::pow(pasX, 2.0);
    const etendu eX = pasX;
    const etendu eT = pasT;
    const etendu eP = p;
    Coefficients c;
    c.a1 = static_cast<float>(eT / (eP * -2.0) + eT / (eX * -4.0));
    c.b1 = static_cast<float>(eT / (eP * -2.0) + eT / (eX * 4.0));
    c.d1 = static_cast<float>(eT / eP + 1);
    c.c2 = eT / (eP + eP) + eT / (eX * 4.0);
    c.c1 = 1 - eT / eP;
    c.c0 = eT / (eP + eP) - eT / (eX * 4.0);
    return c;
}

// Initial profile exp(-0.5x) x (x - 1) at x = i pasX, x never rounded by
// itself; the product is rounded once, into the table.
void remplirInitial(double pasX, TableNumerique& U)
{
    const etendu eX = pasX;
    const std::size_t noeuds = U.initial.size();
    U.initial[0] = 0;
    U.initial[noeuds - 1] = 0;
    for (std::size_t i = 1; i < noeuds - 1; ++i) {
        const etendu ei = static_cast<etendu>(i);
        U.initial[i] = static_cast<double>(etendu{std::exp(static_cast<double>(ei * -0.5 * eX))} * ei * eX *
                                           (ei * eX - 1));
    }
}

// Right-hand side of row r from the previous level W, with its three
// roundings: two to double, one to float.
inline float secondMembre(const Coefficients& c, const float* W, std::size_t r)
{
    const double s1 = static_cast<double>(c.c2 * W[r + 2]);
    const double s2 = static_cast<double>(etendu{s1} + c.c1 * W[r + 1]);
    return static_cast<float>(etendu{s2} + c.c0 * W[r]);
}

// Units of progress of the straightforward run: a step counts one unit a
// node, a written record poidsEnregistrement units, their costs in about that
// ratio (some 40 ns a node of a step, 175 ns a record written, on an x86-64
// of 2026).
constexpr std::uint64_t poidsEnregistrement = 4;

// Fills the steps into a table made by allouerTable, counting n + 1 units
// of progress a step.
void avancer(double pasX, double pasT, TableNumerique& U, Progression& progression)
{
    const int n = U.n;
    const auto lignes = static_cast<std::size_t>(n - 1);
    const auto noeuds = lignes + 2;
    const Coefficients c = coefficients(pasX, pasT);
    remplirInitial(pasX, U);

    std::vector<float> D(lignes, c.d1);
    std::vector<float> A(lignes, c.a1);
    std::vector<float> B(lignes, c.b1);
    std::vector<float> K(lignes);
    B[0] = 0;
    A[lignes - 1] = 0;

    std::vector<float> V(noeuds);
    for (std::size_t i = 0; i < noeuds; ++i)
        V[i] = static_cast<float>(U.initial[i]);

    for (std::size_t j = 1; j <= static_cast<std::size_t>(U.m); ++j) {
        for (std::size_t k = 0; k < lignes; ++k)
            K[k] = secondMembre(c, V.data(), k);
        V = AlgoThomas(A, B, D, K, n);
        std::copy(V.begin(), V.end(), U.niveaux.begin() + static_cast<std::ptrdiff_t>((j - 1) * noeuds));
        progression.avancer(noeuds);
    }
}

} // namespace

TableNumerique schemaNumerique(double pasX, double pasT, int n, int m)
{
    TableNumerique table = allouerTable(n, m);
    Progression sansAffichage(0);
    avancer(pasX, pasT, table, sansAffichage);
    return table;
}

// AlgoThomas on the arrays avancer builds: D all d1, A all a1 and B all b1
// where they are read. Its modified diagonal d[] depends on them alone, so it
// is formed once, with AlgoThomas's roundings; a step then forms each row's
// right-hand side, eliminates it at once (each update dividing its own
// product by the pivot, as AlgoThomas does) and substitutes back into the
// level's place in the table. Nothing is allocated per step.
void avancerRapide(double pasX, double pasT, TableNumerique& U, Progression& progression)
{
    const auto lignes = static_cast<std::size_t>(U.n - 1);
    const auto noeuds = lignes + 2;
    const Coefficients c = coefficients(pasX, pasT);
    remplirInitial(pasX, U);

    const auto a1 = static_cast<etendu>(c.a1);
    const auto b1 = static_cast<etendu>(c.b1);
    std::vector<float> pivots(lignes);
    pivots[0] = c.d1;
    for (std::size_t i = 1; i < lignes; ++i)
        pivots[i] = static_cast<float>(etendu{c.d1} - a1 * b1 / etendu{pivots[i - 1]});
    const float* const d = pivots.data();

    std::vector<float> depart(noeuds);
    for (std::size_t i = 0; i < noeuds; ++i)
        depart[i] = static_cast<float>(U.initial[i]);
    std::vector<float> elimine(lignes);
    float* const k = elimine.data();

    const float* W = depart.data();
    for (std::size_t j = 1; j <= static_cast<std::size_t>(U.m); ++j) {
        float* const V = U.niveaux.data() + (j - 1) * noeuds;
        k[0] = secondMembre(c, W, 0);
        for (std::size_t i = 1; i < lignes; ++i)
            k[i] = static_cast<float>(etendu{secondMembre(c, W, i)} - b1 * etendu{k[i - 1]} / etendu{d[i - 1]});
        V[0] = 0;
        V[lignes + 1] = 0;
        V[lignes] = static_cast<float>(etendu{k[lignes - 1]} / etendu{d[lignes - 1]});
        for (std::size_t i = lignes - 1; i >= 1; --i)
            V[i] = static_cast<float>((etendu{k[i - 1]} - a1 * etendu{V[i + 1]}) / etendu{d[i - 1]});
        W = V;
        progression.avancer(noeuds);
    }
}

TableNumerique schemaRapide(double pasX, double pasT, int n, int m)
{
    TableNumerique table = allouerTable(n, m);
    Progression sansAffichage(0);
    avancerRapide(pasX, pasT, table, sansAffichage);
    return table;
}

namespace {

// The checks of the domain and the counts; the table, or the failure that
// says it cannot be had.
TableNumerique tableOuEchec(double pasX, double pasT, double T, double L)
{
    if (!(pasX > 0))
        throw Echec("le pas d'espace doit \xEAtre un nombre strictement positif.");
    if (!(pasT > 0))
        throw Echec("le pas de temps doit \xEAtre un nombre strictement positif.");
    if (!(T >= 0))
        throw Echec("T doit \xEAtre un nombre positif ou nul.");
    const long long n = compte(L, pasX);
    if (n < 0)
        throw Echec("le pas d'espace est trop petit : le nombre d'intervalles d\xE9passe " +
                    std::to_string(INT_MAX) + ".");
    if (n < 2)
        throw Echec("le pas d'espace doit donner au moins 2 intervalles : il doit \xEAtre au plus 0.5.");
    const long long m = compte(T, pasT);
    if (m < 0)
        throw Echec("le pas de temps est trop petit pour ce T : le nombre de pas d\xE9passe " +
                    std::to_string(INT_MAX) + ".");
    return allouerOuEchouer(static_cast<int>(n), static_cast<int>(m));
}

} // namespace

namespace {

constexpr unsigned filsEcritureMax = 9;

} // namespace

void ecrireSchema(TableResultat& table, const TableNumerique& U, double pasX, double pasT, unsigned fils,
                  std::size_t recordsParMorceau, Progression* progression)
{
    const std::size_t noeuds = static_cast<std::size_t>(U.n) + 1;
    const std::size_t niveaux = static_cast<std::size_t>(U.m) + 1;
    const std::size_t total = noeuds * niveaux;
    recordsParMorceau = std::max<std::size_t>(recordsParMorceau, 1);
    const TextesGrille textesX(noeuds, pasX);
    const TextesGrille textesT(niveaux, pasT);
    // Beyond a few threads the formatting outruns the file and more threads
    // only contend for the processors.
    produireEnOrdre(
        (total + recordsParMorceau - 1) / recordsParMorceau, recordsParMorceau * tailleMaxEnregistrement,
        std::min(fils, filsEcritureMax),
        [&](std::size_t morceau, char* p) {
            const std::size_t debut = morceau * recordsParMorceau;
            const std::size_t fin = std::min(total, debut + recordsParMorceau);
            std::size_t i = debut / niveaux;
            std::size_t j = debut % niveaux;
            for (std::size_t r = debut; r < fin; ++r) {
                p = ecrireEnregistrement(p, textesX, i, textesT, j, U.valeur(i, j));
                if (++j == niveaux) {
                    j = 0;
                    ++i;
                }
            }
            return p;
        },
        [&, ecrits = std::size_t{0}](std::string_view texte) mutable {
            table.ecrireTexte(texte);
            const std::size_t records = std::min(recordsParMorceau, total - ecrits);
            ecrits += records;
            if (progression != nullptr)
                progression->avancer(std::uint64_t{poidsEnregistrementRapide} * records);
        });
}

namespace {

void ecrireSchemaReference(TableResultat& table, const TableNumerique& U, double pasX, double pasT,
                           Progression& progression)
{
    const std::uint64_t niveaux = static_cast<std::uint64_t>(U.m) + 1;
    for (std::size_t i = 0; i <= static_cast<std::size_t>(U.n); ++i) {
        const double x = pointGrille(i, pasX);
        for (std::size_t j = 0; j <= static_cast<std::size_t>(U.m); ++j)
            table.ecrire(x, pointGrille(j, pasT), U.valeur(i, j));
        progression.avancer(niveaux * poidsEnregistrement);
    }
}

// The units of a whole run: m steps of n + 1 nodes, then the records.
std::uint64_t travailNumerique(const TableNumerique& U, std::uint64_t poids)
{
    const std::uint64_t noeuds = static_cast<std::uint64_t>(U.n) + 1;
    const std::uint64_t niveaux = static_cast<std::uint64_t>(U.m) + 1;
    return static_cast<std::uint64_t>(U.m) * noeuds + noeuds * niveaux * poids;
}

} // namespace

void ecrireSchemaReference(TableResultat& table, const TableNumerique& U, double pasX, double pasT)
{
    Progression sansAffichage(0);
    ecrireSchemaReference(table, U, pasX, pasT, sansAffichage);
}

void startNumerique(double pasX, double pasT, double T, double L)
{
    TableNumerique U = tableOuEchec(pasX, pasT, T, L);
    TableResultat fichier("numerique.dat");
    Progression progression(travailNumerique(U, poidsEnregistrementRapide));
    avancerRapide(pasX, pasT, U, progression);
    ecrireSchema(fichier, U, pasX, pasT, filsDisponibles(), 4096, &progression);
    progression.terminer();
    fichier.terminer();
}

void startNumeriqueReference(double pasX, double pasT, double T, double L)
{
    TableNumerique U = tableOuEchec(pasX, pasT, T, L);
    TableResultat fichier("numerique.dat");
    Progression progression(travailNumerique(U, poidsEnregistrement));
    avancer(pasX, pasT, U, progression);
    ecrireSchemaReference(fichier, U, pasX, pasT, progression);
    progression.terminer();
    fichier.terminer();
}

#include "echec.h"
#include "precision.h"
#include "progression.h"
#include "resolution.h"
#include "table.h"

#include <climits>
#include <cstdint>
#include <cmath>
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
    try {
        const auto noeuds = static_cast<std::size_t>(n) + 1;
        if (disponible<float>(static_cast<std::size_t>(m) * noeuds) && disponible<double>(noeuds))
            return allouerTable(n, m);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    throw Echec("m\xE9moire insuffisante pour la table de " + std::to_string(n + 1LL) + " x " +
                std::to_string(m + 1LL) + " valeurs.");
}

// Units of progress: a step counts one unit a node, a written record
// poidsEnregistrement units, their costs in about that ratio (some 40 ns a
// node of a step, 175 ns a record written, on an x86-64 of 2026).
constexpr std::uint64_t poidsEnregistrement = 4;

// Fills the steps into a table made by allouerTable, counting n + 1 units
// of progress a step.
void avancer(double pasX, double pasT, TableNumerique& U, Progression& progression)
{
    const int n = U.n;
    const auto lignes = static_cast<std::size_t>(n - 1);
    const auto noeuds = lignes + 2;
    const double p = std::pow(pasX, 2.0);
    const etendu eX = pasX;
    const etendu eT = pasT;
    const etendu eP = p;

    // Implicit coefficients, each rounded once to float.
    const float a1 = static_cast<float>(eT / (eP * -2.0) + eT / (eX * -4.0));
    const float b1 = static_cast<float>(eT / (eP * -2.0) + eT / (eX * 4.0));
    const float d1 = static_cast<float>(eT / eP + 1);

    // Initial profile exp(-0.5x) x (x - 1) at x = i pasX, x never rounded by
    // itself; the product is rounded once, into the table.
    U.initial[0] = 0;
    U.initial[noeuds - 1] = 0;
    for (std::size_t i = 1; i < noeuds - 1; ++i) {
        const etendu ei = static_cast<etendu>(i);
        U.initial[i] = static_cast<double>(etendu{std::exp(static_cast<double>(ei * -0.5 * eX))} * ei * eX *
                                           (ei * eX - 1));
    }

    std::vector<float> D(lignes, d1);
    std::vector<float> A(lignes, a1);
    std::vector<float> B(lignes, b1);
    std::vector<float> K(lignes);
    B[0] = 0;
    A[lignes - 1] = 0;

    std::vector<float> V(noeuds);
    for (std::size_t i = 0; i < noeuds; ++i)
        V[i] = static_cast<float>(U.initial[i]);

    // Explicit coefficients, kept in extended precision.
    const etendu c2 = eT / (eP + eP) + eT / (eX * 4.0);
    const etendu c1 = 1 - eT / eP;
    const etendu c0 = eT / (eP + eP) - eT / (eX * 4.0);

    for (std::size_t j = 1; j <= static_cast<std::size_t>(U.m); ++j) {
        // Right-hand side with its three roundings: two to double, one to
        // float.
        for (std::size_t k = 0; k < lignes; ++k) {
            const double s1 = static_cast<double>(c2 * V[k + 2]);
            const double s2 = static_cast<double>(etendu{s1} + c1 * V[k + 1]);
            K[k] = static_cast<float>(etendu{s2} + c0 * V[k]);
        }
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

void startNumerique(double pasX, double pasT, double T, double L)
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

    TableNumerique U = allouerOuEchouer(static_cast<int>(n), static_cast<int>(m));
    TableResultat fichier("numerique.dat");
    const std::uint64_t noeuds = static_cast<std::uint64_t>(n) + 1;
    const std::uint64_t niveaux = static_cast<std::uint64_t>(m) + 1;
    Progression progression(static_cast<std::uint64_t>(m) * noeuds + noeuds * niveaux * poidsEnregistrement);
    avancer(pasX, pasT, U, progression);
    for (std::size_t i = 0; i <= static_cast<std::size_t>(U.n); ++i) {
        const double x = pointGrille(i, pasX);
        for (std::size_t j = 0; j <= static_cast<std::size_t>(U.m); ++j)
            fichier.ecrire(x, pointGrille(j, pasT), U.valeur(i, j));
        progression.avancer(niveaux * poidsEnregistrement);
    }
    progression.terminer();
    fichier.terminer();
}

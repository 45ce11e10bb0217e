#include "Resolution_numerique.h"

#include "Algo_thomas.h"

#include <algorithm>
#include <cmath>

template <typename Reel>
CoefficientsSchemaEn<Reel> coefficientsSchemaEn(double pasX, double pasT)
{
    const double p = std::pow(pasX, 2.0);
    const etendu eX = pasX;
    const etendu eT = pasT;
    const etendu eP = p;
    CoefficientsSchemaEn<Reel> c;
    c.a1 = static_cast<Reel>(eT / (eP * -2.0) + eT / (eX * -4.0));
    c.b1 = static_cast<Reel>(eT / (eP * -2.0) + eT / (eX * 4.0));
    c.d1 = static_cast<Reel>(eT / eP + 1);
    c.c2 = eT / (eP + eP) + eT / (eX * 4.0);
    c.c1 = 1 - eT / eP;
    c.c0 = eT / (eP + eP) - eT / (eX * 4.0);
    return c;
}
template CoefficientsSchemaEn<float> coefficientsSchemaEn<float>(double, double);
template CoefficientsSchemaEn<double> coefficientsSchemaEn<double>(double, double);

CoefficientsSchema coefficientsSchema(double pasX, double pasT)
{
    return coefficientsSchemaEn<float>(pasX, pasT);
}

template <typename Reel>
TableSchema<Reel> allouerTableSchema(const Maillage& grille)
{
    TableSchema<Reel> table;
    table.n = grille.n();
    table.m = grille.m();
    // The larger part first: a table that cannot be had fails at once.
    table.niveaux.resize(static_cast<std::size_t>(table.m) * grille.x.points);
    table.initial.resize(grille.x.points);
    return table;
}
template TableSchema<float> allouerTableSchema<float>(const Maillage&);
template TableSchema<double> allouerTableSchema<double>(const Maillage&);

template <typename Reel>
TailleTableSchema tailleTableSchema(const Maillage& grille)
{
    const double noeuds = static_cast<double>(grille.x.points);
    return {noeuds * grille.m() * sizeof(Reel), noeuds * sizeof(double)};
}
template TailleTableSchema tailleTableSchema<float>(const Maillage&);
template TailleTableSchema tailleTableSchema<double>(const Maillage&);

double tailleValeursSchema(const Maillage& grille)
{
    return static_cast<double>(grille.x.points) * static_cast<double>(grille.t.points) * sizeof(double);
}

template <typename Reel>
double tailleTravailSchema(const Maillage& grille)
{
    return 3.0 * static_cast<double>(grille.x.points) * sizeof(Reel);
}
template double tailleTravailSchema<float>(const Maillage&);
template double tailleTravailSchema<double>(const Maillage&);

namespace {

// Initial profile exp(-0.5x) x (x - 1) at the axis's node x = a b in
// extended precision (Axe::facteurs: i pasX, or (i / n) L), never rounded by
// itself, its factors multiplied in as they are; the product is rounded
// once, into the table. Zero at both ends, whatever the profile
// gives at the last node.
template <typename Reel>
void remplirInitial(const Axe& axe, TableSchema<Reel>& U)
{
    const std::size_t noeuds = U.initial.size();
    U.initial[0] = 0;
    U.initial[noeuds - 1] = 0;
    for (std::size_t i = 1; i < noeuds - 1; ++i) {
        const Axe::Facteurs x = axe.facteurs(i);
        U.initial[i] = static_cast<double>(etendu{std::exp(static_cast<double>(x.a * -0.5 * x.b))} * x.a * x.b *
                                           (x.a * x.b - 1));
    }
}

// The level the first step starts from: the initial doubles as Reel (as
// floats; unchanged as doubles).
template <typename Reel>
std::vector<Reel> niveauDepart(const TableSchema<Reel>& U)
{
    std::vector<Reel> depart(U.initial.size());
    std::transform(U.initial.begin(), U.initial.end(), depart.begin(),
                   [](double v) { return static_cast<Reel>(v); });
    return depart;
}

template <typename Reel>
void avancerReference(const Maillage& grille, TableSchema<Reel>& U, const std::function<void()>& apresPas)
{
    const int n = U.n;
    const auto lignes = static_cast<std::size_t>(n - 1);
    const auto noeuds = lignes + 2;
    const CoefficientsSchemaEn<Reel> c = coefficientsSchemaEn<Reel>(grille.x.pas, grille.t.pas);
    remplirInitial(grille.x, U);

    std::vector<Reel> D(lignes, c.d1);
    std::vector<Reel> A(lignes, c.a1);
    std::vector<Reel> B(lignes, c.b1);
    std::vector<Reel> K(lignes);
    B[0] = 0;
    A[lignes - 1] = 0;

    std::vector<Reel> V = niveauDepart(U);
    for (std::size_t j = 1; j <= static_cast<std::size_t>(U.m); ++j) {
        for (std::size_t k = 0; k < lignes; ++k)
            K[k] = secondMembre(c, V.data(), k);
        V = AlgoThomas(A, B, D, K, n);
        std::copy(V.begin(), V.end(), U.niveaux.begin() + static_cast<std::ptrdiff_t>((j - 1) * noeuds));
        if (apresPas)
            apresPas();
    }
}

// AlgoThomas on the arrays avancerReference builds: D all d1, A all a1 and B
// all b1 wherever they are read. The pivots depend on them alone, so they
// are formed once, with AlgoThomas's updates; a step then forms each row's
// right-hand side, eliminates it at once and substitutes back into the
// level's place in the table.
template <typename Reel>
void avancer(const Maillage& grille, TableSchema<Reel>& U, const std::function<void()>& apresPas)
{
    const auto lignes = static_cast<std::size_t>(U.n - 1);
    const auto noeuds = lignes + 2;
    const CoefficientsSchemaEn<Reel> c = coefficientsSchemaEn<Reel>(grille.x.pas, grille.t.pas);
    remplirInitial(grille.x, U);

    std::vector<Reel> pivots(lignes);
    pivots[0] = c.d1;
    for (std::size_t i = 1; i < lignes; ++i)
        pivots[i] = pivotThomas(c.d1, c.a1, c.b1, pivots[i - 1]);
    const Reel* const d = pivots.data();

    const std::vector<Reel> depart = niveauDepart(U);
    std::vector<Reel> elimine(lignes);
    Reel* const k = elimine.data();

    const Reel* W = depart.data();
    for (std::size_t j = 1; j <= static_cast<std::size_t>(U.m); ++j) {
        Reel* const V = U.niveaux.data() + (j - 1) * noeuds;
        k[0] = secondMembre(c, W, 0);
        for (std::size_t i = 1; i < lignes; ++i)
            k[i] = eliminationThomas(secondMembre(c, W, i), c.b1, k[i - 1], d[i - 1]);
        V[0] = 0;
        V[lignes + 1] = 0;
        V[lignes] = substitutionThomas(k[lignes - 1], d[lignes - 1]);
        for (std::size_t i = lignes - 1; i >= 1; --i)
            V[i] = substitutionThomas(k[i - 1], c.a1, V[i + 1], d[i - 1]);
        W = V;
        if (apresPas)
            apresPas();
    }
}

} // namespace

template <typename Reel>
void avancerSchema(const Schema& schema, const Maillage& grille, TableSchema<Reel>& U,
                   const std::function<void()>& apresPas)
{
    if (schema.chemin == Chemin::reference)
        avancerReference(grille, U, apresPas);
    else
        avancer(grille, U, apresPas);
}
template void avancerSchema<float>(const Schema&, const Maillage&, TableSchema<float>&, const std::function<void()>&);
template void avancerSchema<double>(const Schema&, const Maillage&, TableSchema<double>&,
                                    const std::function<void()>&);

template <typename Reel>
TableSchema<Reel> calculerSchema(const Schema& schema, const Maillage& grille)
{
    TableSchema<Reel> table = allouerTableSchema<Reel>(grille);
    avancerSchema(schema, grille, table);
    return table;
}
template TableSchema<float> calculerSchema<float>(const Schema&, const Maillage&);
template TableSchema<double> calculerSchema<double>(const Schema&, const Maillage&);

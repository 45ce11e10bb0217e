#include "Resolution_numerique.h"

#include "Algo_thomas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

template <typename Reel>
CoefficientsSchemaEn<Reel> coefficientsSchemaEn(double pasX, double pasT, double theta)
{
    const double p = std::pow(pasX, 2.0);
    const etendu eX = pasX;
    const etendu eT = pasT;
    const etendu eP = p;
    CoefficientsSchemaEn<Reel> c;
    if (theta == 0.5) {
        // Crank-Nicolson as it has always been formed: its tables' bytes.
        c.a1 = static_cast<Reel>(eT / (eP * -2.0) + eT / (eX * -4.0));
        c.b1 = static_cast<Reel>(eT / (eP * -2.0) + eT / (eX * 4.0));
        c.d1 = static_cast<Reel>(eT / eP + 1);
        c.c2 = eT / (eP + eP) + eT / (eX * 4.0);
        c.c1 = 1 - eT / eP;
        c.c0 = eT / (eP + eP) - eT / (eX * 4.0);
        return c;
    }
    const etendu R = eT / eP;
    const etendu S = eT / (eX * 2.0);
    const etendu implicite = theta;
    const etendu explicite = 1 - implicite;
    c.a1 = static_cast<Reel>(-(implicite * (R + S)));
    c.b1 = static_cast<Reel>(-(implicite * (R - S)));
    c.d1 = static_cast<Reel>(1 + 2 * implicite * R);
    c.c2 = explicite * (R + S);
    c.c1 = 1 - 2 * explicite * R;
    c.c0 = explicite * (R - S);
    return c;
}
template CoefficientsSchemaEn<float> coefficientsSchemaEn<float>(double, double, double);
template CoefficientsSchemaEn<double> coefficientsSchemaEn<double>(double, double, double);

Maillage maillageDuSchema(const Maillage& grille, const Schema& schema)
{
    return maillageGradue(grille, schema.gradation);
}

double rapportStable(double theta)
{
    if (theta >= 0.5)
        return std::numeric_limits<double>::infinity();
    return 1 / (2 * (1 - 2 * theta));
}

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
double tailleTravailSchema(const Maillage& grille, const Schema& schema)
{
    const double vecteurs = schema.demarrage >= 2 ? 5.0 : 3.0;
    return vecteurs * static_cast<double>(grille.x.points) * sizeof(Reel);
}
template double tailleTravailSchema<float>(const Maillage&, const Schema&);
template double tailleTravailSchema<double>(const Maillage&, const Schema&);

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
    // A separate copy, so the table keeps level 0 in double while a float run steps from the
    // rounded values.
    std::vector<Reel> depart(U.initial.size());
    std::transform(U.initial.begin(), U.initial.end(), depart.begin(),
                   [](double v) { return static_cast<Reel>(v); });
    return depart;
}

// The kinds of step of a run: the steps of theta, and the implicit Euler
// half-steps of its start. Each with its coefficients, formed once.
template <typename Reel>
struct Pas {
    CoefficientsSchemaEn<Reel> c;
    // A step of weight 0 solves nothing: each node is its right-hand side
    // (an overflow then gives inf, where a solve would give 0 inf, NaN).
    bool explicite = false;
};

template <typename Reel>
Pas<Reel> pasDe(double pasX, double pasT, double theta)
{
    return {coefficientsSchemaEn<Reel>(pasX, pasT, theta), theta == 0};
}

// The steps of a run in order: level j (1 ... m) reached by one step of
// theta, or, among the first demarrage / 2, by two half-steps; each of the
// time axis's step to level j (one step on an even axis, its own on a
// graded one).
template <typename Reel>
struct SuiteDesPas {
    const Schema& schema;
    const Maillage& grille;
    std::size_t demiPas; // the levels reached by half-steps

    SuiteDesPas(const Schema& s, const Maillage& g)
        : schema(s), grille(g), demiPas(static_cast<std::size_t>(std::max(s.demarrage, 0) / 2))
    {
    }
    bool enDemiPas(std::size_t j) const { return j <= demiPas; }
    // Whether every step is the same: its coefficients formed once.
    bool uniforme() const { return !grille.t.gradue(); }
    Pas<Reel> entier(std::size_t j) const { return pasDe<Reel>(grille.x.pas, grille.t.pasVers(j), schema.theta); }
    Pas<Reel> demi(std::size_t j) const { return pasDe<Reel>(grille.x.pas, grille.t.pasVers(j) / 2, 1); }
};

// The reference's step: the arrays A, B, D of its coefficients, K formed
// afresh, AlgoThomas, as the scheme is stated; an explicit step the
// right-hand sides themselves.
template <typename Reel>
struct PasReference {
    Pas<Reel> pas;
    std::vector<Reel> A, B, D;

    PasReference(const Pas<Reel>& p, std::size_t lignes)
        : pas(p), A(lignes, p.c.a1), B(lignes, p.c.b1), D(lignes, p.c.d1)
    {
        B[0] = 0;
        A[lignes - 1] = 0;
    }
    std::vector<Reel> avancer(const std::vector<Reel>& W, int n) const
    {
        std::vector<Reel> K(A.size());
        for (std::size_t k = 0; k < K.size(); ++k)
            K[k] = secondMembre(pas.c, W.data(), k);
        if (!pas.explicite)
            return AlgoThomas(A, B, D, K, n);
        std::vector<Reel> V(K.size() + 2, Reel{0});
        std::copy(K.begin(), K.end(), V.begin() + 1);
        return V;
    }
};

template <typename Reel>
void avancerReference(const Schema& schema, const Maillage& grille, TableSchema<Reel>& U,
                      const std::function<void()>& apresPas)
{
    const int n = U.n;
    const auto lignes = static_cast<std::size_t>(n - 1);
    const auto noeuds = lignes + 2;
    const SuiteDesPas<Reel> suite(schema, grille);
    remplirInitial(grille.x, U);

    std::vector<Reel> V = niveauDepart(U);
    for (std::size_t j = 1; j <= static_cast<std::size_t>(U.m); ++j) {
        if (suite.enDemiPas(j)) {
            const PasReference<Reel> demi(suite.demi(j), lignes);
            V = demi.avancer(demi.avancer(V, n), n);
        } else {
            V = PasReference<Reel>(suite.entier(j), lignes).avancer(V, n);
        }
        std::copy(V.begin(), V.end(), U.niveaux.begin() + static_cast<std::ptrdiff_t>((j - 1) * noeuds));
        if (apresPas)
            apresPas();
    }
}

// AlgoThomas on the arrays PasReference builds: D all d1, A all a1 and B
// all b1 wherever they are read. The pivots depend on them alone, so they
// are formed once for a step's coefficients, with AlgoThomas's updates; a
// step then forms each row's right-hand side, eliminates it at once and
// substitutes back into the level's place.
template <typename Reel>
struct PasRapide {
    Pas<Reel> pas{};
    std::vector<Reel> pivots;

    explicit PasRapide(std::size_t lignes) : pivots(lignes) {}
    // The coefficients of p and their pivots, in the place already had.
    void former(const Pas<Reel>& p)
    {
        pas = p;
        if (p.explicite)
            return;
        pivots[0] = p.c.d1;
        for (std::size_t i = 1; i < pivots.size(); ++i)
            pivots[i] = pivotThomas(p.c.d1, p.c.a1, p.c.b1, pivots[i - 1]);
    }
    // From level W into V (n + 1 nodes each, apart), k the rows eliminated.
    void avancer(const Reel* W, Reel* V, Reel* k) const
    {
        const CoefficientsSchemaEn<Reel>& c = pas.c;
        const std::size_t lignes = pivots.size();
        V[0] = 0;
        V[lignes + 1] = 0;
        if (pas.explicite) {
            for (std::size_t i = 0; i < lignes; ++i)
                V[i + 1] = secondMembre(c, W, i);
            return;
        }
        const Reel* const d = pivots.data();
        k[0] = secondMembre(c, W, 0);
        for (std::size_t i = 1; i < lignes; ++i)
            k[i] = eliminationThomas(secondMembre(c, W, i), c.b1, k[i - 1], d[i - 1]);
        V[lignes] = substitutionThomas(k[lignes - 1], d[lignes - 1]);
        for (std::size_t i = lignes - 1; i >= 1; --i)
            V[i] = substitutionThomas(k[i - 1], c.a1, V[i + 1], d[i - 1]);
    }
};

// Nothing is allocated per step: the level a half-step reaches has its own
// place, had once when the run has any, as have the half-step's pivots. On
// an even axis the coefficients and pivots are formed once; on a graded
// one, every step, in the same places.
template <typename Reel>
void avancer(const Schema& schema, const Maillage& grille, TableSchema<Reel>& U, const std::function<void()>& apresPas)
{
    const auto lignes = static_cast<std::size_t>(U.n - 1);
    const auto noeuds = lignes + 2;
    const SuiteDesPas<Reel> suite(schema, grille);
    PasRapide<Reel> entier(lignes);
    std::optional<PasRapide<Reel>> demi;
    if (suite.demiPas > 0)
        demi.emplace(lignes);
    if (suite.uniforme() && U.m > 0) {
        entier.former(suite.entier(1));
        if (demi)
            demi->former(suite.demi(1));
    }
    remplirInitial(grille.x, U);

    const std::vector<Reel> depart = niveauDepart(U);
    std::vector<Reel> elimine(lignes);
    std::vector<Reel> milieu(suite.demiPas > 0 ? noeuds : 0);

    const Reel* W = depart.data();
    for (std::size_t j = 1; j <= static_cast<std::size_t>(U.m); ++j) {
        Reel* const V = U.niveaux.data() + (j - 1) * noeuds;
        if (suite.enDemiPas(j)) {
            if (!suite.uniforme())
                demi->former(suite.demi(j));
            demi->avancer(W, milieu.data(), elimine.data());
            demi->avancer(milieu.data(), V, elimine.data());
        } else {
            if (!suite.uniforme())
                entier.former(suite.entier(j));
            entier.avancer(W, V, elimine.data());
        }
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
        avancerReference(schema, grille, U, apresPas);
    else
        avancer(schema, grille, U, apresPas);
}
template void avancerSchema<float>(const Schema&, const Maillage&, TableSchema<float>&, const std::function<void()>&);
template void avancerSchema<double>(const Schema&, const Maillage&, TableSchema<double>&,
                                    const std::function<void()>&);

template <typename Reel>
TableSchema<Reel> calculerSchema(const Schema& schema, const Maillage& grille, const std::function<void()>& apresPas)
{
    TableSchema<Reel> table = allouerTableSchema<Reel>(grille);
    avancerSchema(schema, grille, table, apresPas);
    return table;
}
template TableSchema<float> calculerSchema<float>(const Schema&, const Maillage&, const std::function<void()>&);
template TableSchema<double> calculerSchema<double>(const Schema&, const Maillage&, const std::function<void()>&);

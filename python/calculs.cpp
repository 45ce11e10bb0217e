#include "calculs.h"

#include "domaines.h"
#include "memoire.h"
#include "pages.h"
#include "parallele.h"
#include "solution_exacte.h"
#include "remplir.h"
#include "textes_commun.h"
#include "textes_module.h"
#include "unite_flottante.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <stdexcept>


// ---- Stopping and progress ---------------------------------------------------------

namespace {

std::atomic<std::uint64_t> unites{0};
// The pause of the tests: the units beyond limitePause wait.
std::atomic<std::uint64_t> limitePause{UINT64_MAX};
std::atomic<unsigned> tenus{0};
std::mutex verrouPause;
std::condition_variable changementPause;

} // namespace

void Annulation::demander()
{
    demandee_.store(true, std::memory_order_relaxed);
    // A computation held by the tests' pause sees it at once.
    std::lock_guard<std::mutex> l(verrouPause);
    changementPause.notify_all();
}

void uniteFaite(const Annulation& annulation)
{
    const std::uint64_t faites = unites.fetch_add(1, std::memory_order_relaxed) + 1;
    if (faites <= limitePause.load(std::memory_order_relaxed))
        return;
    std::unique_lock<std::mutex> l(verrouPause);
    ++tenus;
    changementPause.wait(l, [&] { return faites <= limitePause.load() || annulation.demandee(); });
    --tenus;
}

std::uint64_t unitesFaites()
{
    return unites.load(std::memory_order_relaxed);
}

void pauserApres(std::uint64_t n)
{
    std::lock_guard<std::mutex> l(verrouPause);
    limitePause.store(unites.load() + n);
}

void leverPause()
{
    std::lock_guard<std::mutex> l(verrouPause);
    limitePause.store(UINT64_MAX);
    changementPause.notify_all();
}

unsigned enPause()
{
    return tenus.load();
}

void executerSousUniteProgramme(std::size_t nombre, unsigned fils, const std::function<void(std::size_t)>& tache)
{
    executerEnParallele(nombre, fils, [&](std::size_t k) {
        const UniteFlottanteProgramme unite;
        tache(k);
    });
}

// ---- Memory, checked as the programs check it ------------------------------------------

namespace {

// The memory of a call, its blocks in bytes (memoire.h): allouer() once they
// can be had, or the failure of message.
template <typename Allouer>
void allouerOuEchec(std::initializer_list<double> blocs, const Allouer& allouer, const std::string& message)
{
    if (!allouerSiAccessible(blocs, [&] {
            allouer();
            return true;
        }))
        throw MemoireInsuffisante(message);
}

// A whole number held in a double, in digits.
std::string enChiffres(double nombre)
{
    if (nombre < 9e18)
        return std::to_string(static_cast<long long>(nombre));
    char texte[400];
    std::snprintf(texte, sizeof texte, "%.0f", nombre);
    return texte;
}

// A count of mebibytes as the programs write it.
std::string mebioctets(double octets)
{
    return enChiffres(std::floor(octets / (1 << 20)));
}

// The same of a count beyond a double's range (a dimension squared), or
// nothing if even a long double cannot hold it.
std::string mebioctets(long double octets)
{
    if (octets <= static_cast<long double>(std::numeric_limits<double>::max()))
        return mebioctets(static_cast<double>(octets));
    if (!std::isfinite(octets))
        return {};
    char texte[5000];
    std::snprintf(texte, sizeof texte, "%.0Lf", std::floor(octets / (1 << 20)));
    return texte;
}

} // namespace

// ---- The scheme ---------------------------------------------------------------

namespace {

// The levels widened into doubles where they lie. The block holds, from its
// start, the floats of levels 1 ... m (node i of level j >= 1 at float
// (j - 1) N + i, N = n + 1); the double of node i at level j goes to double
// d = j N + i of the same block, the initial level's from initial. The
// double d covers bytes [8d, 8d + 8) and its float lies at byte 4 (d - N):
// every double lies above its float, so the doubles are formed downwards, in
// rounds: a round writes the doubles [bas, haut) from floats that lie below
// 8 bas (bas >= (haut - N) / 2), where no double of the round lies, and the
// doubles below bas are read from floats the round does not touch. The
// pieces of a round are independent, and spread over the threads.
//
// Each round ends with apresMorceau, which throws once the annulation is
// asked for; no piece begins after it is.
void elargirEnPlace(std::vector<float>& bloc, const std::vector<double>& initial, std::size_t N,
                    std::size_t niveaux, unsigned fils, const Annulation& annulation,
                    const std::function<void()>& apresMorceau)
{
    unsigned char* const octets = reinterpret_cast<unsigned char*>(bloc.data());
    const std::size_t total = N * niveaux;
    auto elargir = [octets, N](std::size_t debut, std::size_t fin) {
        for (std::size_t d = debut; d < fin; ++d) {
            float f;
            std::memcpy(&f, octets + 4 * (d - N), sizeof f);
            const double v = f;
            std::memcpy(octets + 8 * d, &v, sizeof v);
        }
    };
    constexpr std::size_t parMorceau = std::size_t{1} << 16;
    for (std::size_t haut = total; haut > N;) {
        const std::size_t bas = std::max(N, (haut - N + 1) / 2);
        const std::size_t morceaux = (haut - bas + parMorceau - 1) / parMorceau;
        executerSousUniteProgramme(morceaux, fils, [&](std::size_t k) {
            if (annulation.demandee())
                return;
            const std::size_t debut = bas + k * parMorceau;
            elargir(debut, std::min(haut, debut + parMorceau));
        });
        apresMorceau();
        haut = bas;
    }
    std::memcpy(octets, initial.data(), N * sizeof(double));
}

// The values of a block made ready a mebibyte at a time, then apresMorceau:
// a block of a gigabyte or more takes some tenths of a second to zero or to
// move, which an annulation must not wait for.
constexpr std::size_t octetsMorceau = std::size_t{1} << 20;

// v grown to taille within the capacity it has (no allocation), the new
// values zeroed piece by piece.
template <typename Reel>
void agrandirParMorceaux(std::vector<Reel>& v, std::size_t taille, const std::function<void()>& apresMorceau)
{
    constexpr std::size_t parMorceau = octetsMorceau / sizeof(Reel);
    while (v.size() < taille) {
        v.resize(std::min(taille, v.size() + parMorceau));
        apresMorceau();
    }
}

// The values [0, nombre) of bloc moved up by decalage values, from the top
// down: each piece lands above the values still to move.
void monterParMorceaux(double* bloc, std::size_t nombre, std::size_t decalage,
                       const std::function<void()>& apresMorceau)
{
    constexpr std::size_t parMorceau = octetsMorceau / sizeof(double);
    for (std::size_t haut = nombre; haut > 0;) {
        const std::size_t bas = haut > parMorceau ? haut - parMorceau : 0;
        std::memmove(bloc + decalage + bas, bloc + bas, (haut - bas) * sizeof(double));
        apresMorceau();
        haut = bas;
    }
}

} // namespace

CalculNumerique::CalculNumerique(double pasX, double pasT, double T, const ValeursCalcul& calcul, unsigned fils)
    : schema_{calcul.schema}, fils_(fils)
{
    schema_.chemin = Chemin::rapide;
    const Precision precision = schema_.precision;
    // The counts are quotients in extended precision, the sizes doubles.
    const UniteFlottanteProgramme unite;
    grille_ = maillageDuSchema(maillageSchemaVerifie(pasX, pasT, longueurDomaine, T, calcul.comptage), schema_);
    avertissements_ = avertissementsGrille(grille_);
    for (std::string& ligne : avertissementsStabilite(schema_, grille_))
        avertissements_.push_back(std::move(ligne));
    // U as doubles (the levels' block), the initial level, x, t, and the
    // scheme's own vectors of a level.
    const double N = static_cast<double>(noeuds());
    const double M = static_cast<double>(niveaux());
    const double vecteursSchema = precision == Precision::simple ? tailleTravailSchema<float>(grille_, schema_)
                                                                 : tailleTravailSchema<double>(grille_, schema_);
    const std::string message =
        texte::remplir(texte::memoireTable, {std::to_string(noeuds()), std::to_string(niveaux())});
    auto grilles = [&](auto& table) {
        x.resize(noeuds());
        t.resize(niveaux());
        table.n = grille_.n();
        table.m = grille_.m();
        table.initial.resize(noeuds());
    };
    const std::initializer_list<double> blocs = {tailleValeursSchema(grille_), 8 * N, 8 * N, 8 * M, vecteursSchema};
    if (precision == Precision::simple) {
        allouerOuEchec(
            blocs,
            [&] {
                grilles(simple_);
                // Room for the doubles; the floats are given their place by
                // calculer(), which fills them.
                simple_.niveaux.reserve(2 * noeuds() * niveaux());
                conseillerGrandesPages(simple_.niveaux.data(), simple_.niveaux.capacity() * sizeof(float));
            },
            message);
    } else {
        allouerOuEchec(
            blocs,
            [&] {
                grilles(double_);
                double_.niveaux.reserve(noeuds() * niveaux());
                conseillerGrandesPages(double_.niveaux.data(), double_.niveaux.capacity() * sizeof(double));
            },
            message);
    }
}

const double* CalculNumerique::valeurs() const
{
    if (schema_.precision == Precision::simple)
        return reinterpret_cast<const double*>(simple_.niveaux.data());
    return double_.niveaux.data();
}

void CalculNumerique::calculer(const Annulation& annulation)
{
    const UniteFlottanteProgramme unite;
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = grille_.x.point(i);
    for (std::size_t j = 0; j < t.size(); ++j)
        t[j] = grille_.t.point(j);
    const std::size_t N = noeuds();
    const std::size_t m = niveaux() - 1;
    // After each step of the scheme and each piece of its block made ready:
    // the annulation is seen within a few milliseconds in every phase.
    const std::function<void()> apresPas = [&] {
        uniteFaite(annulation);
        if (annulation.demandee())
            throw Annule{};
    };
    switch (schema_.precision) {
    case Precision::simple:
        // Within the capacity reserved: no allocation.
        agrandirParMorceaux(simple_.niveaux, m * N, apresPas);
        avancerSchema(schema_, grille_, simple_, apresPas);
        agrandirParMorceaux(simple_.niveaux, 2 * N * niveaux(), apresPas);
        elargirEnPlace(simple_.niveaux, simple_.initial, N, niveaux(), fils_, annulation, apresPas);
        break;
    case Precision::double_: {
        // Levels 1 ... m from the block's start, as the scheme stores them,
        // then moved up by one level within the capacity reserved, and the
        // initial level before them: the block is U.
        agrandirParMorceaux(double_.niveaux, m * N, apresPas);
        avancerSchema(schema_, grille_, double_, apresPas);
        agrandirParMorceaux(double_.niveaux, N * niveaux(), apresPas);
        double* const bloc = double_.niveaux.data();
        monterParMorceaux(bloc, m * N, N, apresPas);
        std::copy(double_.initial.begin(), double_.initial.end(), bloc);
        break;
    }
    }
}

// ---- The true solution --------------------------------------------------------------

namespace {

// A shape as Python writes a tuple: (), (3,), (2, 3).
std::string texteForme(const std::vector<std::ptrdiff_t>& forme)
{
    std::string r = "(";
    for (std::size_t a = 0; a < forme.size(); ++a)
        r += (a > 0 ? ", " : "") + std::to_string(forme[a]);
    return r + (forme.size() == 1 ? ",)" : ")");
}

// A piece of the result holds about this many points: a few milliseconds of
// work, so that an annulation is seen soon. Its grid takes at most
// coteMax abscissas and coteMax instants (their sines and coefficients, up
// to termesSerieMax each, a few megabytes a thread at most).
constexpr std::size_t pointsMorceau = std::size_t{1} << 16;
constexpr std::size_t coteMorceau = 256;
constexpr std::size_t coteMax = 4096;
// Points one at a time cost some microseconds each (solutionExacte finds
// its form and its count at every point): fewer of them a piece.
constexpr std::size_t pointsSeuls = 4096;

// The bytes from the start of x, of t, and the values from the start of U,
// of the point of index k among the points of those axes (C order).
struct Decalage {
    std::ptrdiff_t x = 0, t = 0, u = 0;
};

} // namespace

void CalculExacte::Axes::ajouter(std::ptrdiff_t e, std::ptrdiff_t px, std::ptrdiff_t pt, std::ptrdiff_t pu)
{
    etendue.push_back(e);
    pasX.push_back(px);
    pasT.push_back(pt);
    pasU.push_back(pu);
    nombre *= static_cast<std::size_t>(e);
}

CalculExacte::CalculExacte(const VueTableau& x, const VueTableau& t, unsigned fils)
    : x_(reinterpret_cast<const char*>(x.donnees)), t_(reinterpret_cast<const char*>(t.donnees)),
      fils_(std::max(1u, fils))
{
    // The axes aligned from the last, as numpy does; an array with fewer
    // has extent 1 along the first ones.
    const std::size_t d = std::max(x.forme.size(), t.forme.size());
    auto axe = [d](const VueTableau& v, std::size_t a, std::ptrdiff_t& pas) {
        const std::size_t manquants = d - v.forme.size();
        if (a < manquants)
            return pas = 0, std::ptrdiff_t{1};
        pas = v.pas[a - manquants];
        return v.forme[a - manquants];
    };
    forme.resize(d);
    std::vector<std::ptrdiff_t> px(d), pt(d);
    double points = 1;
    for (std::size_t a = 0; a < d; ++a) {
        const std::ptrdiff_t ex = axe(x, a, px[a]), et = axe(t, a, pt[a]);
        if (ex != et && ex != 1 && et != 1)
            throw FormesIncompatibles(texte::remplir(texte::formesIncompatibles, {texteForme(x.forme), texteForme(t.forme)}));
        forme[a] = ex == 1 ? et : ex;
        points *= static_cast<double>(forme[a]);
    }
    message_ = texte::remplir(texte::memoireSolution, {enChiffres(points)});
    // U and the pieces' grids on each thread.
    const double grilles = fils_ * 2.0 * coteMax * (termesSerieMax + 4) * sizeof(double);
    allouerOuEchec(
        {8 * points, grilles},
        [&] {
            total_ = static_cast<std::size_t>(points);
            U.reset(new double[std::max<std::size_t>(total_, 1)]);
            conseillerGrandesPages(U.get(), total_ * sizeof(double));
        },
        message_);
    // U's steps, in values, in C order; the axes by what varies along them.
    std::ptrdiff_t pasU = 1;
    std::vector<std::ptrdiff_t> pu(d);
    for (std::size_t a = d; a-- > 0;) {
        pu[a] = pasU;
        pasU *= forme[a];
    }
    for (std::size_t a = 0; a < d; ++a) {
        const std::ptrdiff_t ex = axe(x, a, px[a]), et = axe(t, a, pt[a]);
        if (forme[a] <= 1)
            continue;
        if (ex > 1 && et > 1)
            communs_.ajouter(forme[a], px[a], pt[a], pu[a]);
        else if (ex > 1)
            abscisses_.ajouter(forme[a], px[a], 0, pu[a]);
        else
            instants_.ajouter(forme[a], 0, pt[a], pu[a]);
    }
}

namespace {

template <typename Axes>
Decalage decalage(const Axes& axes, std::size_t k)
{
    Decalage r;
    for (std::size_t a = axes.etendue.size(); a-- > 0;) {
        const auto e = static_cast<std::size_t>(axes.etendue[a]);
        const auto q = static_cast<std::ptrdiff_t>(k % e);
        k /= e;
        r.x += q * axes.pasX[a];
        r.t += q * axes.pasT[a];
        r.u += q * axes.pasU[a];
    }
    return r;
}

double lire(const char* octets)
{
    double v;
    std::memcpy(&v, octets, sizeof v);
    return v;
}

} // namespace

void CalculExacte::calculer(const Annulation& annulation)
{
    const UniteFlottanteProgramme unite;
    if (total_ == 0)
        return;
    const std::size_t Nb = communs_.nombre, Nx = abscisses_.nombre, Nt = instants_.nombre;
    // The sides of a piece's grid, near square; where one side is short,
    // the other longer, up to coteMax; where both are whole, several points
    // of the common axes a piece.
    std::size_t bx = std::min(Nx, coteMorceau), bt = std::min(Nt, coteMorceau);
    if (bt < coteMorceau)
        bx = std::min({Nx, coteMax, std::max(coteMorceau, pointsMorceau / bt)});
    if (bx < coteMorceau)
        bt = std::min({Nt, coteMax, std::max(coteMorceau, pointsMorceau / bx)});
    std::size_t rb = 1;
    if (bx == Nx && bt == Nt)
        rb = std::min(Nb, std::max<std::size_t>(1, (Nx * Nt == 1 ? pointsSeuls : pointsMorceau) / (Nx * Nt)));
    const std::size_t px = (Nx + bx - 1) / bx, pt = (Nt + bt - 1) / bt, pb = (Nb + rb - 1) / rb;
    std::atomic<bool> manque{false};
    executerSousUniteProgramme(pb * px * pt, fils_, [&](std::size_t k) {
        if (annulation.demandee() || manque.load(std::memory_order_relaxed))
            return;
        const std::size_t kb = k / (px * pt), kx = k % (px * pt) / pt, kt = k % pt;
        const std::size_t i0 = kx * bx, i1 = std::min(Nx, i0 + bx);
        const std::size_t j0 = kt * bt, j1 = std::min(Nt, j0 + bt);
        try {
            std::vector<double> xs(i1 - i0), ts(j1 - j0);
            std::vector<std::ptrdiff_t> ux(xs.size()), ut(ts.size());
            for (std::size_t b = kb * rb; b < std::min(Nb, (kb + 1) * rb); ++b) {
                const Decalage c = decalage(communs_, b);
                for (std::size_t i = i0; i < i1; ++i) {
                    const Decalage a = decalage(abscisses_, i);
                    xs[i - i0] = lire(x_ + c.x + a.x);
                    ux[i - i0] = c.u + a.u;
                }
                for (std::size_t j = j0; j < j1; ++j) {
                    const Decalage a = decalage(instants_, j);
                    ts[j - j0] = lire(t_ + c.t + a.t);
                    ut[j - j0] = a.u;
                }
                if (xs.size() == 1 && ts.size() == 1) {
                    U[static_cast<std::size_t>(ux[0] + ut[0])] = solutionExacte(xs[0], ts[0]);
                    continue;
                }
                const SolutionExacteGrille grille(xs, ts);
                for (std::size_t i = 0; i < xs.size(); ++i)
                    for (std::size_t j = 0; j < ts.size(); ++j)
                        U[static_cast<std::size_t>(ux[i] + ut[j])] = grille.valeur(i, j);
            }
        } catch (const std::bad_alloc&) {
            manque = true;
            return;
        }
        uniteFaite(annulation);
    });
    if (manque)
        throw MemoireInsuffisante(message_);
    if (annulation.demandee())
        throw Annule{};
}

// ---- The series --------------------------------------------------------------------

namespace {

// The series' repartition of its times over the threads, each under the
// program's floating-point state, none begun once the annulation is asked.
Repartition repartitionAnnulable(unsigned fils, const Annulation& annulation)
{
    return [fils, &annulation](std::size_t nombre, const std::function<void(std::size_t)>& tache) {
        executerSousUniteProgramme(nombre, fils, [&](std::size_t k) {
            if (annulation.demandee())
                return;
            tache(k);
            uniteFaite(annulation);
        });
    };
}

} // namespace

CalculAnalytique::CalculAnalytique(double pasX, double pasT, long long DIMENSION, double taille,
                                   const std::string& texteDimension, unsigned fils)
    : pasX_(pasX), pasT_(pasT), DIMENSION_(0), fils_(std::max(1u, fils))
{
    const UniteFlottanteProgramme unite; // the sizes are doubles
    if (DIMENSION < 1)
        verifierAnalytique(0);
    const double points = static_cast<double>(DIMENSION);
    const double termes = points - 2 < 0 ? 0 : points - 2;
    // The factors as the programs count them, then x, t, U and the scratch
    // of the threads.
    const BlocsFacteursSerie facteurs = blocsFacteursSerie(DIMENSION);
    const std::initializer_list<double> blocs = {facteurs.impairs, facteurs.pairs, facteurs.nuls, 8 * (points - 1),
                                                 8 * points, 8 * (points - 1) * points, 8 * termes * fils_};
    // The message counts them for the dimension given, which DIMENSION may
    // have been clamped from: the same sum, in a long double, whose range
    // holds the square of any double.
    const long double donnee = taille, termesDonnes = std::max(donnee - 2, 0.0L);
    const long double octets = donnee * termesDonnes * 8 + donnee + 8 * (donnee - 1) + 8 * donnee +
                               8 * (donnee - 1) * donnee + 8 * termesDonnes * fils_;
    const std::string mio = mebioctets(octets);
    message_ = mio.empty() ? texte::remplir(texte::memoireSerieSansTaille, {texteDimension})
                           : texte::remplir(texte::memoireSerie, {texteDimension, mio});
    if (DIMENSION > INT_MAX)
        throw MemoireInsuffisante(message_);
    DIMENSION_ = static_cast<int>(DIMENSION);
    avertissements_ = avertissementsAbscissesSerie(maillageSerie(pasX, pasT, DIMENSION_), longueurDomaine);
    const auto P = static_cast<std::size_t>(DIMENSION_);
    allouerOuEchec(
        blocs,
        [&] {
            x.resize(P - 1);
            t.resize(P);
            U.reset(new double[(P - 1) * P]);
            conseillerGrandesPages(U.get(), (P - 1) * P * sizeof(double));
            sinus_.resize((std::max<std::size_t>(P, 2) - 2) * fils_);
        },
        message_);
}

void CalculAnalytique::calculer(const Annulation& annulation)
{
    const UniteFlottanteProgramme unite;
    FacteursSerie facteurs;
    try {
        facteurs = preparerSerie(pasX_, pasT_, DIMENSION_, repartitionAnnulable(fils_, annulation));
    } catch (const std::bad_alloc&) {
        throw MemoireInsuffisante(message_); // its factors, had before anything is computed
    }
    if (annulation.demandee())
        throw Annule{};
    const Maillage grille = maillageSerie(pasX_, pasT_, DIMENSION_);
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = grille.x.point(i);
    for (std::size_t j = 0; j < t.size(); ++j)
        t[j] = grille.t.point(j);
    const std::size_t P = t.size();
    const std::size_t termes = facteurs.termes;
    std::atomic<std::size_t> suivante{0};
    executerSousUniteProgramme(fils_, fils_, [&](std::size_t k) {
        double* const sinus = sinus_.data() + k * termes;
        for (std::size_t i; (i = suivante.fetch_add(1, std::memory_order_relaxed)) < x.size();) {
            if (annulation.demandee())
                return;
            ligneSerie(facteurs, i, U.get() + i * P, sinus);
            uniteFaite(annulation);
        }
    });
    if (annulation.demandee())
        throw Annule{};
}

#include "calculs.h"

#include "domaine.h"
#include "parallele.h"
#include "textes.h"
#include "unite_flottante.h"

#include <algorithm>
#include <climits>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <stdexcept>

#if defined(__unix__)
#include <unistd.h>
#endif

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

// The bytes of memory of the machine, or 0 where it cannot be told: a request
// beyond it is refused before it is made (the system might grant it, then end
// the process as the pages are touched).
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
// allocation (a memory checker's allocator ends the process where a throwing
// new fails).
template <typename Valeur>
bool disponible(double nombre)
{
    if (!(nombre <= static_cast<double>(std::vector<Valeur>().max_size())))
        return false;
    void* essai = ::operator new(static_cast<std::size_t>(nombre) * sizeof(Valeur), std::nothrow);
    ::operator delete(essai);
    return essai != nullptr;
}

// The memory of a call: octets in all, the largest block of them being
// plusGrand values of Valeur; then what allouer has, or the failure.
template <typename Valeur, typename Allouer>
void allouerOuEchec(double octets, double plusGrand, const Allouer& allouer, const std::string& message)
{
    const double memoire = memoirePhysique();
    try {
        if (!(memoire > 0 && octets > memoire) && disponible<Valeur>(plusGrand)) {
            allouer();
            return;
        }
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    throw MemoireInsuffisante(message);
}

// A count of mebibytes as the programs write it.
std::string mebioctets(double octets)
{
    const double mio = octets / (1 << 20);
    if (mio < 9e18)
        return std::to_string(static_cast<long long>(mio));
    char texte[400];
    std::snprintf(texte, sizeof texte, "%.0f", mio);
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
void elargirEnPlace(std::vector<float>& bloc, const std::vector<double>& initial, std::size_t N,
                    std::size_t niveaux, unsigned fils)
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
            const std::size_t debut = bas + k * parMorceau;
            elargir(debut, std::min(haut, debut + parMorceau));
        });
        haut = bas;
    }
    std::memcpy(octets, initial.data(), N * sizeof(double));
}

} // namespace

CalculNumerique::CalculNumerique(double pasT, double pasX, double T, Precision precision, unsigned fils)
    : pasT_(pasT), pasX_(pasX), precision_(precision), fils_(fils)
{
    // The counts are quotients in extended precision, the sizes doubles.
    const UniteFlottanteProgramme unite;
    constexpr double L = longueurDomaine;
    verifierNumerique(pasX, pasT, T, L);
    table_.n = static_cast<int>(compte(L, pasX));
    table_.m = static_cast<int>(compte(T, pasT));
    const double N = table_.n + 1.0;
    const double M = table_.m + 1.0;
    // U as doubles (the levels' block), the initial level, x, t, and the
    // scheme's own vectors of a level (pivots, start, elimination).
    const double octets = 8 * N * M + 8 * N + 8 * N + 8 * M + 12 * N;
    allouerOuEchec<float>(
        octets, 2 * N * M,
        [&] {
            const std::size_t n1 = noeuds();
            x.resize(n1);
            t.resize(niveaux());
            table_.initial.resize(n1);
            // Room for the doubles; the floats are given their place by
            // calculer(), which fills them.
            table_.niveaux.reserve(2 * n1 * niveaux());
        },
        texte::remplir(texte::memoireTable, {std::to_string(table_.n + 1LL), std::to_string(table_.m + 1LL)}));
}

void CalculNumerique::calculer(const Annulation& annulation)
{
    const UniteFlottanteProgramme unite;
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = pointGrille(i, pasX_);
    for (std::size_t j = 0; j < t.size(); ++j)
        t[j] = pointGrille(j, pasT_);
    const std::size_t N = noeuds();
    switch (precision_) {
    case Precision::simple:
        // Within the capacity reserved: no allocation.
        table_.niveaux.resize(static_cast<std::size_t>(table_.m) * N);
        avancerSchema(pasX_, pasT_, table_, [&] {
            uniteFaite(annulation);
            if (annulation.demandee())
                throw Annule{};
        });
        table_.niveaux.resize(2 * N * niveaux());
        elargirEnPlace(table_.niveaux, table_.initial, N, niveaux(), fils_);
        break;
    case Precision::double_:
        // Not offered by the module yet (precisionDe refuses it).
        throw std::invalid_argument("precision double");
    }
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

CalculAnalytique::CalculAnalytique(double pasT, double pasX, long long DIMENSION, const std::string& texteDimension,
                                   unsigned fils)
    : pasT_(pasT), pasX_(pasX), DIMENSION_(0), fils_(std::max(1u, fils))
{
    const UniteFlottanteProgramme unite; // the sizes are doubles
    if (DIMENSION < 1)
        verifierAnalytique(0);
    const double points = static_cast<double>(DIMENSION);
    const double termes = points - 2 < 0 ? 0 : points - 2;
    // The factors as the programs count them (tailleFacteursSerie), then
    // x, t, U and the scratch of the threads.
    const double octets = points * termes * 8 + points + 8 * (points - 1) + 8 * points + 8 * (points - 1) * points +
                          8 * termes * fils_;
    message_ = texte::remplir(texte::memoireSerie, {texteDimension, mebioctets(octets)});
    if (DIMENSION > INT_MAX)
        throw MemoireInsuffisante(message_);
    DIMENSION_ = static_cast<int>(DIMENSION);
    const auto P = static_cast<std::size_t>(DIMENSION_);
    allouerOuEchec<double>(
        octets, std::max(points * termes, (points - 1) * points),
        [&] {
            x.resize(P - 1);
            t.resize(P);
            U.reset(new double[(P - 1) * P]);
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
    for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = pointGrille(i, pasX_);
    for (std::size_t j = 0; j < t.size(); ++j)
        t[j] = pointGrille(j, pasT_);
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

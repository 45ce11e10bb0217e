#include "parallele.h"

#include "machine.h"
#include "precision.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

unsigned filsDisponibles()
{
    return processeursUtilisables();
}

namespace {

// Bytes of piece buffers worth holding; pages never written are never had.
// On an idle machine the time hardly depends on it (10^6 records of the
// scheme on 15 processors: 24.9 ms with 2 MiB, 24.8 with 8, 24.2 with 32):
// it is slack for a worker the system pauses, a sixth of W3's 47 MB peak.
constexpr std::size_t budgetCases = std::size_t{8} << 20;

} // namespace

ProductionEnOrdre::ProductionEnOrdre(std::size_t nombreMorceaux, std::size_t tailleMaxMorceau, unsigned fils)
    : nombreMorceaux_(nombreMorceaux), tailleMaxMorceau_(tailleMaxMorceau)
{
    fils_ = static_cast<unsigned>(std::min<std::size_t>(std::max(1u, fils), std::max<std::size_t>(nombreMorceaux, 1)));
    if (nombreMorceaux_ == 0)
        return;
    if (fils_ == 1) {
        cases_.resize(1);
        cases_[0].texte.reset(new char[tailleMaxMorceau_]);
        return;
    }
    // The calling thread consumes while the workers format: it keeps a
    // processor of its own, else a worker's time slice can stall the file.
    if (fils_ > 2)
        --fils_;
    // At least two buffers a worker, one being filled while the other waits
    // for its turn, and more within a fixed budget: a worker the system
    // pauses holds up the consumer, and the others carry on into the slack.
    const std::size_t nombreCases = std::clamp<std::size_t>(budgetCases / tailleMaxMorceau_, 2 * std::size_t{fils_},
                                                            16 * std::size_t{fils_});
    cases_.resize(nombreCases);
    for (auto& c : cases_)
        c.texte.reset(new char[tailleMaxMorceau_]);
}

ProductionEnOrdre::~ProductionEnOrdre() = default;

void produireEnOrdre(std::size_t nombreMorceaux, std::size_t tailleMaxMorceau, unsigned fils,
                     const FormateurMorceau& formater, const ConsommateurTexte& consommer)
{
    ProductionEnOrdre(nombreMorceaux, tailleMaxMorceau, fils).produire(formater, consommer);
}

// Everything on the calling thread, in the first buffer.
void ProductionEnOrdre::produireSeul(const FormateurMorceau& formater, const ConsommateurTexte& consommer)
{
    char* const tampon = cases_[0].texte.get();
    for (std::size_t c = 0; c < nombreMorceaux_; ++c) {
        char* fin = formater(c, tampon);
        consommer(std::string_view(tampon, static_cast<std::size_t>(fin - tampon)));
    }
}

void ProductionEnOrdre::produire(const FormateurMorceau& formater, const ConsommateurTexte& consommer)
{
    if (nombreMorceaux_ == 0)
        return;
    if (fils_ == 1) {
        produireSeul(formater, consommer);
        return;
    }
    auto& cases = cases_;
    const std::size_t nombreCases = cases.size();
    const std::size_t nombreMorceaux = nombreMorceaux_;

    std::mutex verrou;
    std::condition_variable casePrete;  // a piece was finished
    std::condition_variable caseLibre;  // a piece was consumed, or stop
    std::size_t consommes = 0;          // pieces handed over so far
    bool arret = false;
    std::exception_ptr erreur;          // what a worker threw
    std::atomic<std::size_t> suivant{0};

    auto travailler = [&] {
        initialiserUniteFlottante();
        for (;;) {
            const std::size_t c = suivant.fetch_add(1, std::memory_order_relaxed);
            if (c >= nombreMorceaux)
                return;
            Case& ca = cases[c % nombreCases];
            {
                // The buffer is free once the piece nombreCases before this
                // one has been consumed.
                std::unique_lock<std::mutex> l(verrou);
                caseLibre.wait(l, [&] { return arret || consommes + nombreCases > c; });
                if (arret)
                    return;
            }
            char* fin = nullptr;
            try {
                fin = formater(c, ca.texte.get());
            } catch (...) {
                {
                    std::lock_guard<std::mutex> l(verrou);
                    if (!erreur)
                        erreur = std::current_exception();
                    arret = true;
                }
                casePrete.notify_one();
                caseLibre.notify_all();
                return;
            }
            {
                std::lock_guard<std::mutex> l(verrou);
                ca.longueur = static_cast<std::size_t>(fin - ca.texte.get());
                ca.morceau = c;
                ca.pret = true;
            }
            casePrete.notify_one();
        }
    };

    std::vector<std::thread> ouvriers;
    try {
        ouvriers.reserve(fils_);
        for (unsigned f = 0; f < fils_; ++f)
            ouvriers.emplace_back(travailler);
    } catch (...) {
        // Fewer threads than asked for: those there are do the work.
    }
    if (ouvriers.empty()) {
        produireSeul(formater, consommer);
        return;
    }
    auto arreter = [&] {
        {
            std::lock_guard<std::mutex> l(verrou);
            arret = true;
        }
        caseLibre.notify_all();
        for (auto& o : ouvriers)
            o.join();
    };
    try {
        for (std::size_t c = 0; c < nombreMorceaux; ++c) {
            Case& ca = cases[c % nombreCases];
            {
                std::unique_lock<std::mutex> l(verrou);
                casePrete.wait(l, [&] { return erreur || (ca.pret && ca.morceau == c); });
                if (erreur)
                    break;
            }
            consommer(std::string_view(ca.texte.get(), ca.longueur));
            {
                std::lock_guard<std::mutex> l(verrou);
                ca.pret = false;
                ++consommes;
            }
            caseLibre.notify_all();
        }
    } catch (...) {
        arreter();
        throw;
    }
    arreter();
    if (erreur)
        std::rethrow_exception(erreur);
}

void executerEnParallele(std::size_t nombre, unsigned fils, const std::function<void(std::size_t)>& tache)
{
    fils = static_cast<unsigned>(std::min<std::size_t>(std::max(1u, fils), nombre));
    if (fils <= 1) {
        for (std::size_t i = 0; i < nombre; ++i)
            tache(i);
        return;
    }
    std::atomic<std::size_t> suivant{0};
    auto travailler = [&] {
        initialiserUniteFlottante();
        for (std::size_t i; (i = suivant.fetch_add(1, std::memory_order_relaxed)) < nombre;)
            tache(i);
    };
    std::vector<std::thread> ouvriers;
    ouvriers.reserve(fils);
    try {
        for (unsigned f = 1; f < fils; ++f)
            ouvriers.emplace_back(travailler);
    } catch (...) {
        // No more threads to be had: the calling thread does the rest.
    }
    travailler();
    for (auto& o : ouvriers)
        o.join();
}

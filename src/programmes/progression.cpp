#include "progression.h"

#include "signaux.h"
#include "terminal.h"
#include "textes_commun.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <system_error>

namespace {

// Standard error's descriptor, the one an interruption erases the line on.
constexpr int descripteurErreurs = 2;

} // namespace

std::string ligneProgression(std::uint64_t fait, std::uint64_t total, double ecoule)
{
    if (fait > total)
        fait = total;
    const auto pourcent = total == 0 ? 100 : static_cast<unsigned>(fait * 100.0L / total);
    char ligne[64];
    if (fait == 0) {
        std::snprintf(ligne, sizeof ligne, texte::progressionInconnue, pourcent);
    } else {
        const double reste = std::ceil(ecoule * static_cast<double>(total - fait) / static_cast<double>(fait));
        if (reste < 100)
            std::snprintf(ligne, sizeof ligne, texte::progressionSecondes, pourcent, reste);
        else
            std::snprintf(ligne, sizeof ligne, texte::progressionMinutes, pourcent, std::ceil(reste / 60));
    }
    return ligne;
}

bool progressionVisible(std::uint64_t fait, std::uint64_t total, double ecoule, const ReglagesProgression& reglages)
{
    using secondes = std::chrono::duration<double>;
    if (total == 0 || fait >= total || ecoule < secondes(reglages.delai).count())
        return false;
    if (fait == 0)
        return true;
    const double reste = ecoule * static_cast<double>(total - fait) / static_cast<double>(fait);
    return reste >= secondes(reglages.resteMinimal).count();
}

Progression::Progression(std::uint64_t total) : Progression(total, descripteurErreurs, {})
{
}

namespace {

std::atomic<ObservateurProgression> observateurInstalle{nullptr};

} // namespace

void observerProgression(ObservateurProgression observateur) noexcept
{
    observateurInstalle.store(observateur);
}

Progression::Progression(std::uint64_t total, int descripteur, ReglagesProgression reglages)
    : total_(total), descripteur_(descripteur), reglages_(reglages), observateur_(observateurInstalle.load())
{
    if (observateur_ != nullptr)
        observateur_(0, total_);
    if (total_ == 0 || !progressionSur(descripteur_))
        return;
    try {
        fil_ = std::thread(&Progression::boucle, this);
    } catch (const std::system_error&) {
        // No thread to be had: the work runs without its progress line.
    } catch (const std::bad_alloc&) {
    }
}

Progression::~Progression()
{
    terminer();
}

void Progression::terminer() noexcept
{
    if (!fil_.joinable())
        return;
    {
        std::lock_guard<std::mutex> garde(verrou_);
        arret_ = true;
    }
    reveil_.notify_all();
    fil_.join();
    if (largeurAffichee_ != 0) {
        std::string effacement(largeurAffichee_ + 2, ' ');
        effacement.front() = '\r';
        effacement.back() = '\r';
        ecrire(effacement);
        if (descripteur_ == descripteurErreurs)
            ligneEffacee();
    }
    largeurAffichee_ = 0;
}

void Progression::boucle()
{
    // An interruption waits for a drawing to end: it must not be taken
    // here, in the middle of one.
    bloquerInterruptions();
    const auto debut = std::chrono::steady_clock::now();
    bool visible = false;
    std::unique_lock<std::mutex> verrou(verrou_);
    while (!reveil_.wait_for(verrou, reglages_.periode, [this] { return arret_; })) {
        const double ecoule = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
        const std::uint64_t fait = fait_.load(std::memory_order_relaxed);
        // Once shown, the line stays until the end.
        if (!visible && !progressionVisible(fait, total_, ecoule, reglages_))
            continue;
        visible = true;
        std::string ligne = ligneProgression(fait, total_, ecoule);
        const std::size_t largeur = ligne.size();
        // A shorter line covers the end of the longer one before it.
        if (largeur < largeurAffichee_)
            ligne.append(largeurAffichee_ - largeur, ' ');
        ligne.insert(ligne.begin(), '\r');
        // On standard error an interruption erases the line: it must know
        // its width, and no line may follow its erasure.
        const bool surErreurs = descripteur_ == descripteurErreurs;
        if (surErreurs && !commencerDessin())
            return;
        ecrire(ligne);
        if (largeur > largeurAffichee_)
            largeurAffichee_ = largeur;
        if (surErreurs)
            finirDessin(largeurAffichee_);
    }
}

void Progression::ecrire(const std::string& texte) noexcept
{
    ecrireSurTerminal(descripteur_, texte);
}

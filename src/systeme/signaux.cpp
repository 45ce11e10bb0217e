#include "signaux.h"

#include "signaux_plateforme.h"
#include "textes_commun.h"

#include <atomic>

namespace plateforme = signaux_plateforme;

namespace {

constexpr std::size_t nombreEtats = 4;

// The lines of every case, in two sets: one is composed while the handler
// may be reading the other.
struct Lignes {
    std::string texte[nombreEtats][plateforme::nombreMaxCaptes];
};
Lignes lignes[2];
// The set the handler reads; -1 before any is composed.
std::atomic<int> lignesPubliees{-1};

// The table's state: an EtatTable, or enChangement while a ChangementTable
// lives.
constexpr int enChangement = -1;
std::atomic<int> etat{static_cast<int>(EtatTable::aucune)};

// The file an interruption removes, when the state is provisoire and the
// name is not empty.
std::atomic<int> dossierProvisoire{-1};
char nomProvisoire[256];

// The progress line: whether an interruption has stopped it, whether it is
// being drawn, and the width it shows.
std::atomic<bool> interrompu{false};
std::atomic<bool> dessinEnCours{false};
std::atomic<std::size_t> largeurLigne{0};

// The program run for the table, ended by an interruption; 0: none.
std::atomic<long> programmeSuivi{0};

// Set by the first interruption; any other waits for it to end the process.
std::atomic<bool> interruptionPrise{false};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
                  std::atomic<std::size_t>::is_always_lock_free && std::atomic<long>::is_always_lock_free,
              "the handler reads these without a lock");

void ecrireErreurs(std::string_view texte) noexcept
{
    plateforme::ecrireErreurs(texte.data(), texte.size());
}

// The same bytes as Progression::terminer: a carriage return, blanks over
// the line, a carriage return.
void effacerLigne(std::size_t largeur) noexcept
{
    static const char blancs[64] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                    ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    ecrireErreurs("\r");
    for (std::size_t reste = largeur; reste > 0;) {
        const std::size_t morceau = reste < sizeof blancs ? reste : sizeof blancs;
        plateforme::ecrireErreurs(blancs, morceau);
        reste -= morceau;
    }
    ecrireErreurs("\r");
}

extern "C" void surInterruption(int numero)
{
    if (interruptionPrise.exchange(true)) {
        // Another thread is ending the process already, by its own signal.
        plateforme::attendreSansFin();
    }
    const std::span<const plateforme::SignalCapte> captes = plateforme::captes();
    std::size_t k = 0;
    while (k + 1 < captes.size() && captes[k].numero != numero)
        ++k;

    // No line drawn from now on; the one being drawn, if any, finished.
    interrompu.store(true);
    while (dessinEnCours.load()) {
    }
    // A change of the table under way on another thread finishes first:
    // then the state says what is on disk.
    int e;
    while ((e = etat.load()) == enChangement) {
    }
    if (const long programme = programmeSuivi.load(); programme > 0)
        plateforme::terminerProgramme(programme);
    if (e == static_cast<int>(EtatTable::provisoire) && nomProvisoire[0] != '\0')
        plateforme::retirer(dossierProvisoire.load(), nomProvisoire);
    const std::size_t largeur = largeurLigne.load();
    if (largeur != 0)
        effacerLigne(largeur);
    const int l = lignesPubliees.load();
    if (l >= 0) {
        ecrireErreurs(lignes[l].texte[e][k]);
    } else {
        // The line of the catalogue, its holes filled as it is written: the
        // program named resolution, every program preparing its own lines
        // as soon as it starts.
        const std::string_view prefixe = texte::prefixeErreur;
        const std::size_t nom = prefixe.find("{}");
        ecrireErreurs(prefixe.substr(0, nom));
        ecrireErreurs(texte::nomProgramme);
        ecrireErreurs(prefixe.substr(nom + 2));
        const std::string_view modele = texte::interrompuSansTable;
        const std::size_t trou = modele.find("{}");
        ecrireErreurs(modele.substr(0, trou));
        ecrireErreurs(captes[k].nom);
        ecrireErreurs(modele.substr(trou + 2));
        ecrireErreurs("\n");
    }
    plateforme::finirPar(numero);
}

} // namespace

GardeSignaux::GardeSignaux()
{
    etat.store(static_cast<int>(EtatTable::aucune));
    lignesPubliees.store(-1);
    interrompu.store(false);
    largeurLigne.store(0);
    plateforme::installer(surInterruption);
}

GardeSignaux::~GardeSignaux()
{
    plateforme::restaurer();
    etat.store(static_cast<int>(EtatTable::aucune));
    lignesPubliees.store(-1);
}

void preparerInterruption(const TexteInterruption& texte)
{
    const std::span<const plateforme::SignalCapte> captes = plateforme::captes();
    const int libre = lignesPubliees.load() == 0 ? 1 : 0;
    for (std::size_t e = 0; e < nombreEtats; ++e)
        for (std::size_t k = 0; k < captes.size(); ++k)
            lignes[libre].texte[e][k] = texte(static_cast<EtatTable>(e), captes[k].nom);
    lignesPubliees.store(libre);
}

ChangementTable::ChangementTable()
{
    recus_ = plateforme::bloquer();
    etat_ = etat.exchange(enChangement);
}

ChangementTable::~ChangementTable()
{
    etat.store(etat_);
    // An interruption that came meanwhile is taken here, in the new state.
    plateforme::debloquer(recus_);
}

void ChangementTable::provisoire(int dossier, std::string_view nom) noexcept
{
    // No handler reads the name while the state is enChangement.
    const std::size_t n = nom.size() < sizeof nomProvisoire ? nom.size() : 0;
    nom.copy(nomProvisoire, n);
    nomProvisoire[n] = '\0';
    dossierProvisoire.store(dossier);
    etat_ = static_cast<int>(EtatTable::provisoire);
}

void ChangementTable::directe() noexcept
{
    etat_ = static_cast<int>(EtatTable::directe);
}

void ChangementTable::enPlace() noexcept
{
    etat_ = static_cast<int>(EtatTable::enPlace);
}

void ChangementTable::aucune() noexcept
{
    etat_ = static_cast<int>(EtatTable::aucune);
}

bool commencerDessin() noexcept
{
    dessinEnCours.store(true);
    if (!interrompu.load())
        return true;
    dessinEnCours.store(false);
    return false;
}

void finirDessin(std::size_t largeur) noexcept
{
    largeurLigne.store(largeur);
    dessinEnCours.store(false);
}

void ligneEffacee() noexcept
{
    largeurLigne.store(0);
}

void bloquerInterruptions() noexcept
{
    plateforme::bloquer();
}

InterruptionsRetenues::InterruptionsRetenues() noexcept : recus_(plateforme::bloquer())
{
}

InterruptionsRetenues::~InterruptionsRetenues()
{
    plateforme::debloquer(recus_);
}

void suivreProgramme(long identifiant) noexcept
{
    programmeSuivi.store(identifiant);
}

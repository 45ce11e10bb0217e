#include "signaux.h"

#include <atomic>
#include <csignal>
#include <iterator>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
// Ctrl-C and Ctrl-Break of the console; the system itself sends no SIGTERM.
constexpr int signauxCaptes[] = {SIGINT, SIGBREAK};
constexpr std::string_view nomsSignaux[] = {"SIGINT", "SIGBREAK"};
#else
constexpr int signauxCaptes[] = {SIGINT, SIGTERM, SIGHUP};
constexpr std::string_view nomsSignaux[] = {"SIGINT", "SIGTERM", "SIGHUP"};
// Ignored, so that a closed output or a file size limit fails the write
// that meets it instead of ending the process without a word.
constexpr int signauxIgnores[] = {SIGPIPE, SIGXFSZ};
#endif
constexpr std::size_t nombreSignaux = std::size(signauxCaptes);
constexpr std::size_t nombreEtats = 4;

// The lines of every case, in two sets: one is composed while the handler
// may be reading the other.
struct Lignes {
    std::string texte[nombreEtats][nombreSignaux];
};
Lignes lignes[2];
// The set the handler reads; -1 before any is composed.
std::atomic<int> lignesPubliees{-1};

// The table's state: an EtatTable, or enChangement while a ChangementTable
// lives.
constexpr int enChangement = -1;
std::atomic<int> etat{static_cast<int>(EtatTable::aucune)};

#ifndef _WIN32
// The file an interruption removes, when the state is provisoire and the
// name is not empty.
std::atomic<int> dossierProvisoire{-1};
char nomProvisoire[256];
#endif

// The progress line: whether an interruption has stopped it, whether it is
// being drawn, and the width it shows.
std::atomic<bool> interrompu{false};
std::atomic<bool> dessinEnCours{false};
std::atomic<std::size_t> largeurLigne{0};

// Set by the first interruption; any other waits for it to end the process.
std::atomic<bool> interruptionPrise{false};

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
                  std::atomic<std::size_t>::is_always_lock_free,
              "the handler reads these without a lock");

// Writes what it can of texte on standard error.
void ecrireErreurs(const char* texte, std::size_t taille) noexcept
{
#ifdef _WIN32
    // Standard error is a text stream there: its line feeds become CR LF as
    // those of every other message. The handler runs on a thread of its
    // own, where the C library may be called.
    _write(2, texte, static_cast<unsigned>(taille));
#else
    while (taille > 0) {
        const ssize_t ecrit = ::write(STDERR_FILENO, texte, taille);
        if (ecrit < 0 && errno == EINTR)
            continue;
        if (ecrit <= 0)
            return;
        texte += ecrit;
        taille -= static_cast<std::size_t>(ecrit);
    }
#endif
}

void ecrireErreurs(std::string_view texte) noexcept
{
    ecrireErreurs(texte.data(), texte.size());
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
        ecrireErreurs(blancs, morceau);
        reste -= morceau;
    }
    ecrireErreurs("\r");
}

extern "C" void surInterruption(int numero)
{
    if (interruptionPrise.exchange(true)) {
        // Another thread is ending the process already, by its own signal.
        for (;;) {
#ifdef _WIN32
            Sleep(INFINITE);
#else
            pause();
#endif
        }
    }
    std::size_t k = 0;
    while (k + 1 < nombreSignaux && signauxCaptes[k] != numero)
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
#ifndef _WIN32
    if (e == static_cast<int>(EtatTable::provisoire) && nomProvisoire[0] != '\0')
        unlinkat(dossierProvisoire.load(), nomProvisoire, 0);
#endif
    const std::size_t largeur = largeurLigne.load();
    if (largeur != 0)
        effacerLigne(largeur);
    const int l = lignesPubliees.load();
    if (l >= 0) {
        ecrireErreurs(lignes[l].texte[e][k]);
    } else {
        ecrireErreurs("Erreur : interrompu par le signal ");
        ecrireErreurs(nomsSignaux[k]);
        ecrireErreurs(".\n");
    }

#ifdef _WIN32
    // What the console itself does to a process that does not handle
    // Ctrl-C: the status that says so.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
#else
    // The signal is blocked while its handler runs: raised again with its
    // default action, it ends the process as the handler returns, and the
    // parent sees the process ended by it.
    std::signal(numero, SIG_DFL);
    std::raise(numero);
#endif
}

// What GardeSignaux found, to put back.
#ifdef _WIN32
void (*anciensCaptes[nombreSignaux])(int);
#else
struct sigaction anciensCaptes[nombreSignaux];
struct sigaction anciensIgnores[std::size(signauxIgnores)];

sigset_t ensembleCaptes()
{
    sigset_t ensemble;
    sigemptyset(&ensemble);
    for (const int s : signauxCaptes)
        sigaddset(&ensemble, s);
    return ensemble;
}
#endif
bool captes[nombreSignaux];

} // namespace

GardeSignaux::GardeSignaux()
{
    etat.store(static_cast<int>(EtatTable::aucune));
    lignesPubliees.store(-1);
    interrompu.store(false);
    largeurLigne.store(0);
#ifdef _WIN32
    for (std::size_t k = 0; k < nombreSignaux; ++k) {
        anciensCaptes[k] = std::signal(signauxCaptes[k], surInterruption);
        captes[k] = anciensCaptes[k] != SIG_ERR;
        if (anciensCaptes[k] == SIG_IGN) {
            std::signal(signauxCaptes[k], SIG_IGN);
            captes[k] = false;
        }
    }
#else
    struct sigaction ignorer {};
    ignorer.sa_handler = SIG_IGN;
    sigemptyset(&ignorer.sa_mask);
    for (std::size_t k = 0; k < std::size(signauxIgnores); ++k)
        sigaction(signauxIgnores[k], &ignorer, &anciensIgnores[k]);

    struct sigaction capter {};
    capter.sa_handler = surInterruption;
    // One interruption at a time on a thread: the handler never runs
    // inside itself.
    capter.sa_mask = ensembleCaptes();
    capter.sa_flags = SA_RESTART;
    for (std::size_t k = 0; k < nombreSignaux; ++k) {
        captes[k] = false;
        if (sigaction(signauxCaptes[k], nullptr, &anciensCaptes[k]) != 0 || anciensCaptes[k].sa_handler == SIG_IGN)
            continue;
        captes[k] = sigaction(signauxCaptes[k], &capter, nullptr) == 0;
    }
#endif
}

GardeSignaux::~GardeSignaux()
{
    for (std::size_t k = 0; k < nombreSignaux; ++k) {
        if (!captes[k])
            continue;
#ifdef _WIN32
        std::signal(signauxCaptes[k], anciensCaptes[k]);
#else
        sigaction(signauxCaptes[k], &anciensCaptes[k], nullptr);
#endif
        captes[k] = false;
    }
#ifndef _WIN32
    for (std::size_t k = 0; k < std::size(signauxIgnores); ++k)
        sigaction(signauxIgnores[k], &anciensIgnores[k], nullptr);
#endif
    etat.store(static_cast<int>(EtatTable::aucune));
    lignesPubliees.store(-1);
}

void preparerInterruption(const TexteInterruption& texte)
{
    const int libre = lignesPubliees.load() == 0 ? 1 : 0;
    for (std::size_t e = 0; e < nombreEtats; ++e)
        for (std::size_t k = 0; k < nombreSignaux; ++k)
            lignes[libre].texte[e][k] = texte(static_cast<EtatTable>(e), nomsSignaux[k]);
    lignesPubliees.store(libre);
}

ChangementTable::ChangementTable()
{
#ifndef _WIN32
    const sigset_t ensemble = ensembleCaptes();
    pthread_sigmask(SIG_BLOCK, &ensemble, &masque_);
#endif
    etat_ = etat.exchange(enChangement);
}

ChangementTable::~ChangementTable()
{
    etat.store(etat_);
#ifndef _WIN32
    // An interruption that came meanwhile is taken here, in the new state.
    pthread_sigmask(SIG_SETMASK, &masque_, nullptr);
#endif
}

#ifdef _WIN32
void ChangementTable::provisoire() noexcept
{
    etat_ = static_cast<int>(EtatTable::provisoire);
}
#else
void ChangementTable::provisoire(int dossier, std::string_view nom) noexcept
{
    // No handler reads the name while the state is enChangement.
    const std::size_t n = nom.size() < sizeof nomProvisoire ? nom.size() : 0;
    nom.copy(nomProvisoire, n);
    nomProvisoire[n] = '\0';
    dossierProvisoire.store(dossier);
    etat_ = static_cast<int>(EtatTable::provisoire);
}
#endif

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
#ifndef _WIN32
    const sigset_t ensemble = ensembleCaptes();
    pthread_sigmask(SIG_BLOCK, &ensemble, nullptr);
#endif
}

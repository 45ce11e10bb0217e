// The signals of a run on a POSIX system: sigaction, the caught signals
// blocked per thread, the process ended by its own signal raised again.

#include "signaux_plateforme.h"

#include <cerrno>
#include <csignal>
#include <iterator>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace signaux_plateforme {

namespace {

constexpr SignalCapte signauxCaptes[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
constexpr std::size_t nombreSignaux = std::size(signauxCaptes);
static_assert(nombreSignaux <= nombreMaxCaptes && nombreSignaux <= sizeof(unsigned) * 8);
// Ignored, so that a closed output or a file size limit fails the write
// that meets it instead of ending the process without a word.
constexpr int signauxIgnores[] = {SIGPIPE, SIGXFSZ};

// What installer found, to put back.
struct sigaction anciensCaptes[nombreSignaux];
struct sigaction anciensIgnores[std::size(signauxIgnores)];
bool captes_[nombreSignaux];

sigset_t ensembleCaptes()
{
    sigset_t ensemble;
    sigemptyset(&ensemble);
    for (const SignalCapte& s : signauxCaptes)
        sigaddset(&ensemble, s.numero);
    return ensemble;
}

} // namespace

std::span<const SignalCapte> captes() noexcept
{
    return signauxCaptes;
}

void installer(void (*gestionnaire)(int))
{
    struct sigaction ignorer {};
    ignorer.sa_handler = SIG_IGN;
    sigemptyset(&ignorer.sa_mask);
    for (std::size_t k = 0; k < std::size(signauxIgnores); ++k)
        sigaction(signauxIgnores[k], &ignorer, &anciensIgnores[k]);

    struct sigaction capter {};
    capter.sa_handler = gestionnaire;
    // One interruption at a time on a thread: the handler never runs
    // inside itself.
    capter.sa_mask = ensembleCaptes();
    capter.sa_flags = SA_RESTART;
    for (std::size_t k = 0; k < nombreSignaux; ++k) {
        captes_[k] = false;
        if (sigaction(signauxCaptes[k].numero, nullptr, &anciensCaptes[k]) != 0 ||
            anciensCaptes[k].sa_handler == SIG_IGN)
            continue;
        captes_[k] = sigaction(signauxCaptes[k].numero, &capter, nullptr) == 0;
    }
}

void restaurer()
{
    for (std::size_t k = 0; k < nombreSignaux; ++k) {
        if (!captes_[k])
            continue;
        sigaction(signauxCaptes[k].numero, &anciensCaptes[k], nullptr);
        captes_[k] = false;
    }
    for (std::size_t k = 0; k < std::size(signauxIgnores); ++k)
        sigaction(signauxIgnores[k], &anciensIgnores[k], nullptr);
}

unsigned bloquer() noexcept
{
    const sigset_t ensemble = ensembleCaptes();
    sigset_t avant;
    if (pthread_sigmask(SIG_BLOCK, &ensemble, &avant) != 0)
        return 0;
    unsigned recus = 0;
    for (std::size_t k = 0; k < nombreSignaux; ++k)
        if (sigismember(&avant, signauxCaptes[k].numero) == 0)
            recus |= 1u << k;
    return recus;
}

void debloquer(unsigned recus) noexcept
{
    sigset_t ensemble;
    sigemptyset(&ensemble);
    for (std::size_t k = 0; k < nombreSignaux; ++k)
        if ((recus & (1u << k)) != 0)
            sigaddset(&ensemble, signauxCaptes[k].numero);
    pthread_sigmask(SIG_UNBLOCK, &ensemble, nullptr);
}

void ecrireErreurs(const char* texte, std::size_t taille) noexcept
{
    while (taille > 0) {
        const ssize_t ecrit = ::write(STDERR_FILENO, texte, taille);
        if (ecrit < 0 && errno == EINTR)
            continue;
        if (ecrit <= 0)
            return;
        texte += ecrit;
        taille -= static_cast<std::size_t>(ecrit);
    }
}

void attendreSansFin() noexcept
{
    for (;;)
        pause();
}

void retirer(int dossier, const char* nom) noexcept
{
    unlinkat(dossier, nom, 0);
}

void terminerProgramme(long identifiant) noexcept
{
    kill(static_cast<pid_t>(identifiant), SIGKILL);
}

void finirPar(int numero) noexcept
{
    // The signal is blocked while its handler runs: raised again with its
    // default action, it ends the process as the handler returns, and the
    // parent sees the process ended by it.
    std::signal(numero, SIG_DFL);
    std::raise(numero);
}

} // namespace signaux_plateforme

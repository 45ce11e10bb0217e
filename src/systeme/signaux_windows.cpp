// The signals of a run on Windows: the C library's SIGINT and SIGBREAK
// (Ctrl-C and Ctrl-Break of the console), whose handler runs on a thread of
// its own; the process ended as the console ends one that does not handle
// them.

#include "signaux_plateforme.h"

#include <csignal>
#include <iterator>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>

namespace signaux_plateforme {

namespace {

// Ctrl-C and Ctrl-Break of the console; the system itself sends no SIGTERM.
constexpr SignalCapte signauxCaptes[] = {{SIGINT, "SIGINT"}, {SIGBREAK, "SIGBREAK"}};
constexpr std::size_t nombreSignaux = std::size(signauxCaptes);
static_assert(nombreSignaux <= nombreMaxCaptes);

// What installer found, to put back.
void (*anciensCaptes[nombreSignaux])(int);
bool captes_[nombreSignaux];

} // namespace

std::span<const SignalCapte> captes() noexcept
{
    return signauxCaptes;
}

void installer(void (*gestionnaire)(int))
{
    // Nothing to ignore: a closed output or a full disk fails the write.
    for (std::size_t k = 0; k < nombreSignaux; ++k) {
        anciensCaptes[k] = std::signal(signauxCaptes[k].numero, gestionnaire);
        captes_[k] = anciensCaptes[k] != SIG_ERR;
        if (anciensCaptes[k] == SIG_IGN) {
            std::signal(signauxCaptes[k].numero, SIG_IGN);
            captes_[k] = false;
        }
    }
}

void restaurer()
{
    for (std::size_t k = 0; k < nombreSignaux; ++k) {
        if (!captes_[k])
            continue;
        std::signal(signauxCaptes[k].numero, anciensCaptes[k]);
        captes_[k] = false;
    }
}

// The handler runs on a thread of its own, never in the middle of a
// thread's work: there is nothing to block, and the handler waits for a
// change of the table or a drawing to end (signaux.cpp).
unsigned bloquer() noexcept
{
    return 0;
}

void debloquer(unsigned) noexcept
{
}

void ecrireErreurs(const char* texte, std::size_t taille) noexcept
{
    // Standard error is a text stream there: its line feeds become CR LF as
    // those of every other message. The handler runs on a thread of its
    // own, where the C library may be called.
    _write(2, texte, static_cast<unsigned>(taille));
}

void attendreSansFin() noexcept
{
    for (;;)
        Sleep(INFINITE);
}

// Never called: the placement gives no name to remove, its file being
// marked for deletion, which the system carries out however the process
// ends (emplacement_windows.cpp).
void retirer(int, const char*) noexcept
{
}

// No program is run on Windows (commande_windows.cpp).
void terminerProgramme(long) noexcept {}

void finirPar(int) noexcept
{
    // What the console itself does to a process that does not handle
    // Ctrl-C: the status that says so.
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(STATUS_CONTROL_C_EXIT));
}

} // namespace signaux_plateforme

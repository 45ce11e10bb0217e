// What signaux.cpp asks of each platform (signaux_posix.cpp,
// signaux_windows.cpp); not for the layers above, which use signaux.h.
// Whatever the handler calls is async-signal-safe.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace signaux_plateforme {

struct SignalCapte {
    int numero;
    std::string_view nom; // as the system names it: "SIGINT"
};

// The most signals a platform catches.
inline constexpr std::size_t nombreMaxCaptes = 3;

// The signals an interruption comes by, in the order of their lines.
std::span<const SignalCapte> captes() noexcept;

// GardeSignaux's start: the signals that would end the process without a
// word ignored, the caught ones given to gestionnaire but those already
// ignored. Its end: the dispositions found put back.
void installer(void (*gestionnaire)(int));
void restaurer();

// Blocks the caught signals in the calling thread; returns those it
// received before (bit k for captes()[k]), which debloquer lets in again.
unsigned bloquer() noexcept;
void debloquer(unsigned recus) noexcept;

// ---- For the handler ------------------------------------------------------------

// Writes what it can of texte on standard error, as the C library's
// standard error would (CR LF line ends on Windows).
void ecrireErreurs(const char* texte, std::size_t taille) noexcept;
// Waits for ever: another interruption is ending the process.
[[noreturn]] void attendreSansFin() noexcept;
// Removes nom in the directory open as the descriptor dossier.
void retirer(int dossier, const char* nom) noexcept;
// Ends the program run as identifiant (commande.h) at once.
void terminerProgramme(long identifiant) noexcept;
// Ends the process by the signal numero, as the shells see an interrupt:
// POSIX, once the handler returns; Windows, at once.
void finirPar(int numero) noexcept;

} // namespace signaux_plateforme

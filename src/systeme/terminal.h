// The terminal: whether the standard streams are terminals, and what the
// progress line needs to be drawn on one. One implementation a platform:
// terminal_posix.cpp, terminal_windows.cpp.
#pragma once

#include <string_view>

enum class FluxStandard { entree, sortie, erreurs };

// Whether that standard stream is a terminal (a console on Windows).
bool estUnTerminal(FluxStandard flux) noexcept;

// ---- The progress line ------------------------------------------------------------

// Whether a progress line is drawn on the descriptor: it is a terminal. On
// Windows never: the program draws no progress line there.
bool progressionSur(int descripteur) noexcept;

// Writes texte on the descriptor without a buffer, as far as it can: again
// where a signal cut a write short, up to the first failure (a terminal
// that cannot be written is no reason to stop the work). Safe from a thread
// of its own beside the C library's streams.
void ecrireSurTerminal(int descripteur, std::string_view texte) noexcept;

// The terminal on a POSIX system: isatty, write.

#include "terminal.h"

#include <cerrno>

#include <unistd.h>

// Asks isatty about descriptors and writes straight to them with write, past the buffers of stdio.
// Only an answer of exactly 1 counts as a terminal, so an error reads as no.
bool estUnTerminal(FluxStandard flux) noexcept
{
    switch (flux) {
    case FluxStandard::entree:
        return isatty(STDIN_FILENO) == 1;
    case FluxStandard::sortie:
        return isatty(STDOUT_FILENO) == 1;
    case FluxStandard::erreurs:
        return isatty(STDERR_FILENO) == 1;
    }
    return false;
}

bool progressionSur(int descripteur) noexcept
{
    return descripteur >= 0 && isatty(descripteur) == 1;
}

void ecrireSurTerminal(int descripteur, std::string_view texte) noexcept
{
    std::size_t ecrit = 0;
    while (ecrit < texte.size()) {
        // A write may take only part of the text: ecrit counts what went out.
        const ssize_t r = ::write(descripteur, texte.data() + ecrit, texte.size() - ecrit);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return;
        ecrit += static_cast<std::size_t>(r);
    }
}

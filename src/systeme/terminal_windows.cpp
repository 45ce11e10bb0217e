// The terminal on Windows: the C library's _isatty and _write.

#include "terminal.h"

#include <cstdio>

#include <io.h>

// Asks the C library whether a stream is a console and writes to descriptors without stdio's
// buffers. The progress line is refused for every descriptor.
bool estUnTerminal(FluxStandard flux) noexcept
{
    switch (flux) {
    case FluxStandard::entree:
        return _isatty(_fileno(stdin)) != 0;
    case FluxStandard::sortie:
        return _isatty(_fileno(stdout)) != 0;
    case FluxStandard::erreurs:
        return _isatty(_fileno(stderr)) != 0;
    }
    return false;
}

bool progressionSur(int) noexcept
{
    return false;
}

void ecrireSurTerminal(int descripteur, std::string_view texte) noexcept
{
    std::size_t ecrit = 0;
    while (ecrit < texte.size()) {
        // _write may accept fewer bytes than asked, so the loop resumes after those taken.
        const int r = _write(descripteur, texte.data() + ecrit, static_cast<unsigned>(texte.size() - ecrit));
        if (r <= 0)
            return;
        ecrit += static_cast<std::size_t>(r);
    }
}

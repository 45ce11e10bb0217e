/*
 * Builds each text by filling a catalogue template with the caller's program name or the build's
 * macros, whose absence stops the compilation.
 */
#include "conventions.h"

#include "textes.h"

#if !defined(RESOLUTION_VERSION) || !defined(RESOLUTION_BUG_ADDRESS) || !defined(RESOLUTION_HOMEPAGE)
#error "RESOLUTION_VERSION, RESOLUTION_BUG_ADDRESS and RESOLUTION_HOMEPAGE must be defined by the build (cmake/projet.cmake)"
#endif

std::string texteVersion(std::string_view programme)
{
    return texte::remplir(texte::version, {programme, RESOLUTION_VERSION});
}

// Takes no program name, so programs built with the same macros share this text.
std::string texteFinAide()
{
    return texte::remplir(texte::finAide, {RESOLUTION_BUG_ADDRESS, RESOLUTION_HOMEPAGE});
}

std::string texteRenvoiAide(std::string_view programme)
{
    return texte::remplir(texte::renvoiAide, {programme});
}

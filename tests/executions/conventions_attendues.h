// What every program of the project writes alike on its command line,
// written out here apart from the programs' catalogue, as a text stream
// stores it: --version, the end of --help (where to report problems and
// the home page, as this build is configured), the line that follows the
// fault of a wrong command line.
#pragma once

#include "support/fichiers.h"

#include <string>
#include <string_view>

namespace attendu {

inline std::string version(std::string_view programme)
{
    return enModeTexte(std::string(programme) + " " + RESOLUTION_VERSION_ATTENDUE +
                       "\n"
                       "Copyright (C) 2026 the resolution developers\n"
                       "Licence MIT : <https://opensource.org/license/mit>.\n"
                       "Ceci est un logiciel libre. Vous \xEAtes libre de le modifier et de le redistribuer.\n"
                       "Ce logiciel n'est accompagn\xE9 d'ABSOLUMENT AUCUNE GARANTIE, dans les limites permises "
                       "par la loi.\n");
}

// After the rest of the help and a blank line.
inline const std::string finAide = enModeTexte(std::string("\nSignalez les probl\xE8mes \xE0 : <") +
                                               RESOLUTION_ADRESSE + ">\nPage d'accueil de resolution : <" +
                                               RESOLUTION_PAGE + ">\n");

// The fault of a command line, then the line that points to --help.
inline std::string ligneCommandeRefusee(std::string_view programme, std::string_view faute)
{
    return enModeTexte(std::string(programme) + " : " + std::string(faute) + "\nEssayez \xAB " +
                       std::string(programme) + " --help \xBB pour plus d'informations.\n");
}

} // namespace attendu

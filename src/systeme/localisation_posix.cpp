// The locale on a POSIX system: setlocale and nl_langinfo.

#include "localisation.h"

#include <clocale>
#include <string>
#include <string_view>

#include <langinfo.h>

bool localeEnUtf8()
{
    const char* avant = std::setlocale(LC_CTYPE, nullptr);
    const std::string ancienne = avant != nullptr ? avant : "C";
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        const std::string_view jeu = nl_langinfo(CODESET);
        utf8 = jeu == "UTF-8" || jeu == "utf-8" || jeu == "UTF8" || jeu == "utf8";
    }
    // Whatever reads or writes through the C library keeps the locale the
    // program started with.
    std::setlocale(LC_CTYPE, ancienne.c_str());
    return utf8;
}

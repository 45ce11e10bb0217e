// The locale on Windows: not consulted.

#include "localisation.h"

bool localeEnUtf8()
{
    return false;
}

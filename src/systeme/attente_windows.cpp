#include "attente.h"

bool lectureDisponible(int, int)
{
    // The tables are read there through the C++ streams, which give no
    // descriptor to wait on: a read blocks as it always has.
    return true;
}

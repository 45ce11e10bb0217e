#include "attente.h"

#include <cerrno>

#include <poll.h>

bool lectureDisponible(int descripteur, int millisecondes)
{
    pollfd attendu{descripteur, POLLIN, 0};
    const int pret = ::poll(&attendu, 1, millisecondes);
    // An error of poll itself (EINTR among them): the read that follows
    // tells it, or waits as a read does.
    return pret != 0;
}

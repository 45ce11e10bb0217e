#include "fils.h"

#include <csignal>

#include <pthread.h>
#include <signal.h>

std::thread filSansSignaux(std::function<void()> fonction)
{
    // A new thread inherits the mask of the one that creates it: blocked
    // for the creation, then given back.
    sigset_t tous, avant;
    sigfillset(&tous);
    for (const int synchrone : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS})
        sigdelset(&tous, synchrone);
    pthread_sigmask(SIG_BLOCK, &tous, &avant);
    struct Retablir {
        sigset_t* masque;
        ~Retablir() { pthread_sigmask(SIG_SETMASK, masque, nullptr); }
    } retablir{&avant};
    return std::thread(std::move(fonction));
}

#include "fils.h"

std::thread filSansSignaux(std::function<void()> fonction)
{
    // Ctrl-C and Ctrl-Break run their handler on a thread of their own: no
    // thread of the process is broken by them.
    return std::thread(std::move(fonction));
}

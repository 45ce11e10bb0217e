#include "pages.h"

void conseillerGrandesPages(void*, std::size_t)
{
    // Large pages there are had only by a process with the privilege to lock
    // memory, through an allocation of their own: ordinary blocks keep
    // their pages.
}

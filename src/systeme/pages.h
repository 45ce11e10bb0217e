// A large block's pages, asked to be the system's large pages where it has
// them: a block of gigabytes is then zeroed, filled and given back in a
// fraction of the time its small pages take (freeing 1.6 GB of them takes
// some 0.1 s). One implementation a platform: pages_posix.cpp,
// pages_windows.cpp.
#pragma once

#include <cstddef>

// Advice on the pages that lie wholly within [debut, debut + octets): the
// contents are as they were, and a system that has no such pages or takes
// no advice leaves them as they are.
void conseillerGrandesPages(void* debut, std::size_t octets);

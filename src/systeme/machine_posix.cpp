// The machine on a POSIX system: sysconf, or sysctl on macOS; the affinity
// on Linux. In the browser, the memory the module may grow to, and one
// processor: that build has no threads.

#include "machine.h"

#include "plateforme.h"

#include <algorithm>
#include <thread>

#include <unistd.h>
#if RESOLUTION_LINUX
#include <sched.h>
#endif
#if RESOLUTION_WEB
#include <emscripten/heap.h>
#endif
#if RESOLUTION_MACOS
#include <sys/sysctl.h>
#include <sys/types.h>
#endif

std::uint64_t memoirePhysique() noexcept
{
#if RESOLUTION_WEB
    return emscripten_get_heap_max();
#elif RESOLUTION_MACOS
    // macOS has no _SC_PHYS_PAGES.
    std::uint64_t octets = 0;
    std::size_t taille = sizeof octets;
    if (sysctlbyname("hw.memsize", &octets, &taille, nullptr, 0) == 0 && taille == sizeof octets)
        return octets;
#elif defined(_SC_PHYS_PAGES) && defined(_SC_PAGESIZE)
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long taille = sysconf(_SC_PAGESIZE);
    if (pages > 0 && taille > 0)
        return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(taille);
#endif
    return 0;
}

unsigned processeursUtilisables() noexcept
{
#if RESOLUTION_WEB
    return 1;
#endif
#if RESOLUTION_LINUX
    cpu_set_t ensemble;
    CPU_ZERO(&ensemble);
    if (sched_getaffinity(0, sizeof ensemble, &ensemble) == 0) {
        const int n = CPU_COUNT(&ensemble);
        if (n > 0)
            return static_cast<unsigned>(n);
    }
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

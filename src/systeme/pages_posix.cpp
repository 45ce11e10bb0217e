#include "pages.h"

#include "plateforme.h"

#include <cstdint>

#include <sys/mman.h>
#include <unistd.h>

void conseillerGrandesPages(void* debut, std::size_t octets)
{
#if RESOLUTION_LINUX
    // Under the setting "madvise" of transparent huge pages, Debian's, only
    // the blocks so advised have them. The advice takes whole pages.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto bas = (reinterpret_cast<std::uintptr_t>(debut) + page - 1) / page * page;
    const auto haut = (reinterpret_cast<std::uintptr_t>(debut) + octets) / page * page;
    if (haut > bas)
        ::madvise(reinterpret_cast<void*>(bas), haut - bas, MADV_HUGEPAGE); // advice: a refusal changes nothing
#else
    static_cast<void>(debut);
    static_cast<void>(octets);
#endif
}

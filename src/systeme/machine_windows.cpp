// The machine on Windows.

#include "machine.h"

#include <algorithm>
#include <thread>

std::uint64_t memoirePhysique() noexcept
{
    // Windows commits what it grants: a request it cannot back fails as it
    // is made, and that failure is the check.
    return 0;
}

unsigned processeursUtilisables() noexcept
{
    return std::max(1u, std::thread::hardware_concurrency());
}

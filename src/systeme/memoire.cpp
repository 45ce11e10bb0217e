// The memory check, the same on every platform: memoirePhysique is the
// platform's (machine.h).

#include "memoire.h"

#include "machine.h"

#include <cmath>
#include <cstddef>
#include <limits>

bool memoireAccessible(std::initializer_list<double> blocs) noexcept
{
    double total = 0;
    for (const double octets : blocs) {
        if (!(octets >= 0 && octets <= static_cast<double>(std::numeric_limits<std::ptrdiff_t>::max())))
            return false;
        total += octets;
    }
    const double memoire = static_cast<double>(memoirePhysique()); // 0: no bound known
    if (memoire > 0 && total > memoire)
        return false;
    for (const double octets : blocs) {
        void* essai = ::operator new(static_cast<std::size_t>(octets), std::nothrow);
        if (essai == nullptr)
            return false;
        ::operator delete(essai);
    }
    return true;
}

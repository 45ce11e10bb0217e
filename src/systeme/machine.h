// The machine the program runs on: its memory, the processors this process
// may use. One implementation a platform: machine_posix.cpp,
// machine_windows.cpp.
#pragma once

#include <cstdint>

// The bytes of memory of the machine, which a single request is not to
// exceed: a POSIX system may grant more than it has (overcommit) and then
// end the process as the pages are touched, so that a request beyond it is
// refused before it is made. 0 where no such bound is known: where the
// system does not tell, and on Windows, which grants only what it can back
// (a request too large fails there as it is made).
std::uint64_t memoirePhysique() noexcept;

// The processors this process may run on (Linux: its affinity, as taskset
// sets it; elsewhere those of the machine), at least 1.
unsigned processeursUtilisables() noexcept;

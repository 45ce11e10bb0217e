// The floating-point unit as the program sets it, around a computation done
// for a caller who may have set it otherwise.
//
// The program computes with the x87 unit in 64-bit precision, rounding to
// nearest, every exception masked (initialiserUniteFlottante), and with the
// rest of the floating-point environment (SSE rounding and flush modes, the
// exception flags) as a process starts. A caller of the module may have
// changed any of it: a library that set 53-bit precision, a fesetround.
// UniteFlottanteProgramme puts the program's state in place in the thread
// that makes it, and gives the thread its previous state back when it is
// destroyed, on every path out of the scope (exceptions included).
#pragma once

#include <cfenv>

class UniteFlottanteProgramme {
public:
    UniteFlottanteProgramme();
    ~UniteFlottanteProgramme();
    UniteFlottanteProgramme(const UniteFlottanteProgramme&) = delete;
    UniteFlottanteProgramme& operator=(const UniteFlottanteProgramme&) = delete;

private:
    std::fenv_t appelant_;
#if defined(__i386__) || defined(__x86_64__)
    // The x87 control word apart: the C library's environment functions
    // need not carry its precision bits.
    unsigned short motAppelant_;
#endif
};

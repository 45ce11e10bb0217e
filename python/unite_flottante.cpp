#include "unite_flottante.h"

#include "precision.h"

UniteFlottanteProgramme::UniteFlottanteProgramme()
{
    std::fegetenv(&appelant_);
#if defined(__i386__) || defined(__x86_64__)
    __asm__ volatile("fnstcw %0" : "=m"(motAppelant_));
#endif
    // The environment a process starts with (SSE: rounding to nearest, no
    // flush to zero, every exception masked, no flag raised), then the x87
    // unit as the program's main sets it.
    std::fesetenv(FE_DFL_ENV);
    initialiserUniteFlottante();
}

UniteFlottanteProgramme::~UniteFlottanteProgramme()
{
    std::fesetenv(&appelant_);
#if defined(__i386__) || defined(__x86_64__)
    __asm__ volatile("fldcw %0" : : "m"(motAppelant_));
#endif
}

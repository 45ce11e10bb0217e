#include "precision.h"

void initialiserUniteFlottante()
{
#if defined(__i386__) || defined(__x86_64__)
    // Control word 0x037F: precision control 11 (64-bit significand),
    // rounding control 00 (to nearest), all six exception masks set.
    unsigned short mot = 0x037F;
    __asm__ volatile("fldcw %0" : : "m"(mot));
#endif
}

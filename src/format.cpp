#include "format.h"

#include <charconv>

char* formaterReel(char* p, double v)
{
    // std::to_chars spells NaN by its sign bit only; printf on glibc does the
    // same ("nan", "-nan"), so both agree on every value.
    auto [fin, ec] = std::to_chars(p, p + tailleMaxReel, v, std::chars_format::general, 6);
    (void)ec; // cannot fail: tailleMaxReel covers the longest text
    return fin;
}

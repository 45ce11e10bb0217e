// A value's bits read as another type of the same size: std::bit_cast, or
// the compiler's own builtin where the standard library has no bit_cast yet
// (the one of the WebAssembly build).
#pragma once

#include <type_traits>
#include <version>
#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

template <class Vers, class De>
constexpr Vers copieBits(const De& valeur) noexcept
{
    static_assert(sizeof(Vers) == sizeof(De) && std::is_trivially_copyable_v<Vers> &&
                  std::is_trivially_copyable_v<De>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<Vers>(valeur);
#else
    return __builtin_bit_cast(Vers, valeur);
#endif
}

// Memory asked for before any work: the one check of every program of the
// project (the programs, resolution-convergence, the Python module, the
// reader of the tables), fed by the sizes the numerics and the reader
// give for what they hold.
//
// A POSIX system may grant a request beyond its memory and then end the
// process as the pages are touched (see memoirePhysique), and a memory
// checker's allocator ends it where a throwing new fails: so a request is
// checked against the machine's memory first, then each of its blocks is
// asked for by an allocation that does not throw, and given back at once.
#pragma once

#include <initializer_list>
#include <new>
#include <optional>
#include <stdexcept>

// Whether blocks of these sizes, in bytes, can be had together: their sum
// within the machine's memory (where it is known), and each granted alone.
// A size that is not a finite non-negative number cannot be had.
bool memoireAccessible(std::initializer_list<double> blocs) noexcept;

// allouer()'s result, once memoireAccessible(blocs) says that its blocks can
// be had; nothing when they cannot, or when allouer throws std::bad_alloc
// or std::length_error all the same. The caller words the failure.
template <typename Allouer>
auto allouerSiAccessible(std::initializer_list<double> blocs, const Allouer& allouer)
    -> std::optional<decltype(allouer())>
{
    try {
        if (memoireAccessible(blocs))
            return allouer();
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    return std::nullopt;
}

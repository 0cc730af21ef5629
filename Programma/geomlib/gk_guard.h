#pragma once
// The library's entries promise null, false or a count when memory cannot
// be had, and no exception crosses their boundary; the standard containers
// some of them work with throw instead. An entry runs its work through this
// guard, which turns the throw back into the promised result.

#include <new>

template <typename Result, typename Work>
Result gk_guarded(Result on_no_memory, Work&& work) noexcept
{
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return on_no_memory;
    }
}

/*
 * Rounds the range inward to whole pages and asks the kernel to populate them for writing; a range
 * holding no whole page is left alone.
 */
#include "platform/Prefault.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

void PrefaultPages(void* data, size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    static const auto kPage = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<uintptr_t>(data);
    const uintptr_t from = (begin + kPage - 1) & ~(kPage - 1);
    const uintptr_t to = (begin + bytes) & ~(kPage - 1);
    if (data && to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

/*
 * Lets libtiff work on a byte vector as if it were a file. The struct is passed as the client
 * handle, and its callbacks share one position that reading, writing and seeking move. With a sink
 * set, reads and sizes refer to the sink; otherwise to the source, so one of the two must be set
 * before use.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <tiffio.h>
#include <vector>

// libtiff's client procedures over bytes held in memory: read from the
// source, or read and written in the sink, which grows as libtiff writes.
struct CTiffMemoryFile
{
    // Both vectors are borrowed and must outlive the TIFF handle.
    const std::vector<uint8_t>* source = nullptr;
    std::vector<uint8_t>* sink = nullptr;
    toff_t position = 0;

    const std::vector<uint8_t>& Bytes() const { return sink ? *sink : *source; }

    static tmsize_t Read(thandle_t handle, void* buffer, tmsize_t count)
    {
        auto& self = *static_cast<CTiffMemoryFile*>(handle);
        const size_t size = self.Bytes().size();
        if (count <= 0 || self.position >= size)
            return 0;
        // A read near the end is shortened: at position 90 of 100 bytes, a request for 20 returns
        // 10.
        const size_t n = std::min(static_cast<size_t>(count), size - static_cast<size_t>(self.position));
        std::memcpy(buffer, self.Bytes().data() + self.position, n);
        self.position += n;
        return static_cast<tmsize_t>(n);
    }
    static tmsize_t Write(thandle_t handle, void* buffer, tmsize_t count)
    {
        auto& self = *static_cast<CTiffMemoryFile*>(handle);
        if (!self.sink || count < 0)
            return 0;
        const size_t end = static_cast<size_t>(self.position) + static_cast<size_t>(count);
        // Grows only when needed, so rewriting earlier bytes keeps what follows. Writing 4 bytes
        // at position 12 of a 10-byte sink makes it 16 long, with bytes 10 and 11 zero.
        if (end > self.sink->size())
            self.sink->resize(end);
        std::memcpy(self.sink->data() + self.position, buffer, static_cast<size_t>(count));
        self.position = end;
        return count;
    }
    static toff_t Seek(thandle_t handle, toff_t offset, int whence)
    {
        auto& self = *static_cast<CTiffMemoryFile*>(handle);
        const toff_t base = whence == SEEK_CUR ? self.position : whence == SEEK_END ? self.Bytes().size() : 0;
        self.position = base + offset;
        return self.position;
    }
    static int Close(thandle_t) { return 0; }
    static toff_t Size(thandle_t handle) { return static_cast<CTiffMemoryFile*>(handle)->Bytes().size(); }
    // Zero reports that no mapping is available, so libtiff uses Read and Seek instead.
    static int Map(thandle_t, void**, toff_t*) { return 0; }
    static void Unmap(thandle_t, void*, toff_t) {}
};

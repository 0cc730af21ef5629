#include "drawing/formats/DxfByteArea.h"

#include "platform/Prefault.h"

#include <algorithm>
#include <array>
#include <limits>
#include <new>

namespace {

constexpr uint32_t kLargestChunk = 4u << 20;
constexpr uint64_t kOffsetLimit = std::numeric_limits<uint32_t>::max();
constexpr int kMostKeptChunks = 8;

// Plain data, so that it outlives the releaser below: a chunk let go by a
// static object's destructor after the thread's shelf was released is
// simply freed.
struct Shelf {
    std::array<uint8_t*, kMostKeptChunks> chunks;
    int count;
    bool released;
};

thread_local Shelf t_shelf{};

struct ShelfReleaser {
    ~ShelfReleaser()
    {
        while (t_shelf.count > 0)
            delete[] t_shelf.chunks[--t_shelf.count];
        t_shelf.released = true;
    }
    // A thread-local object is made, and its destructor run at the
    // thread's end, only once the thread uses it: this is that use.
    void arm() {}
};

thread_local ShelfReleaser t_releaser;

// A chunk is filled record by record right after it is taken: its fresh
// pages are faulted in at once.
std::unique_ptr<uint8_t[]> TakeChunk(uint32_t size)
{
    if (size == kLargestChunk && t_shelf.count > 0)
        return std::unique_ptr<uint8_t[]>(t_shelf.chunks[--t_shelf.count]);
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
    PrefaultPages(bytes.get(), size);
    return bytes;
}

void KeepChunk(std::unique_ptr<uint8_t[]> bytes, uint32_t size)
{
    if (size != kLargestChunk || t_shelf.released || t_shelf.count == kMostKeptChunks)
        return;
    t_releaser.arm();
    t_shelf.chunks[t_shelf.count++] = bytes.release();
}

}  // namespace

DxfByteArea::~DxfByteArea()
{
    while (!m_chunks.empty())
        DropLastChunk();
}

void DxfByteArea::DropLastChunk()
{
    KeepChunk(std::move(m_chunks.back().bytes), m_chunks.back().size);
    m_chunks.pop_back();
}

bool DxfByteArea::AddChunk(uint32_t least)
{
    const uint32_t base = m_chunks.empty() ? 0 : m_chunks.back().base + m_chunks.back().size;
    const uint32_t grown = m_chunks.empty() ? m_firstChunk : std::min(m_chunks.back().size * 2, kLargestChunk);
    const uint32_t size = std::max(grown, least);
    if (uint64_t{base} + size > kOffsetLimit)
        return false;
    try {
        m_chunks.push_back({TakeChunk(size), base, size, 0});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

uint8_t* DxfByteArea::Append(uint32_t length, uint32_t& offset)
{
    if (m_chunks.empty() || m_chunks.back().size - m_chunks.back().used < length) {
        if (!AddChunk(length))
            return nullptr;
    }
    Chunk& chunk = m_chunks.back();
    offset = chunk.base + chunk.used;
    uint8_t* room = chunk.bytes.get() + chunk.used;
    chunk.used += length;
    return room;
}

size_t DxfByteArea::FindChunk(uint32_t offset) const
{
    const auto after = std::upper_bound(m_chunks.begin(), m_chunks.end(), offset,
                                        [](uint32_t value, const Chunk& chunk) { return value < chunk.base; });
    m_lastChunk = static_cast<size_t>(after - m_chunks.begin()) - 1;
    return m_lastChunk;
}

uint32_t DxfByteArea::Capacity() const
{
    return m_chunks.empty() ? m_firstChunk : m_chunks.back().base + m_chunks.back().size;
}

void DxfByteArea::Truncate(uint32_t end)
{
    while (!m_chunks.empty() && m_chunks.back().base >= end && (end > 0 || m_chunks.size() > 1))
        DropLastChunk();
    if (!m_chunks.empty())
        m_chunks.back().used = std::min(m_chunks.back().used, end - m_chunks.back().base);
}

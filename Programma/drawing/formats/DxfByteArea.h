#pragma once
// The byte area of an entity list: records back to back in chunks that never
// move, so the area grows without copying what it holds. The first chunk
// has the size given, each next one twice the one before, up to 4 MB. A
// record lies inside one chunk; offsets count every byte of the chunks
// before, so a record that does not fit the rest of a chunk starts the next
// one, and the walk steps over the rest (Next).
//
// Chunks of the largest size that an area lets go are kept on its thread
// (up to 32 MB) for the next areas, which then write to pages the process
// already has instead of taking fresh ones from the system page by page.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class DxfByteArea {
public:
    explicit DxfByteArea(uint32_t firstChunk) : m_firstChunk(firstChunk) {}
    ~DxfByteArea();
    DxfByteArea(DxfByteArea&&) = default;
    DxfByteArea& operator=(DxfByteArea&&) = delete;

    // Room for length bytes after the last ones in use: where it lies, with
    // its offset. Null when memory cannot be had or the offsets would pass
    // 4 GB.
    uint8_t* Append(uint32_t length, uint32_t& offset);
    // Inline, as a walk asks for every record: the chunk of the last lookup
    // mostly holds the next one too.
    uint8_t* At(uint32_t offset) { return const_cast<uint8_t*>(std::as_const(*this).At(offset)); }
    const uint8_t* At(uint32_t offset) const
    {
        const Chunk& chunk = m_chunks[ChunkOf(offset)];
        return chunk.bytes.get() + (offset - chunk.base);
    }
    // Where the record after one that ends at end begins.
    uint32_t Next(uint32_t end) const
    {
        if (end == 0 || m_chunks.empty())
            return end;
        const size_t index = ChunkOf(end - 1);
        const Chunk& chunk = m_chunks[index];
        if (end == chunk.base + chunk.used && index + 1 < m_chunks.size())
            return m_chunks[index + 1].base;
        return end;
    }
    // One past the last byte in use.
    uint32_t End() const { return m_chunks.empty() ? 0 : m_chunks.back().base + m_chunks.back().used; }
    uint32_t Capacity() const;
    // Forgets everything from end on.
    void Truncate(uint32_t end);

private:
    struct Chunk {
        std::unique_ptr<uint8_t[]> bytes;
        uint32_t base;
        uint32_t size;
        uint32_t used;
    };
    size_t ChunkOf(uint32_t offset) const
    {
        // Walks and appends stay in one chunk for long runs.
        if (m_lastChunk < m_chunks.size()) {
            const Chunk& last = m_chunks[m_lastChunk];
            if (offset >= last.base && offset - last.base < last.size)
                return m_lastChunk;
        }
        return FindChunk(offset);
    }
    size_t FindChunk(uint32_t offset) const;
    bool AddChunk(uint32_t least);
    void DropLastChunk();

    uint32_t m_firstChunk;
    std::vector<Chunk> m_chunks;
    mutable size_t m_lastChunk = 0;  // the chunk the last lookup found
};

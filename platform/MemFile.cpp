#include "platform/MemFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <stdexcept>
#include <sys/mman.h>

namespace {

constexpr size_t kHugePageBytes = size_t{2} << 20;

// Each fresh small page costs a fault on first touch, which dominates
// writing a large stream; the storage of a large file asks for huge pages
// (a hint: the system may ignore it).
void AdviseHugePages(std::vector<uint8_t>& data)
{
    if (data.capacity() < kHugePageBytes)
        return;
    const auto begin = reinterpret_cast<uintptr_t>(data.data());
    const uintptr_t from = (begin + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const uintptr_t to = (begin + data.capacity()) & ~(kHugePageBytes - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

// Moves the bytes into storage of `capacity` bytes.
void Reallocate(std::vector<uint8_t>& data, size_t capacity)
{
    std::vector<uint8_t> grown;
    grown.reserve(capacity);
    AdviseHugePages(grown);
    grown.assign(data.begin(), data.end());
    data.swap(grown);
}

// Below this a growing file takes four times its room, above it twice.
constexpr size_t kQuadruplingBelow = size_t{64} << 20;

// Room for `bytes` at least, growing by a factor so that appends stay
// linear. Small files grow by four: each move copies the bytes and writes
// them to fresh pages, which fault on first touch, while room not yet
// written costs no page.
void Grow(std::vector<uint8_t>& data, uint64_t bytes)
{
    if (bytes <= data.capacity())
        return;
    if (bytes > data.max_size())
        throw std::length_error("memory file too long");
    const size_t factor = data.capacity() < kQuadruplingBelow ? 4 : 2;
    Reallocate(data, std::max<size_t>({static_cast<size_t>(bytes), factor * data.capacity(), 4096}));
}

}  // namespace

CMemFile::CMemFile(const void* data, size_t size)
{
    if (data && size > 0) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_data.assign(bytes, bytes + size);
    }
}

bool CMemFile::Open(const char* path, unsigned, CFileException* err)
{
    // A memory file has no path to open.
    if (err)
        *err = CFileException(CFileException::genericException, 0, path);
    return false;
}

unsigned CMemFile::Read(void* buf, unsigned count)
{
    if (m_pos >= m_data.size() || count == 0)
        return 0;
    const auto n = static_cast<unsigned>(std::min<uint64_t>(count, m_data.size() - m_pos));
    std::memcpy(buf, m_data.data() + m_pos, n);
    m_pos += n;
    return n;
}

void CMemFile::Write(const void* buf, unsigned count)
{
    if (count == 0)
        return;
    const auto* bytes = static_cast<const uint8_t*>(buf);
    const uint64_t endPos = m_pos + count;
    if (endPos <= m_data.size()) {
        std::memcpy(m_data.data() + m_pos, bytes, count);
        m_pos = endPos;
        return;
    }
    try {
        Grow(m_data, endPos);
        if (m_pos > m_data.size()) {
            m_data.resize(endPos);
            std::memcpy(m_data.data() + m_pos, bytes, count);
        } else {
            // Appending fills no byte twice; the part that overwrites is
            // copied once the room was had.
            const size_t overwrite = m_data.size() - m_pos;
            m_data.insert(m_data.end(), bytes + overwrite, bytes + count);
            if (overwrite > 0)
                std::memcpy(m_data.data() + m_pos, bytes, overwrite);
        }
    } catch (const std::bad_alloc&) {
        throw CFileException(CFileException::diskFull);
    } catch (const std::length_error&) {
        throw CFileException(CFileException::diskFull);
    }
    m_pos = endPos;
}

uint64_t CMemFile::Seek(int64_t off, int from)
{
    int64_t base;
    switch (from) {
    case begin:
        base = 0;
        break;
    case current:
        base = static_cast<int64_t>(m_pos);
        break;
    case end:
        base = static_cast<int64_t>(m_data.size());
        break;
    default:
        throw CFileException(CFileException::badSeek);
    }
    if ((off < 0 && base + off < 0) || (off > 0 && base > INT64_MAX - off))
        throw CFileException(CFileException::badSeek);
    m_pos = static_cast<uint64_t>(base + off);
    return m_pos;
}

void CMemFile::SetLength(uint64_t length)
{
    try {
        m_data.resize(length);
    } catch (const std::bad_alloc&) {
        throw CFileException(CFileException::diskFull);
    } catch (const std::length_error&) {
        throw CFileException(CFileException::diskFull);
    }
    m_pos = std::min(m_pos, length);
}

void CMemFile::Reserve(size_t bytes)
{
    try {
        if (bytes > m_data.capacity())
            Reallocate(m_data, bytes);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

void CMemFile::Close()
{
    m_data.clear();
    m_data.shrink_to_fit();
    m_pos = 0;
}

std::vector<uint8_t> CMemFile::Detach()
{
    std::vector<uint8_t> out = std::move(m_data);
    m_data.clear();
    m_pos = 0;
    return out;
}

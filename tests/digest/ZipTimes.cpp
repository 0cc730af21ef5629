/*
 * Zeroes the time fields of a ZIP archive held in memory. The end record, found from the back,
 * gives the number of entries and the start of the central directory; each central header then
 * leads to its local header, and both have their times blanked. Offsets come from the archive
 * itself, so they are checked with Has before anything is read or written there.
 */
#include "ZipTimes.h"

#include <cstdint>
#include <utility>

namespace {

constexpr uint32_t kLocalSignature = 0x04034B50;
constexpr uint32_t kCentralSignature = 0x02014B50;
constexpr uint32_t kEndSignature = 0x06054B50;
constexpr uint16_t kExtendedTimestampTag = 0x5455;
constexpr size_t kLocalHeaderBytes = 30;
constexpr size_t kCentralHeaderBytes = 46;
constexpr size_t kEndRecordBytes = 22;

class Bytes
{
public:
    explicit Bytes(std::string& bytes) : m_bytes(bytes) {}

    bool Has(size_t offset, size_t count) const
    {
        // Subtracting after the first test avoids the overflow that offset + count could have.
        return offset <= m_bytes.size() && count <= m_bytes.size() - offset;
    }
    // Reads little-endian, last byte first: 50 4B 03 04 becomes 0x04034B50. The caller must have
    // checked the range, and width may be at most 4.
    uint32_t At(size_t offset, int width) const
    {
        uint32_t value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = value << 8 | static_cast<uint8_t>(m_bytes[offset + static_cast<size_t>(i)]);
        return value;
    }
    void Zero(size_t offset, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            m_bytes[offset + i] = 0;
    }
    size_t Size() const { return m_bytes.size(); }

private:
    std::string& m_bytes;
};

// The "UT" fields among the extra fields at the offset: everything after
// their flags byte is a time.
bool BlankExtraTimes(Bytes& bytes, size_t offset, size_t length)
{
    if (!bytes.Has(offset, length))
        return false;
    const size_t end = offset + length;
    while (offset + 4 <= end) {
        const uint32_t tag = bytes.At(offset, 2);
        const size_t size = bytes.At(offset + 2, 2);
        if (offset + 4 + size > end)
            return false;
        // Four bytes of tag and size and one of flags are kept: a field of size 5 loses its last 4
        // bytes. A size of 0 or 1 holds no time.
        if (tag == kExtendedTimestampTag && size > 1)
            bytes.Zero(offset + 5, size - 1);
        offset += 4 + size;
    }
    // One to three bytes left over cannot form a field header, so the walk fails.
    return offset == end;
}

bool BlankLocalHeader(Bytes& bytes, size_t offset)
{
    if (!bytes.Has(offset, kLocalHeaderBytes) || bytes.At(offset, 4) != kLocalSignature)
        return false;
    bytes.Zero(offset + 10, 4);
    const size_t nameLength = bytes.At(offset + 26, 2);
    // The local header has its own extra length, which may differ from the central one.
    const size_t extraLength = bytes.At(offset + 28, 2);
    return BlankExtraTimes(bytes, offset + kLocalHeaderBytes + nameLength, extraLength);
}

// The end record, searched back from the end over a comment of up to 64 KiB.
bool FindEndRecord(const Bytes& bytes, size_t& end)
{
    if (bytes.Size() < kEndRecordBytes)
        return false;
    for (size_t back = 0; back <= 0xFFFF && back + kEndRecordBytes <= bytes.Size(); ++back) {
        end = bytes.Size() - kEndRecordBytes - back;
        if (bytes.At(end, 4) == kEndSignature)
            return true;
    }
    return false;
}

} // namespace

bool BlankZipTimes(std::string& archive)
{
    // Work goes on in a copy, so a failure halfway leaves the caller's bytes as they were.
    std::string copy = archive;
    Bytes bytes(copy);
    size_t end = 0;
    if (!FindEndRecord(bytes, end))
        return false;
    const uint32_t entries = bytes.At(end + 10, 2);
    size_t offset = bytes.At(end + 16, 4);
    for (uint32_t i = 0; i < entries; ++i) {
        if (!bytes.Has(offset, kCentralHeaderBytes) || bytes.At(offset, 4) != kCentralSignature)
            return false;
        bytes.Zero(offset + 12, 4);
        const size_t nameLength = bytes.At(offset + 28, 2);
        const size_t extraLength = bytes.At(offset + 30, 2);
        const size_t commentLength = bytes.At(offset + 32, 2);
        const size_t localOffset = bytes.At(offset + 42, 4);
        if (!BlankExtraTimes(bytes, offset + kCentralHeaderBytes + nameLength, extraLength) ||
            !BlankLocalHeader(bytes, localOffset))
            return false;
        // The next central header follows this one's name, extra fields and comment.
        offset += kCentralHeaderBytes + nameLength + extraLength + commentLength;
    }
    archive = std::move(copy);
    return true;
}

/*
 * Presents one archive entry as a seekable, read-only file by keeping a sliding window of expanded
 * bytes over a decompressor that runs forward. Seek just records a position; the cost falls on the
 * next Read, which copies from the window, expands further pieces up to the position, or starts
 * the entry again when the position lies before the window. Once damage is noted it stays noted,
 * and no more is expanded.
 */
#include "drawing/formats/ZipEntryFile.h"

#include "drawing/formats/ZipArchiveReader.h"

#include "platform/FileException.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kPieceBytes = size_t{1} << 16;
// The window is cut back to what a reader seeking back to a record's start
// needs once it has grown to this.
constexpr size_t kWindowBytes = size_t{8} << 20;
constexpr size_t kKeptBehindBytes = size_t{1} << 20;

} // namespace

// Defined here because the header merely forward-declares the reader, and unique_ptr needs the
// complete type to delete it.
CZipEntryFile::~CZipEntryFile() = default;

std::unique_ptr<CZipEntryFile> CZipEntryFile::Open(std::vector<uint8_t> archive, uint64_t maxBytes, const CString& path)
{
    std::unique_ptr<CZipEntryFile> file(new CZipEntryFile());
    // The move comes first: the reader is given the address of the member's bytes, which live as
    // long as this object.
    file->m_archive = std::move(archive);
    file->m_reader = CZipArchiveReader::OpenMemory(file->m_archive.data(), file->m_archive.size());
    if (!file->m_reader || !file->m_reader->OpenFirstEntry(maxBytes, file->m_size))
        return nullptr;
    file->SetFilePath(path);
    return file;
}

bool CZipEntryFile::Restart()
{
    m_reader->CloseEntry();
    m_window.clear();
    m_windowStart = 0;
    uint64_t size = 0;
    // The same entry must announce the same size again; anything else counts as damage, since
    // m_size already bounds reads and seeks.
    if (!m_reader->OpenFirstEntry(m_size, size) || size != m_size) {
        m_damaged = true;
        return false;
    }
    return true;
}

bool CZipEntryFile::ExpandPiece()
{
    if (m_damaged)
        return false;
    if (m_window.size() >= kWindowBytes) {
        // After a seek far ahead the position can lie beyond the window, so the cut is measured
        // from the window's end at most. With 8 MiB held from offset 0 and reading at its end,
        // keepFrom is 7 MiB and 1 MiB stays.
        const uint64_t reading = std::min<uint64_t>(m_position, m_windowStart + m_window.size());
        const uint64_t keepFrom =
            reading > m_windowStart + kKeptBehindBytes ? reading - kKeptBehindBytes : m_windowStart;
        const auto dropped = static_cast<size_t>(keepFrom - m_windowStart);
        m_window.erase(m_window.begin(), m_window.begin() + static_cast<std::ptrdiff_t>(dropped));
        m_windowStart = keepFrom;
    }
    const size_t old = m_window.size();
    m_window.resize(old + kPieceBytes);
    const int64_t got = m_reader->ReadEntry(m_window.data() + old, kPieceBytes);
    // Trims the window to the bytes really delivered. Zero means the entry's end, a negative count
    // damage; both return false, so IsDamaged tells them apart.
    m_window.resize(old + static_cast<size_t>(std::max<int64_t>(got, 0)));
    if (got < 0)
        m_damaged = true;
    return got > 0;
}

unsigned CZipEntryFile::Read(void* buf, unsigned count)
{
    if (m_position >= m_size || count == 0)
        return 0;
    if (m_position < m_windowStart && !Restart())
        return 0;
    const auto wanted = static_cast<unsigned>(std::min<uint64_t>(count, m_size - m_position));
    auto* out = static_cast<uint8_t*>(buf);
    unsigned done = 0;
    while (done < wanted) {
        const uint64_t windowEnd = m_windowStart + m_window.size();
        if (m_position < windowEnd) {
            const auto n = static_cast<unsigned>(std::min<uint64_t>(wanted - done, windowEnd - m_position));
            std::memcpy(out + done, m_window.data() + (m_position - m_windowStart), n);
            done += n;
            m_position += n;
        } else if (!ExpandPiece()) {
            // Bytes copied so far still count, and m_position stands just after them.
            break;
        }
    }
    return done;
}

void CZipEntryFile::Write(const void*, unsigned)
{
    ThrowCause(CFileException::accessDenied);
}

void CZipEntryFile::SetLength(uint64_t)
{
    ThrowCause(CFileException::accessDenied);
}

uint64_t CZipEntryFile::Seek(int64_t off, int from)
{
    int64_t base = 0;
    if (from == current)
        base = static_cast<int64_t>(m_position);
    else if (from == end)
        base = static_cast<int64_t>(m_size);
    else if (from != begin)
        ThrowCause(CFileException::badSeek);
    // Tested before adding, so the sum cannot overflow. Seeking -120 from the end of a 100-byte
    // entry throws; a position past the end is accepted, and Read gives 0 there.
    if ((off < 0 && base + off < 0) || (off > 0 && base > INT64_MAX - off))
        ThrowCause(CFileException::badSeek);
    m_position = static_cast<uint64_t>(base + off);
    return m_position;
}

bool CZipEntryFile::Finish()
{
    // The window is emptied before each piece, so memory use stays at one piece however long the
    // rest is.
    do {
        m_windowStart += m_window.size();
        m_window.clear();
    } while (ExpandPiece());
    return !m_damaged && m_reader->CloseEntry();
}

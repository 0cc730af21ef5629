/*
 * Opens a ZIP archive from a path or from a block of memory and hands out its entries in expanded
 * form. Memory archives go through a small set of file callbacks, so both kinds share the code
 * after opening. Extraction runs through OpenCurrentEntry, repeated ReadEntry calls and
 * CloseEntry, which share the announced size, the bytes read so far and a damage flag. An entry
 * counts as good only once CloseEntry has returned true, so bytes delivered earlier are
 * provisional.
 */
#include "drawing/formats/ZipArchiveReader.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <unzip.h>

namespace {

// Smaller than the largest piece, so one ReadEntry call can fill the whole chunk.
constexpr size_t kReadChunkBytes = 65536;
// What one read of an open entry asks of the library at most.
constexpr size_t kLargestReadPiece = size_t{1} << 20;
constexpr uLong kEncryptedFlag = 1;

} // namespace

// An archive held in memory, read through minizip's file functions.
struct CZipArchiveReader::MemoryStream
{
    const uint8_t* data = nullptr;
    uint64_t size = 0;
    uint64_t position = 0;

    // The stream is the MemoryStream passed as opaque; the name is ignored.
    static voidpf Open(voidpf opaque, const void*, int) { return opaque; }

    static uLong Read(voidpf, voidpf stream, void* buffer, uLong count)
    {
        auto& self = *static_cast<MemoryStream*>(stream);
        // The inner minimum keeps the subtraction from wrapping when the position lies past the
        // end. With size 100, position 90 and count 20 this gives 10; at position 150 it gives 0.
        const uint64_t n = std::min<uint64_t>(count, self.size - std::min(self.position, self.size));
        if (n == 0)
            return 0;
        std::memcpy(buffer, self.data + self.position, n);
        self.position += n;
        return static_cast<uLong>(n);
    }

    // Reports nothing written, as the memory is read-only.
    static uLong Write(voidpf, voidpf, const void*, uLong) { return 0; }

    static ZPOS64_T Tell(voidpf, voidpf stream) { return static_cast<MemoryStream*>(stream)->position; }

    static long Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
    {
        auto& self = *static_cast<MemoryStream*>(stream);
        uint64_t base = 0;
        if (origin == ZLIB_FILEFUNC_SEEK_CUR)
            base = self.position;
        else if (origin == ZLIB_FILEFUNC_SEEK_END)
            base = self.size;
        else if (origin != ZLIB_FILEFUNC_SEEK_SET)
            return -1;
        // As in a file, a position past the end reads nothing.
        if (offset > uint64_t(std::numeric_limits<int64_t>::max()) - base)
            return -1;
        // The test before keeps the sum within the signed 64-bit range, so it cannot wrap round to
        // a small position.
        self.position = base + offset;
        return 0;
    }

    // Nothing to release: the bytes belong to the caller and the stream object to the reader.
    static int Close(voidpf, voidpf) { return 0; }
    static int Error(voidpf, voidpf) { return 0; }
};

// Closing calls back into the memory stream, so it must happen here, before the members are
// destroyed.
CZipArchiveReader::~CZipArchiveReader()
{
    if (m_archive)
        unzClose(m_archive);
}

std::unique_ptr<CZipArchiveReader> CZipArchiveReader::OpenFile(const char* path)
{
    std::unique_ptr<CZipArchiveReader> reader(new CZipArchiveReader());
    reader->m_archive = path ? unzOpen64(path) : nullptr;
    // On failure the reader's destructor closes an archive that did open.
    if (!reader->PositionOnFirstEntry())
        return nullptr;
    return reader;
}

std::unique_ptr<CZipArchiveReader> CZipArchiveReader::OpenMemory(const uint8_t* data, size_t size)
{
    if (!data || size == 0)
        return nullptr;
    std::unique_ptr<CZipArchiveReader> reader(new CZipArchiveReader());
    reader->m_memory = std::make_unique<MemoryStream>();
    reader->m_memory->data = data;
    reader->m_memory->size = size;
    zlib_filefunc64_def functions{};
    functions.zopen64_file = &MemoryStream::Open;
    functions.zread_file = &MemoryStream::Read;
    functions.zwrite_file = &MemoryStream::Write;
    functions.ztell64_file = &MemoryStream::Tell;
    functions.zseek64_file = &MemoryStream::Seek;
    functions.zclose_file = &MemoryStream::Close;
    functions.zerror_file = &MemoryStream::Error;
    // The stream lives on the heap, so this pointer stays valid when the reader's unique_ptr is
    // handed on.
    functions.opaque = reader->m_memory.get();
    reader->m_archive = unzOpen2_64("", &functions);
    if (!reader->PositionOnFirstEntry())
        return nullptr;
    return reader;
}

bool CZipArchiveReader::PositionOnFirstEntry()
{
    return m_archive && unzGoToFirstFile(m_archive) == UNZ_OK;
}

// Going back to the first entry makes the call independent of where an earlier walk stopped.
bool CZipArchiveReader::ExtractFirstEntry(const Sink& sink, uint64_t maxBytes)
{
    unz_file_info64 info{};
    if (unzGoToFirstFile(m_archive) != UNZ_OK ||
        unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    return ExtractCurrentEntry(info, sink, maxBytes);
}

bool CZipArchiveReader::ExtractEntries(const EntrySinks& sinkFor, uint64_t maxBytesEach)
{
    // Names of up to 1023 bytes fit with their terminating zero; a longer one ends the walk with
    // false instead of being passed on cut short.
    constexpr size_t kNameRoom = 1024;
    int step = unzGoToFirstFile(m_archive);
    for (; step == UNZ_OK; step = unzGoToNextFile(m_archive)) {
        unz_file_info64 info{};
        char name[kNameRoom] = {};
        if (unzGetCurrentFileInfo64(m_archive, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK ||
            info.size_filename >= sizeof name)
            return false;
        // The size passed is the announced one, not yet checked against the data.
        const Sink sink = sinkFor(name, info.uncompressed_size);
        if (sink && !ExtractCurrentEntry(info, sink, maxBytesEach))
            return false;
    }
    // A walk stopped by a damaged directory entry did not reach the end.
    return step == UNZ_END_OF_LIST_OF_FILE;
}

// The entry is opened as the last condition, so a refusal leaves nothing open that would need
// CloseEntry.
bool CZipArchiveReader::OpenCurrentEntry(const unz_file_info64_s& info, uint64_t maxBytes)
{
    if ((info.flag & kEncryptedFlag) || (info.compression_method != 0 && info.compression_method != Z_DEFLATED) ||
        info.uncompressed_size > maxBytes || unzOpenCurrentFile(m_archive) != UNZ_OK)
        return false;
    m_entrySize = info.uncompressed_size;
    m_entryRead = 0;
    m_entryDamaged = false;
    return true;
}

int64_t CZipArchiveReader::ReadEntry(uint8_t* out, size_t count)
{
    // A larger request is cut, so callers must loop until 0: asking for 3 MiB gives at most 1 MiB
    // per call.
    const auto asked = static_cast<unsigned>(std::min(count, kLargestReadPiece));
    const int n = asked == 0 ? 0 : unzReadCurrentFile(m_archive, out, asked);
    // If an entry announces 100 bytes and 90 were read, a further 20 would make 110, and the read
    // fails. The flag stays set, so CloseEntry fails too.
    if (n < 0 || m_entryRead + static_cast<uint64_t>(n) > m_entrySize) {
        m_entryDamaged = true;
        return -1;
    }
    m_entryRead += static_cast<uint64_t>(n);
    return n;
}

bool CZipArchiveReader::CloseEntry()
{
    // The CRC is checked only when the whole entry was read.
    const int closed = unzCloseCurrentFile(m_archive);
    // Closing comes before these tests, so the entry is released even when it is damaged or was
    // read in part.
    return !m_entryDamaged && closed == UNZ_OK && m_entryRead == m_entrySize;
}

bool CZipArchiveReader::GetFirstEntrySize(uint64_t& size)
{
    unz_file_info64 info{};
    if (unzGoToFirstFile(m_archive) != UNZ_OK ||
        unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return false;
    size = info.uncompressed_size;
    return true;
}

// After success the caller goes on with ReadEntry and must finish with CloseEntry; size is set
// only on success.
bool CZipArchiveReader::OpenFirstEntry(uint64_t maxBytes, uint64_t& size)
{
    unz_file_info64 info{};
    if (unzGoToFirstFile(m_archive) != UNZ_OK ||
        unzGetCurrentFileInfo64(m_archive, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        !OpenCurrentEntry(info, maxBytes))
        return false;
    size = m_entrySize;
    return true;
}

bool CZipArchiveReader::ExtractCurrentEntry(const unz_file_info64_s& info, const Sink& sink, uint64_t maxBytes)
{
    if (!OpenCurrentEntry(info, maxBytes))
        return false;
    std::vector<uint8_t> buffer(kReadChunkBytes);
    bool ok = true;
    for (;;) {
        const int64_t n = ReadEntry(buffer.data(), buffer.size());
        if (n <= 0) {
            // Zero is the regular end and a negative count is damage.
            ok = n == 0;
            break;
        }
        if (!sink(buffer.data(), static_cast<size_t>(n))) {
            ok = false;
            break;
        }
    }
    // CloseEntry stands first so that it also runs after a refused piece.
    return CloseEntry() && ok;
}

// After a failure the vector still holds the bytes that arrived before it.
bool CZipArchiveReader::ExtractFirstEntry(std::vector<uint8_t>& out, uint64_t maxBytes)
{
    out.clear();
    return ExtractFirstEntry(
        [&out](const uint8_t* data, size_t count) {
            out.insert(out.end(), data, data + count);
            return true;
        },
        maxBytes);
}

/*
 * Builds a ZIP archive in a fixed memory block or in a file that replaces its target on Close. An
 * entry goes from a Source through Store or Deflate to Append, after a provisional local header
 * that is overwritten once CRC and sizes are known. A failed entry is rewound and the archive can
 * go on without it, but a write error or a cancellation blocks all further entries. Finalise puts
 * the central directory behind the entries, and nothing can be added after that. The calling order
 * is create, add, then GetMemory or Close.
 */
#include "drawing/formats/ZipArchiveWriter.h"

#include "drawing/entities/TLXCurves.h"
#include "drawing/formats/FileTexts.h"

#include "platform/File.h"
#include "platform/FileException.h"
#include "platform/Reporter.h"
#include "platform/SafeFileWriter.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <zlib.h>

namespace {

// Size of the output buffer, which Store also uses to read its source.
constexpr size_t kIoBufferBytes = 16384;
constexpr size_t kInputChunkBytes = 65536;
constexpr int kDeflateLevel = 8;
// Smaller jobs show no progress; the limit is in source bytes.
constexpr uint64_t kProgressAbove = 200000;
constexpr uint64_t kProgressSteps = 30;
// Sizes and offsets of this archive format are 32-bit.
constexpr uint64_t kMaxZipBytes = 0xFFFFFFFFull;
// Holds for entries from memory; a file source replaces it by the file's own attributes.
constexpr uint32_t kBufferAttributes = 0x80000000u;

// Clamps to what an unsigned 32-bit field holds: times before 1970 become 0, later ones stop at
// the maximum.
uint32_t UnixSeconds(time_t t)
{
    return t < 0 ? 0u : static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(t), 0xFFFFFFFFull));
}

// deflateEnd frees what zlib allocated inside the stream, so it must run before the structure
// itself is deleted.
void FreeDeflater(z_stream_s* stream)
{
    if (stream) {
        deflateEnd(stream);
        delete stream;
    }
}

// A null name becomes empty, which AddEntry refuses. Backslashes turn into the slashes that ZIP
// names use: "a\b.dxf" becomes "a/b.dxf".
std::string EntryName(const char* entryName)
{
    std::string name = entryName ? entryName : "";
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

// The DOS attribute byte and a Unix mode in the high half.
uint32_t FileAttributes(const CFileStatus& st)
{
    // A read-only file gives 0x81000001, a writable one 0x81800000.
    const uint32_t mode = 0x8000u | (st.m_readOnly ? 0400u : 0600u);
    return mode << 16 | (st.m_readOnly ? 0x01u : 0x00u);
}

} // namespace

// Where an entry's bytes come from, with the metadata its headers record.
class CZipArchiveWriter::Source
{
public:
    virtual ~Source() = default;
    // The next bytes; 0 at the end. Throws CFileException on a read error.
    virtual size_t Read(uint8_t* buffer, size_t count) = 0;

    // Must be known before the first Read: it goes into the header, and the bytes delivered are
    // compared with it.
    uint64_t size = 0;
    uint32_t dosTime = 0;
    uint32_t modified = 0;
    uint32_t accessed = 0;
    uint32_t created = 0;
    uint32_t externalAttributes = kBufferAttributes;
};

namespace {

// Keeps a pointer to the caller's bytes without copying them, so they must stay in place until
// AddEntry returns.
class BufferSource : public CZipArchiveWriter::Source
{
public:
    BufferSource(const void* data, size_t length) : m_data(static_cast<const uint8_t*>(data))
    {
        const time_t now = time(nullptr);
        size = length;
        dosTime = ZipDosDateTime(now);
        modified = accessed = created = UnixSeconds(now);
    }

    size_t Read(uint8_t* buffer, size_t count) override
    {
        // At the end the difference is 0, which tells the reader to stop.
        const size_t n = std::min<uint64_t>(count, size - m_position);
        std::memcpy(buffer, m_data + m_position, n);
        m_position += n;
        return n;
    }

private:
    const uint8_t* m_data;
    uint64_t m_position = 0;
};

class FileSource : public CZipArchiveWriter::Source
{
public:
    // False when the file cannot be opened or is not a regular file.
    bool Open(const char* path)
    {
        if (!m_file.Open(path, CFile::modeRead))
            return false;
        CFileStatus st;
        if (!CFile::GetStatus(path, st) || !st.m_isRegular)
            return false;
        // The size is fixed at this moment. A file that grows or shrinks while it is being read
        // ends with kZipSizeChanged.
        size = st.m_size;
        dosTime = ZipDosDateTime(static_cast<time_t>(st.m_mtime));
        modified = UnixSeconds(static_cast<time_t>(st.m_mtime));
        accessed = UnixSeconds(static_cast<time_t>(st.m_atime));
        created = UnixSeconds(static_cast<time_t>(st.m_ctime));
        externalAttributes = FileAttributes(st);
        return true;
    }

    size_t Read(uint8_t* buffer, size_t count) override
    {
        return m_file.Read(buffer, static_cast<unsigned>(count));
    }

private:
    CFile m_file;
};

} // namespace

// Shows the progress of one entry's source bytes through the reporter.
class CZipArchiveWriter::ProgressMeter
{
public:
    explicit ProgressMeter(const CZipProgress& progress)
        : m_active(progress.show && progress.total > kProgressAbove), m_total(progress.total),
          m_caption(m_active ? FileText(IDS_FILE_WRITING_IN_PROGRESS) : CString())
    {
    }

    // False when the user asked to stop.
    bool Advance(uint64_t bytes)
    {
        if (!m_active)
            return true;
        m_done += bytes;
        // Reports after more than a thirtieth of the total since the last report. With a total of
        // 3,000,000 the step is 100,000, so pieces of 65,536 bytes lead to a report on every
        // second one.
        if (m_done - m_mark <= m_total / kProgressSteps)
            return true;
        m_mark = m_done;
        // An active meter has a total above the threshold, so the division is never by zero. The
        // cap covers a source larger than the total the caller gave.
        const auto percent = static_cast<int>(std::min<uint64_t>(100, 100 * m_done / m_total));
        return Reporter().Progress(percent, m_caption);
    }

private:
    bool m_active;
    uint64_t m_total;
    uint64_t m_done = 0;
    uint64_t m_mark = 0;
    CString m_caption;
};

// Both buffers are allocated once and serve all entries; the compressor is made when the first
// entry needs it.
CZipArchiveWriter::CZipArchiveWriter()
    : m_inBuffer(kInputChunkBytes), m_outBuffer(kIoBufferBytes), m_deflater(nullptr, FreeDeflater)
{
}

CZipArchiveWriter::~CZipArchiveWriter() = default;

// Null on failure, with the code in error and, if the caller wants it, the file exception in
// cause.
std::unique_ptr<CZipArchiveWriter> CZipArchiveWriter::CreateFile(const char* path, uint32_t& error,
                                                                 CFileException* cause)
{
    std::unique_ptr<CZipArchiveWriter> writer(new CZipArchiveWriter());
    writer->m_file = std::make_unique<CSafeFileWriter>();
    CFileException openError;
    if (!writer->m_file->Open(path, CFile::modeWrite, &openError)) {
        error = kZipCannotOpen;
        if (cause)
            *cause = openError;
        return nullptr;
    }
    error = kZipOk;
    return writer;
}

std::unique_ptr<CZipArchiveWriter> CZipArchiveWriter::CreateInMemory(size_t capacity, uint32_t& error)
{
    if (capacity == 0) {
        error = kZipCapacityExceeded;
        return nullptr;
    }
    std::unique_ptr<CZipArchiveWriter> writer(new CZipArchiveWriter());
    // The nothrow form turns a failed allocation into the code kZipNoMemory instead of an
    // exception.
    writer->m_memory.reset(new (std::nothrow) uint8_t[capacity]);
    if (!writer->m_memory) {
        error = kZipNoMemory;
        return nullptr;
    }
    writer->m_capacity = capacity;
    error = kZipOk;
    return writer;
}

uint32_t CZipArchiveWriter::AddFile(const char* entryName, const char* sourcePath,
                                    const CZipProgress& progress)
{
    FileSource source;
    // A source that cannot be opened leaves the archive untouched, so other entries can still be
    // added.
    if (!source.Open(sourcePath))
        return Result(kZipCannotOpen);
    return AddEntry(entryName, source, progress);
}

uint32_t CZipArchiveWriter::AddBuffer(const char* entryName, const void* data, size_t length,
                                      const CZipProgress& progress)
{
    if (!data || length == 0)
        return Result(kZipBadArgument);
    BufferSource source(data, length);
    return AddEntry(entryName, source, progress);
}

// Everything that can be refused is tested before the first byte is written, so those refusals
// need no rewinding.
uint32_t CZipArchiveWriter::AddEntry(const char* entryName, Source& source, const CZipProgress& progress)
{
    if (m_writeError != kZipOk)
        return Result(kZipEarlierWriteFailed);
    if (m_finalised)
        return Result(kZipFinalised);
    CZipEntryRecord record;
    record.name = EntryName(entryName);
    // The headers hold the name's length in 16 bits.
    if (record.name.empty() || record.name.size() > 0xFFFF)
        return Result(kZipBadArgument);
    if (source.size >= kMaxZipBytes || m_offset >= kMaxZipBytes)
        return Result(kZipWriteFailed);
    record.method = IsStoredZipEntryName(record.name) ? CZipEntryRecord::kMethodStored
                                                      : CZipEntryRecord::kMethodDeflated;
    record.dosTime = source.dosTime;
    record.size = static_cast<uint32_t>(source.size);
    // A stored entry is as large as its source; for a deflated one 0 stands in until Deflate has
    // counted the output.
    record.compressedSize = record.method == CZipEntryRecord::kMethodStored ? record.size : 0;
    record.externalAttributes = source.externalAttributes;
    record.modified = source.modified;
    record.accessed = source.accessed;
    record.created = source.created;
    record.localHeaderOffset = static_cast<uint32_t>(m_offset);

    const uint32_t result = WriteEntry(record, source, progress);
    if (result != kZipOk) {
        // Comes before the cancellation is recorded, because Rewind does not move the file once a
        // write error is set.
        Rewind(record.localHeaderOffset);
        // A stopped archive is never completed: its file must not replace the target.
        if (result == kZipCancelled)
            m_writeError = kZipCancelled;
        return Result(result);
    }
    // Reached only by whole entries, so the central directory lists no failed one.
    m_entries.push_back(std::move(record));
    return Result(kZipOk);
}

// Writes the local header twice: first to take up its room ahead of the data, then again with the
// final CRC, sizes and flags.
uint32_t CZipArchiveWriter::WriteEntry(CZipEntryRecord& record, Source& source, const CZipProgress& progress)
{
    const std::vector<uint8_t> header = record.LocalHeader();
    if (const uint32_t code = Append(header.data(), header.size()); code != kZipOk)
        return code;
    ProgressMeter meter(progress);
    uint32_t code = kZipOk;
    try {
        code = record.method == CZipEntryRecord::kMethodStored ? Store(record, source, meter)
                                                               : Deflate(record, source, meter);
    } catch (const CFileException&) {
        // A read error of the source lands here. Append turns its own file errors into codes, so
        // the two stay apart and the archive remains usable.
        code = kZipCannotOpen;
    }
    if (code != kZipOk)
        return code;
    // The sizes are known now: the header says them, no data descriptor follows.
    record.flags &= static_cast<uint16_t>(~CZipEntryRecord::kFlagSizesFollow);
    // The new header must be exactly as long as the first one, or it would run into the entry's
    // data.
    return Overwrite(record.localHeaderOffset, record.LocalHeader());
}

// Copies the source unchanged while computing its CRC.
uint32_t CZipArchiveWriter::Store(CZipEntryRecord& record, Source& source, ProgressMeter& meter)
{
    uint64_t count = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    for (;;) {
        const size_t n = source.Read(m_outBuffer.data(), m_outBuffer.size());
        if (n == 0)
            break;
        count += n;
        // Tested before Append, so bytes beyond the announced size are not written. A source that
        // falls short is caught after the loop.
        if (count > record.size)
            return kZipSizeChanged;
        crc = crc32(crc, m_outBuffer.data(), static_cast<uInt>(n));
        if (const uint32_t code = Append(m_outBuffer.data(), n); code != kZipOk)
            return code;
        if (!meter.Advance(n))
            return kZipCancelled;
    }
    if (count != record.size)
        return kZipSizeChanged;
    record.crc = static_cast<uint32_t>(crc);
    record.flags = 0;
    return kZipOk;
}

uint32_t CZipArchiveWriter::Deflate(CZipEntryRecord& record, Source& source, ProgressMeter& meter)
{
    // The first deflated entry sets the compressor up; later ones reset it, which keeps its memory
    // and clears the state of the entry before.
    if (!m_deflater) {
        auto* stream = new z_stream_s{};
        // Negative window bits ask for raw deflate data without the zlib header and trailer, as
        // ZIP entries require.
        if (deflateInit2(stream, kDeflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
            // A plain delete, since the stream was never initialised and the deleter would call
            // deflateEnd on it.
            delete stream;
            return kZipCompressorFault;
        }
        m_deflater.reset(stream);
    } else if (deflateReset(m_deflater.get()) != Z_OK) {
        return kZipCompressorFault;
    }
    z_stream_s& z = *m_deflater;
    uint64_t count = 0;
    uint64_t compressed = 0;
    uLong crc = crc32(0L, Z_NULL, 0);
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        const size_t n = source.Read(m_inBuffer.data(), m_inBuffer.size());
        count += n;
        if (count > record.size)
            return kZipSizeChanged;
        crc = crc32(crc, m_inBuffer.data(), static_cast<uInt>(n));
        z.next_in = m_inBuffer.data();
        z.avail_in = static_cast<uInt>(n);
        // An empty read marks the end of the source. The finishing call then flushes what the
        // compressor still holds and leads to Z_STREAM_END, which ends the outer loop.
        const int flush = n == 0 ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer may mean that more is waiting, so the loop repeats until some room
        // is left over.
        do {
            z.next_out = m_outBuffer.data();
            z.avail_out = static_cast<uInt>(m_outBuffer.size());
            status = deflate(&z, flush);
            // Z_BUF_ERROR is no failure here: deflate returns it when an extra round finds nothing
            // more to do.
            if (status == Z_STREAM_ERROR)
                return kZipCompressorFault;
            const size_t produced = m_outBuffer.size() - z.avail_out;
            compressed += produced;
            if (const uint32_t code = Append(m_outBuffer.data(), produced); code != kZipOk)
                return code;
        } while (z.avail_out == 0);
        if (!meter.Advance(n))
            return kZipCancelled;
    }
    if (count != record.size)
        return kZipSizeChanged;
    // The source was below the limit, but data that does not compress can grow past it.
    if (compressed >= kMaxZipBytes)
        return kZipWriteFailed;
    record.crc = static_cast<uint32_t>(crc);
    record.compressedSize = static_cast<uint32_t>(compressed);
    // WriteEntry takes the sizes-follow flag out again before it rewrites the header.
    record.flags = CZipEntryRecord::kFlagSizesFollow | CZipEntryRecord::kFlagMaximumCompression;
    return kZipOk;
}

// Writes the central directory and the end record. A second call does nothing, so Close may follow
// GetMemory.
uint32_t CZipArchiveWriter::Finalise()
{
    if (m_finalised)
        return kZipOk;
    if (m_writeError != kZipOk)
        return kZipEarlierWriteFailed;
    m_finalised = true;
    const uint64_t centralOffset = m_offset;
    for (const CZipEntryRecord& entry : m_entries) {
        const std::vector<uint8_t> header = entry.CentralHeader();
        if (const uint32_t code = Append(header.data(), header.size()); code != kZipOk)
            return code;
    }
    // The end record has 16 bits for the number of entries and 32 bits for size and offset.
    if (m_offset >= kMaxZipBytes || m_entries.size() > 0xFFFF)
        return kZipWriteFailed;
    // If the entries take 1000 bytes and the directory 120, the offset is now 1120, and the record
    // says size 120 at offset 1000.
    const std::vector<uint8_t> end =
        ZipEndRecord(static_cast<uint16_t>(m_entries.size()), static_cast<uint32_t>(m_offset - centralOffset),
                     static_cast<uint32_t>(centralOffset));
    return Append(end.data(), end.size());
}

// Completes the archive, so no entry can be added afterwards. The bytes stay the writer's property
// and are valid as long as it lives.
uint32_t CZipArchiveWriter::GetMemory(const uint8_t*& data, size_t& size)
{
    if (!m_memory)
        return Result(kZipNotInMemory);
    if (const uint32_t code = Finalise(); code != kZipOk)
        return Result(code);
    data = m_memory.get();
    size = static_cast<size_t>(m_offset);
    return Result(kZipOk);
}

uint32_t CZipArchiveWriter::Close()
{
    // A repeated call gives the last recorded result and leaves the file alone.
    if (m_closed)
        return Result(m_lastError);
    m_closed = true;
    uint32_t code = Finalise();
    if (m_file) {
        try {
            if (code == kZipOk) {
                // A rewound entry may have left bytes behind the end. If it reached 5000 and the
                // finished archive ends at 1120, the rest must be cut off, because readers look
                // for the end record at the end of the file.
                m_file->SetLength(m_offset);
                m_file->Commit();
            } else {
                // Also the way of a cancelled archive, as Finalise fails once a write error is
                // set.
                m_file->Abort();
            }
        } catch (const CFileException& e) {
            code = FileFailed(e);
        }
    }
    return Result(code);
}

// The one place where m_offset advances. A failure is kept in m_writeError, which makes later
// AddEntry calls fail.
uint32_t CZipArchiveWriter::Append(const void* data, size_t count)
{
    if (count == 0)
        return kZipOk;
    if (m_memory) {
        // The archive must stay smaller than the capacity: with 100 bytes and an offset of 60, 39
        // more fit and 40 are refused.
        if (m_offset + count >= m_capacity)
            return m_writeError = kZipCapacityExceeded;
        std::memcpy(m_memory.get() + m_offset, data, count);
    } else {
        try {
            m_file->Write(data, static_cast<unsigned>(count));
        } catch (const CFileException& e) {
            return m_writeError = FileFailed(e);
        }
    }
    m_offset += count;
    return kZipOk;
}

// Replaces bytes that Append has already written, so it needs no capacity check and leaves
// m_offset alone.
uint32_t CZipArchiveWriter::Overwrite(uint64_t offset, const std::vector<uint8_t>& bytes)
{
    if (m_memory) {
        std::memcpy(m_memory.get() + offset, bytes.data(), bytes.size());
        return kZipOk;
    }
    try {
        m_file->Seek(static_cast<int64_t>(offset), CFile::begin);
        m_file->Write(bytes.data(), static_cast<unsigned>(bytes.size()));
        // Back to the end, or the next Append would write over the entry's data.
        m_file->Seek(static_cast<int64_t>(m_offset), CFile::begin);
    } catch (const CFileException& e) {
        return m_writeError = FileFailed(e);
    }
    return kZipOk;
}

// For memory, setting the offset is enough, since the next Append copies over the dropped bytes. A
// file must be moved as well.
void CZipArchiveWriter::Rewind(uint64_t offset)
{
    m_offset = offset;
    if (!m_file || m_writeError != kZipOk)
        return;
    try {
        m_file->Seek(static_cast<int64_t>(offset), CFile::begin);
    } catch (const CFileException& e) {
        m_writeError = FileFailed(e);
    }
}

// Keeps the exception's details, because the returned code alone does not tell the cause.
uint32_t CZipArchiveWriter::FileFailed(const CFileException& e)
{
    m_fileError = e;
    return kZipWriteFailed;
}

// Records the code on its way out, so that a repeated Close can return it.
uint32_t CZipArchiveWriter::Result(uint32_t code)
{
    m_lastError = code;
    return code;
}

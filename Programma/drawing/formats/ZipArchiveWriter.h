#pragma once

#include "drawing/formats/ZipEntryRecord.h"

#include "platform/FileException.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CSafeFileWriter;
struct z_stream_s;

// Result codes of the writer; every operation returns one and the writer
// keeps the last.
enum ZipError : uint32_t {
    kZipOk = 0,
    kZipCannotOpen = 0x00000200,       // a file cannot be created or opened
    kZipNoMemory = 0x00000300,         // the memory block cannot be had
    kZipWriteFailed = 0x00000400,      // a header or the data cannot be written or compressed
    kZipBadArgument = 0x00010000,      // empty entry name, no source data, zero length
    kZipNotInMemory = 0x00020000,      // the archive is not held in memory
    kZipCapacityExceeded = 0x00030000, // memory capacity exceeded, or zero capacity
    kZipEarlierWriteFailed = 0x00040000,
    kZipFinalised = 0x00050000,
    kZipSizeChanged = 0x00060000,      // the source gave another number of bytes than announced
    kZipCancelled = 0x00070000,        // the user stopped the progress
    kZipCompressorFault = 0x05000000,
};

// Progress of one entry: shown through the reporter when asked for and the
// total is above 200000 bytes. Passed per entry, so an archive compressed on
// a worker never shows another archive's progress.
struct CZipProgress
{
    bool show = false;
    uint64_t total = 0;
};

// Writes a ZIP archive, entries deflated at level 8 (zlib's raw deflate) or
// stored for already-compressed kinds. A file archive is written beside its
// target and replaces it only when Close succeeds: a failed or cancelled
// archive leaves the old file untouched and no partial file behind. A
// memory archive lives in one block of the capacity given; the archive must
// stay below it.
class CZipArchiveWriter
{
public:
    // The cause, when asked for, tells why the file could not be created.
    static std::unique_ptr<CZipArchiveWriter> CreateFile(const char* path, uint32_t& error,
                                                         CFileException* cause = nullptr);
    static std::unique_ptr<CZipArchiveWriter> CreateInMemory(size_t capacity, uint32_t& error);
    // Destroyed without Close, nothing reaches the target file.
    ~CZipArchiveWriter();
    CZipArchiveWriter(const CZipArchiveWriter&) = delete;
    CZipArchiveWriter& operator=(const CZipArchiveWriter&) = delete;

    // '\' in entry names becomes '/'. A failed entry leaves the archive as
    // it was before it; a failed write fails every later entry with
    // kZipEarlierWriteFailed.
    uint32_t AddFile(const char* entryName, const char* sourcePath, const CZipProgress& progress = {});
    uint32_t AddBuffer(const char* entryName, const void* data, size_t length,
                       const CZipProgress& progress = {});
    // Finalises the archive (no entry can be added after), then gives its
    // bytes, valid until the writer is destroyed.
    uint32_t GetMemory(const uint8_t*& data, size_t& size);
    // Finalises; a file archive then replaces its target, unless anything
    // failed.
    uint32_t Close();
    uint32_t GetLastError() const { return m_lastError; }
    // Why the archive file could not be written, when that was the failure.
    const CFileException& GetFileError() const { return m_fileError; }

    class Source;

private:
    class ProgressMeter;

    CZipArchiveWriter();
    uint32_t AddEntry(const char* entryName, Source& source, const CZipProgress& progress);
    uint32_t WriteEntry(CZipEntryRecord& record, Source& source, const CZipProgress& progress);
    uint32_t Deflate(CZipEntryRecord& record, Source& source, ProgressMeter& meter);
    uint32_t Store(CZipEntryRecord& record, Source& source, ProgressMeter& meter);
    uint32_t Finalise();
    uint32_t Append(const void* data, size_t count);
    uint32_t Overwrite(uint64_t offset, const std::vector<uint8_t>& bytes);
    void Rewind(uint64_t offset);
    uint32_t Result(uint32_t code);
    uint32_t FileFailed(const CFileException& e);

    std::unique_ptr<CSafeFileWriter> m_file;
    std::unique_ptr<uint8_t[]> m_memory;
    size_t m_capacity = 0;
    uint64_t m_offset = 0;
    bool m_finalised = false;
    bool m_closed = false;
    uint32_t m_writeError = kZipOk;
    uint32_t m_lastError = kZipOk;
    CFileException m_fileError;
    std::vector<CZipEntryRecord> m_entries;
    std::vector<uint8_t> m_inBuffer;
    std::vector<uint8_t> m_outBuffer;
    std::unique_ptr<z_stream_s, void (*)(z_stream_s*)> m_deflater;
};

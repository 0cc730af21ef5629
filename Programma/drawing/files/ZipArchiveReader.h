#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct unz_file_info64_s;

// Reads the entries of a ZIP archive through minizip, from a file or
// from memory. Entry names are never used as paths.
class CZipArchiveReader
{
public:
    // Null when the archive cannot be opened or holds no entry.
    static std::unique_ptr<CZipArchiveReader> OpenFile(const char* path);
    // The bytes must outlive the reader.
    static std::unique_ptr<CZipArchiveReader> OpenMemory(const uint8_t* data, size_t size);
    ~CZipArchiveReader();
    CZipArchiveReader(const CZipArchiveReader&) = delete;
    CZipArchiveReader& operator=(const CZipArchiveReader&) = delete;

    // Hands the first entry's bytes to the sink piece by piece. False, after
    // whatever the sink took, when the entry is encrypted or of an unknown
    // method, announces more than maxBytes, delivers another number of bytes
    // than it announces, fails its CRC, or the sink refuses a piece.
    using Sink = std::function<bool(const uint8_t* data, size_t count)>;
    bool ExtractFirstEntry(const Sink& sink, uint64_t maxBytes);
    bool ExtractFirstEntry(std::vector<uint8_t>& out, uint64_t maxBytes);
    // Every entry in turn, to the sink its name and size choose (an empty
    // sink passes the entry over); false at the first entry that fails as
    // above.
    using EntrySinks = std::function<Sink(const std::string& name, uint64_t size)>;
    bool ExtractEntries(const EntrySinks& sinkFor, uint64_t maxBytesEach);

    struct MemoryStream;

private:
    CZipArchiveReader() = default;
    bool PositionOnFirstEntry();
    bool ExtractCurrentEntry(const unz_file_info64_s& info, const Sink& sink, uint64_t maxBytes);

    void* m_archive = nullptr;
    std::unique_ptr<MemoryStream> m_memory;
};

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

    // The size the first entry announces; false without one.
    bool GetFirstEntrySize(uint64_t& size);
    // The first entry expanded piece by piece, as far as its reader wants.
    // Open: false when it is encrypted, of an unknown method or announces
    // more than maxBytes; otherwise the size it announces.
    bool OpenFirstEntry(uint64_t maxBytes, uint64_t& size);
    // Up to count bytes of the open entry, never past the size it announces;
    // 0 at its end, -1 when its data is damaged.
    int64_t ReadEntry(uint8_t* out, size_t count);
    // True when the whole entry was read, gave the size it announces and its
    // CRC holds; the entry is closed either way.
    bool CloseEntry();

    struct MemoryStream;

private:
    CZipArchiveReader() = default;
    bool PositionOnFirstEntry();
    bool ExtractCurrentEntry(const unz_file_info64_s& info, const Sink& sink, uint64_t maxBytes);
    bool OpenCurrentEntry(const unz_file_info64_s& info, uint64_t maxBytes);

    void* m_archive = nullptr;
    std::unique_ptr<MemoryStream> m_memory;
    uint64_t m_entrySize = 0;
    uint64_t m_entryRead = 0;
    bool m_entryDamaged = false;
};

#pragma once

#include "platform/File.h"

#include <cstdint>
#include <memory>
#include <vector>

class CZipArchiveReader;

// The first entry of a ZIP archive held in memory, as a file to read,
// expanded only as far as it is read: a reader's checks refuse a damaged or
// hostile entry before more of it is expanded than they took. Its length is
// the size the entry announces. The last few megabytes read stay at hand
// for seeking back; a seek further back expands the entry again from its
// start.
class CZipEntryFile : public CFile
{
public:
    // Null when the archive holds no first entry this reader can expand, or
    // one announcing more than maxBytes. Messages name the file as path.
    static std::unique_ptr<CZipEntryFile> Open(std::vector<uint8_t> archive, uint64_t maxBytes, const CString& path);
    ~CZipEntryFile() override;

    // Fewer bytes than asked at the end of the entry or where its data is
    // damaged (see IsDamaged).
    unsigned Read(void* buf, unsigned count) override;
    // Reading only: CFileException(accessDenied).
    void Write(const void* buf, unsigned count) override;
    void SetLength(uint64_t length) override;
    uint64_t Seek(int64_t off, int from) override;
    uint64_t GetPosition() const override { return m_position; }
    uint64_t GetLength() const override { return m_size; }
    void Flush() override {}
    void Close() override {}
    void Abort() override {}
    bool IsOpen() const override { return true; }

    bool IsDamaged() const { return m_damaged; }
    // Expands what was not read, keeping none of it: true when the whole
    // entry gives the size it announces and its CRC holds.
    bool Finish();

private:
    CZipEntryFile() = default;
    bool Restart();
    // One more piece of the entry at the end of the window; false at the
    // entry's end or damage.
    bool ExpandPiece();

    std::vector<uint8_t> m_archive;
    std::unique_ptr<CZipArchiveReader> m_reader;
    uint64_t m_size = 0;
    uint64_t m_position = 0;
    // The expanded bytes kept: the entry's bytes from m_windowStart on.
    std::vector<uint8_t> m_window;
    uint64_t m_windowStart = 0;
    bool m_damaged = false;
};

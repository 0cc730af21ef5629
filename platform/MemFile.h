#pragma once

#include "platform/File.h"

#include <cstdint>
#include <vector>

// A growable in-memory file; always open. Writing past the end grows it,
// seeking past the end is allowed and a later write fills the gap with zeros.
class CMemFile : public CFile {
public:
    CMemFile() = default;
    explicit CMemFile(const std::vector<uint8_t>& data) : m_data(data) {}
    explicit CMemFile(std::vector<uint8_t>&& data) : m_data(std::move(data)) {}
    CMemFile(const void* data, size_t size);

    bool Open(const char* path, unsigned flags, CFileException* err = nullptr) override;
    unsigned Read(void* buf, unsigned count) override;
    void Write(const void* buf, unsigned count) override;
    uint64_t Seek(int64_t off, int from) override;
    uint64_t GetPosition() const override { return m_pos; }
    uint64_t GetLength() const override { return m_data.size(); }
    void SetLength(uint64_t length) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }
    bool IsOpen() const override { return true; }

    // Room for that many bytes without growing; a hint, ignored when the
    // memory cannot be had.
    void Reserve(size_t bytes);
    const std::vector<uint8_t>& Data() const { return m_data; }
    // The file these bytes stand for, named by messages about them.
    using CFile::SetFilePath;
    // Hands the bytes over and leaves the file empty.
    std::vector<uint8_t> Detach();

private:
    std::vector<uint8_t> m_data;
    uint64_t m_pos = 0;
};

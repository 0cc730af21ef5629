#pragma once

#include "platform/File.h"

#include <cstddef>
#include <cstdint>

// What a stream is for. A disk image is what a file holds; a memory snapshot
// (undo steps and other private copies in memory) also carries the fields
// that live only in memory, such as erase stamps and bridge owners.
enum class StreamPurpose { DiskImage, MemorySnapshot };

// Little-endian binary reader and writer over any CFile. No alignment, no
// padding; doubles are IEEE-754; bool is one byte (read: nonzero is true).
// A read always gets every byte asked for or throws
// CArchiveException(endOfFile). No stored number is a NaN or an infinity:
// reading one throws CArchiveException(generic), as damage; storing one is
// counted, so that the writer can refuse what it was writing. The archive
// carries its stream's purpose, so that the records written or read through
// it know it without asking the file.
class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    CArchive(CFile& file, Mode mode, StreamPurpose purpose = StreamPurpose::DiskImage)
        : m_file(file), m_mode(mode), m_purpose(purpose)
    {
    }
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    CFile* GetFile() { return &m_file; }
    StreamPurpose GetPurpose() const { return m_purpose; }
    bool HoldsMemoryOnlyFields() const { return m_purpose == StreamPurpose::MemorySnapshot; }

    // Inline: the fields of a stream pass here by the million, mostly
    // copied into or out of the file's buffer.
    void Write(const void* buf, unsigned count)
    {
        if (!IsStoring())
            ThrowGeneric();
        m_file.WriteBuffered(buf, count);
    }
    void Read(void* buf, unsigned count)
    {
        if (!IsLoading())
            ThrowGeneric();
        if (count > 0 && m_file.ReadBuffered(buf, count) != count)
            ThrowEndOfFile();
    }

    // Bytes from the current position to the end of the file.
    uint64_t BytesLeft() const;
    // Reads a 32-bit element count and refuses it (CArchiveException(badIndex))
    // when that many elements of `elementSize` bytes cannot fit in what is left.
    uint32_t ReadCount(uint64_t elementSize);
    void Flush();
    // Floats and doubles stored through this archive that were not finite.
    int NonFiniteStored() const { return m_nonFiniteStored; }

    // The same bytes as that many doubles stored or loaded one by one, in
    // one call on the file (on little-endian machines, straight from and
    // into the values).
    void WriteReals(const double* values, size_t count);
    void ReadReals(double* values, size_t count);

    CArchive& operator<<(uint8_t v);
    CArchive& operator<<(int8_t v);
    CArchive& operator<<(int16_t v);
    CArchive& operator<<(uint16_t v);
    CArchive& operator<<(int32_t v);
    CArchive& operator<<(uint32_t v);
    CArchive& operator<<(int64_t v);
    CArchive& operator<<(uint64_t v);
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(bool v);

    CArchive& operator>>(uint8_t& v);
    CArchive& operator>>(int8_t& v);
    CArchive& operator>>(int16_t& v);
    CArchive& operator>>(uint16_t& v);
    CArchive& operator>>(int32_t& v);
    CArchive& operator>>(uint32_t& v);
    CArchive& operator>>(int64_t& v);
    CArchive& operator>>(uint64_t& v);
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(bool& v);

private:
    [[noreturn]] void ThrowGeneric() const;
    [[noreturn]] void ThrowEndOfFile() const;
    template <typename T> CArchive& Put(T v);
    template <typename T> CArchive& Get(T& v);
    template <typename T> CArchive& PutReal(T v);
    template <typename T> CArchive& GetReal(T& v);

    CFile& m_file;
    Mode m_mode;
    int m_nonFiniteStored = 0;
    StreamPurpose m_purpose;
};

/*
 * Reads and writes strings as a 32-bit little-endian byte count followed by the bytes, with no
 * terminator. Each operation exists for a plain file and for an archive, and both use the same
 * layout. The readers check the count against the bytes left before they reserve memory, and
 * report a bad one through ThrowDamaged.
 */
#include "core/CountedString.h"

#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/FileException.h"

#include <cstdint>
#include <string>

namespace {

int32_t DecodeLength(const uint8_t bytes[4])
{
    // Put together by shifts, so the host's byte order does not matter: 2C 01 00 00 gives 300. A
    // set top bit comes out as a negative length, which the readers refuse.
    const uint32_t u = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                       uint32_t(bytes[3]) << 24;
    return static_cast<int32_t>(u);
}

void EncodeLength(int32_t length, uint8_t bytes[4])
{
    const uint32_t u = static_cast<uint32_t>(length);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(u >> (8 * i));
}

// CString lengths are int, so they always fit the 32-bit count.
int32_t LengthOf(const CString& text)
{
    return static_cast<int32_t>(text.GetLength());
}

// The stored bytes up to the first zero byte.
CString TextOf(const std::string& bytes)
{
    return CString(bytes.c_str());
}

[[noreturn]] void ThrowDamaged(CFile& file, uint64_t start)
{
    try {
        // Moves back to the start of the string first, so a caller that catches the exception
        // finds the file where the read began.
        file.Seek(static_cast<int64_t>(start), CFile::begin);
    } catch (const CFileException&) {
        // The damaged-string report matters more than where the file stands.
    }
    throw CArchiveException(CArchiveException::endOfFile, file.GetFilePath());
}

} // namespace

CString ReadCountedString(CFile& file)
{
    const uint64_t start = file.GetPosition();
    uint8_t head[4];
    if (file.Read(head, 4) != 4)
        ThrowDamaged(file, start);
    const int32_t length = DecodeLength(head);
    const uint64_t length64 = file.GetLength();
    const uint64_t position = file.GetPosition();
    // The comparison keeps the unsigned subtraction from wrapping when the position is at or past
    // the end.
    const uint64_t left = position < length64 ? length64 - position : 0;
    // Checked before the buffer is made: a count of 2000000000 with 40 bytes left is refused
    // without reserving that much.
    if (length < 0 || static_cast<uint64_t>(length) > left)
        ThrowDamaged(file, start);
    std::string bytes(static_cast<size_t>(length), '\0');
    if (length > 0 && file.Read(bytes.data(), static_cast<unsigned>(length)) != static_cast<unsigned>(length))
        ThrowDamaged(file, start);
    return TextOf(bytes);
}

CString ReadCountedString(CArchive& ar)
{
    int32_t length = 0;
    ar >> length;
    // The count has already been taken, so 4 is subtracted to point at its first byte.
    if (length < 0 || static_cast<uint64_t>(length) > ar.BytesLeft())
        ThrowDamaged(*ar.GetFile(), ar.GetFile()->GetPosition() - 4);
    std::string bytes(static_cast<size_t>(length), '\0');
    if (length > 0)
        ar.Read(bytes.data(), static_cast<unsigned>(length));
    return TextOf(bytes);
}

void WriteCountedString(CFile& file, const CString& text)
{
    uint8_t head[4];
    EncodeLength(LengthOf(text), head);
    file.Write(head, 4);
    // An empty text is stored as the zero count alone, and the readers likewise skip the byte read
    // for it.
    if (!text.IsEmpty())
        file.Write(text.c_str(), static_cast<unsigned>(text.GetLength()));
}

void WriteCountedString(CArchive& ar, const CString& text)
{
    ar << LengthOf(text);
    if (!text.IsEmpty())
        ar.Write(text.c_str(), static_cast<unsigned>(text.GetLength()));
}

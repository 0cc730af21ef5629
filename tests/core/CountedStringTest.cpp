#include "core/CountedString.h"

#include "platform/Archive.h"
#include "platform/FileException.h"
#include "platform/MemFile.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Written(const CString& text)
{
    CMemFile file;
    WriteCountedString(file, text);
    return file.Data();
}

TEST(CountedString, StoredBytes)
{
    EXPECT_EQ(Written(""), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(Written("abc"), (Bytes{3, 0, 0, 0, 'a', 'b', 'c'}));
    const CString long300(std::string(300, 'z'));
    const Bytes bytes = Written(long300);
    ASSERT_EQ(bytes.size(), 304u);
    EXPECT_EQ(bytes[0], 0x2C);
    EXPECT_EQ(bytes[1], 0x01);
}

TEST(CountedString, ArchiveFormIsTheSameBytes)
{
    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        WriteCountedString(ar, "abc");
        WriteCountedString(ar, "");
    }
    EXPECT_EQ(file.Data(), (Bytes{3, 0, 0, 0, 'a', 'b', 'c', 0, 0, 0, 0}));
    file.SeekToBegin();
    CArchive in(file, CArchive::load);
    EXPECT_EQ(ReadCountedString(in), "abc");
    EXPECT_EQ(ReadCountedString(in), "");
    EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST(CountedString, ReadsBackInSequence)
{
    CMemFile file;
    for (const char* text : {"first", "", "third \xe9", "4"})
        WriteCountedString(file, text);
    file.SeekToBegin();
    for (const char* text : {"first", "", "third \xe9", "4"})
        EXPECT_EQ(ReadCountedString(file), text);
    EXPECT_EQ(file.GetPosition(), file.GetLength());
}

TEST(CountedString, ZeroByteEndsTheTextButNotTheRead)
{
    CMemFile file(Bytes{3, 0, 0, 0, 'A', 0, 'B', 1, 0, 0, 0, 'C'});
    EXPECT_EQ(ReadCountedString(file), "A");
    EXPECT_EQ(file.GetPosition(), 7u);
    EXPECT_EQ(ReadCountedString(file), "C");
}

struct DamagedCase {
    const char* name;
    Bytes bytes;
};

const DamagedCase kDamaged[] = {
    {"length cut short", {3, 0}},
    {"no length at all", {}},
    {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 'a'}},
    {"length beyond the data", {5, 0, 0, 0, 'a', 'b'}},
    {"huge length", {0xFF, 0xFF, 0xFF, 0x7F, 'a'}},
};

TEST(CountedString, DamagedStringThrowsAndRestoresThePosition)
{
    for (const DamagedCase& c : kDamaged) {
        Bytes bytes{'x', 'y'};
        bytes.insert(bytes.end(), c.bytes.begin(), c.bytes.end());
        CMemFile file(bytes);
        file.Seek(2, CFile::begin);
        try {
            ReadCountedString(file);
            ADD_FAILURE() << c.name << ": no exception";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << c.name;
        }
        EXPECT_EQ(file.GetPosition(), 2u) << c.name;
        EXPECT_EQ(file.Data(), bytes) << c.name;
    }
}

TEST(CountedString, DamagedStringThrowsThroughTheArchive)
{
    for (const DamagedCase& c : kDamaged) {
        CMemFile file(c.bytes);
        CArchive ar(file, CArchive::load);
        EXPECT_THROW(ReadCountedString(ar), CArchiveException) << c.name;
        if (c.bytes.size() >= 4) {
            EXPECT_EQ(file.GetPosition(), 0u) << c.name;
        }
    }
}

TEST(CountedString, DiskFileRoundTrip)
{
    const TestFolder scratch;
    const std::string path = scratch / "counted.bin";
    {
        CFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        WriteCountedString(out, "disk text");
    }
    CFile in(path.c_str(), CFile::modeRead | CFile::typeBinary);
    EXPECT_EQ(in.GetLength(), 13u);
    EXPECT_EQ(ReadCountedString(in), "disk text");
    EXPECT_THROW(ReadCountedString(in), CArchiveException);
}

} // namespace

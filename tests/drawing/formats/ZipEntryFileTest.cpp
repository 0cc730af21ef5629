// A ZIP archive's first entry read as a file while it expands: its bytes
// in any pieces, seeks back near and far, and the check of what was left.

#include "drawing/formats/ZipArchiveWriter.h"
#include "drawing/formats/ZipEntryFile.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// 20 MB of bytes that repeat only every 251, so that every offset reads its own.
std::vector<uint8_t> Entry()
{
    std::vector<uint8_t> data(size_t{20} << 20);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i % 251 + i / 65536);
    return data;
}

std::vector<uint8_t> ArchiveOf(const std::vector<uint8_t>& entry)
{
    uint32_t error = 0;
    auto writer = CZipArchiveWriter::CreateInMemory(entry.size() + 65536, error);
    EXPECT_EQ(writer->AddBuffer("a.dat", entry.data(), entry.size()), kZipOk);
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    EXPECT_EQ(writer->GetMemory(bytes, size), kZipOk);
    return std::vector<uint8_t>(bytes, bytes + size);
}

std::vector<uint8_t> ReadAt(CZipEntryFile& file, uint64_t at, unsigned count)
{
    std::vector<uint8_t> out(count);
    file.Seek(static_cast<int64_t>(at), CFile::begin);
    out.resize(file.Read(out.data(), count));
    return out;
}

TEST(ZipEntryFile, ReadsTheEntryInAnyPiecesAndSeeksBackNearAndFar)
{
    const std::vector<uint8_t> entry = Entry();
    auto file = CZipEntryFile::Open(ArchiveOf(entry), entry.size(), "packed.kv1");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetLength(), entry.size());
    EXPECT_EQ(file->GetFilePath(), CString("packed.kv1"));

    std::vector<uint8_t> read;
    std::vector<uint8_t> piece(300000);
    for (unsigned size = 1; read.size() < entry.size(); size = size * 7 % 299999 + 1) {
        const unsigned got = file->Read(piece.data(), size);
        ASSERT_GT(got, 0u) << "at " << read.size();
        read.insert(read.end(), piece.begin(), piece.begin() + got);
    }
    EXPECT_TRUE(read == entry);
    EXPECT_EQ(file->Read(piece.data(), 10), 0u) << "nothing past the end";

    // Back by a record's length, then to the very start, then forward again.
    const uint64_t near = entry.size() - 100000;
    EXPECT_TRUE(ReadAt(*file, near, 5000) == std::vector<uint8_t>(entry.begin() + near, entry.begin() + near + 5000));
    EXPECT_TRUE(ReadAt(*file, 17, 5000) == std::vector<uint8_t>(entry.begin() + 17, entry.begin() + 17 + 5000));
    const uint64_t later = 12345678;
    EXPECT_TRUE(ReadAt(*file, later, 70000) ==
                std::vector<uint8_t>(entry.begin() + later, entry.begin() + later + 70000));
    EXPECT_TRUE(file->Finish());
    EXPECT_FALSE(file->IsDamaged());
    EXPECT_THROW(file->Write("x", 1), CFileException);
}

// Unread or read, damage near the end is found when the rest is checked.
TEST(ZipEntryFile, DamageIsFoundByTheCheckOfTheRest)
{
    const std::vector<uint8_t> entry = Entry();
    std::vector<uint8_t> zip = ArchiveOf(entry);
    zip[zip.size() * 9 / 10] ^= 0x10;
    for (const bool readFirst : {false, true}) {
        auto file = CZipEntryFile::Open(zip, entry.size(), "packed.kv1");
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(ReadAt(*file, 0, 100).size(), 100u);
        if (readFirst)
            ReadAt(*file, entry.size() - 10, 10);
        EXPECT_FALSE(file->Finish()) << (readFirst ? "read" : "unread");
    }
    EXPECT_EQ(CZipEntryFile::Open(ArchiveOf(entry), entry.size() - 1, "packed.kv1"), nullptr)
        << "announcing more than allowed";
    EXPECT_EQ(CZipEntryFile::Open(std::vector<uint8_t>(100, 'P'), entry.size(), "packed.kv1"), nullptr);
}

} // namespace

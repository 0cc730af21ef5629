// Reading ZIP archives from memory and from files: damaged archives fail,
// and both ways read the same.

#include "drawing/formats/ZipArchiveReader.h"
#include "drawing/formats/ZipArchiveWriter.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Equality covers every field, so two walks are alike only when both opened or not, both ended the
// same way and both delivered the same names in the same order.
struct Walk
{
    bool opened = false;
    bool complete = false;
    std::vector<std::string> names;
    bool operator==(const Walk&) const = default;
};

// The reader is only borrowed: callers pass the pointer of a temporary, which lives until the end
// of the full expression. A null reader gives a Walk with opened false. The sink drops the bytes
// but returns true, so each entry's contents are still asked for.
Walk WalkOf(CZipArchiveReader* reader)
{
    Walk walk;
    if (!reader)
        return walk;
    walk.opened = true;
    walk.complete = reader->ExtractEntries(
        [&walk](const std::string& name, uint64_t) -> CZipArchiveReader::Sink {
            walk.names.push_back(name);
            return [](const uint8_t*, size_t) { return true; };
        },
        1 << 20);
    return walk;
}

std::vector<uint8_t> TwoEntryArchive()
{
    uint32_t error = kZipOk;
    const auto writer = CZipArchiveWriter::CreateInMemory(1 << 16, error);
    const std::string text = "rib outline";
    writer->AddBuffer("first.txt", text.data(), text.size());
    writer->AddBuffer("second.txt", text.data(), text.size());
    const uint8_t* data = nullptr;
    size_t size = 0;
    writer->GetMemory(data, size);
    return std::vector<uint8_t>(data, data + size);
}

TEST(ZipArchiveReader, AWalkStoppedByADamagedDirectoryEntryFails)
{
    std::vector<uint8_t> archive = TwoEntryArchive();
    const std::vector<uint8_t> directoryEntry = {'P', 'K', 1, 2};
    // The signature P K 1 2 opens a central directory entry, while local headers begin P K 3 4.
    // The second search starts one byte on, as it would otherwise find the first entry again.
    auto second = std::search(archive.begin(), archive.end(), directoryEntry.begin(), directoryEntry.end());
    second = std::search(second + 1, archive.end(), directoryEntry.begin(), directoryEntry.end());
    ASSERT_NE(second, archive.end());
    second[3] = 9;

    const Walk walk = WalkOf(CZipArchiveReader::OpenMemory(archive.data(), archive.size()).get());
    EXPECT_FALSE(walk.complete);
    // The first entry is delivered before the walk meets the damage, so its name stays although
    // the walk as a whole fails.
    EXPECT_EQ(walk.names, std::vector<std::string>{"first.txt"});
}

// Archives the fuzzer found read differently from memory, which refused to
// seek past the end as a file allows.
TEST(ZipArchiveReader, MemoryAndFileReadDamagedArchivesAlike)
{
    for (const char* name : {"zip-seek-past-end-opens", "zip-seek-past-end-walks"}) {
        SCOPED_TRACE(name);
        const std::string path = (std::filesystem::path(VELMORA_TEST_DATA_DIR) / "damaged" / name).string();
        const std::string bytes = ReadBytes(path);
        ASSERT_FALSE(bytes.empty());
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        // No particular outcome is expected, only the same one from both ways of opening.
        EXPECT_EQ(WalkOf(CZipArchiveReader::OpenMemory(data, bytes.size()).get()),
                  WalkOf(CZipArchiveReader::OpenFile(path.c_str()).get()));
    }
}

} // namespace

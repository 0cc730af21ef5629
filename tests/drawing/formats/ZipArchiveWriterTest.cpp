/*
 * Builds ZIP archives with the writer, in memory or in a scratch folder, and checks them three
 * ways: field by field at computed offsets, by expanding them with the project's own reader, and
 * by running unzip and Python on them. A test adds entries first and then finishes the archive,
 * with GetMemory for one in memory or Close for one in a file; entries added after that are
 * refused. The remaining tests cover the failure codes, what a failure means for later calls, and
 * what is left on disk when a file archive is cancelled or never closed.
 */
#include "drawing/formats/ZipArchiveReader.h"
#include "drawing/formats/ZipArchiveWriter.h"

#include "drawing/formats/ZipTestTools.h"
#include "support/TestFolder.h"

#include "platform/Reporter.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

namespace {

// Compressible text of the given size.
std::vector<uint8_t> SampleData(size_t size)
{
    // The 20 characters repeat, raised by 0, 1 or 2 depending on the 4096-byte block. Byte 4096
    // takes character 4096 % 20 = 16, an 'e', and raises it by 1 to 'f'. The data thus deflates
    // well without being one plain repetition.
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<uint8_t>("kv1V drawing stream "[i % 20] + (i / 4096) % 3);
    return data;
}

// The 1000 bytes beyond the data leave room for the headers even when the entry is stored
// uncompressed. The result is copied out while the writer still exists, so callers hold bytes that
// do not depend on it.
std::vector<uint8_t> MemoryArchive(const std::vector<uint8_t>& data, const char* name = "a.dat")
{
    uint32_t error = 0;
    auto writer = CZipArchiveWriter::CreateInMemory(data.size() + 1000, error);
    EXPECT_EQ(writer->AddBuffer(name, data.data(), data.size()), kZipOk);
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    EXPECT_EQ(writer->GetMemory(bytes, size), kZipOk);
    return std::vector<uint8_t>(bytes, bytes + size);
}

// The limit of 1 << 30 bytes is far above any sample here, so only a real failure to read makes
// the expectation fail.
std::vector<uint8_t> FirstEntryOf(const std::vector<uint8_t>& archive)
{
    std::vector<uint8_t> out;
    auto reader = CZipArchiveReader::OpenMemory(archive.data(), archive.size());
    EXPECT_TRUE(reader && reader->ExtractFirstEntry(out, 1u << 30));
    return out;
}

// A directory iterator promises no order, so the names are sorted to let them be compared with a
// fixed list.
std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ZipArchiveWriter, OneBufferEntryHasTheHeaderValuesOfTheFormat)
{
    const std::vector<uint8_t> data = SampleData(5000);
    const std::vector<uint8_t> zip = MemoryArchive(data);
    const uint32_t crc = static_cast<uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));

    // Local header.
    EXPECT_EQ(LeAt(zip, 0, 4), 0x04034B50u);   // signature, bytes 50 4B 03 04
    EXPECT_EQ(LeAt(zip, 4, 2), 20u);           // version needed
    EXPECT_EQ(LeAt(zip, 6, 2), 2u);            // flags: level 8, sizes in the header
    EXPECT_EQ(LeAt(zip, 8, 2), 8u);            // method deflate
    EXPECT_EQ(LeAt(zip, 14, 4), crc);          // CRC-32
    // Kept because later offsets depend on it. The data starts at 30 fixed bytes + 5 of name + 17
    // of extra field = 52, so the central header is expected at 52 + compressed.
    const uint32_t compressed = LeAt(zip, 18, 4);
    EXPECT_LT(compressed, data.size());        // compressed size
    EXPECT_EQ(LeAt(zip, 22, 4), 5000u);        // size
    EXPECT_EQ(LeAt(zip, 26, 2), 5u);           // name length
    EXPECT_EQ(LeAt(zip, 28, 2), 17u);          // extra length
    EXPECT_EQ(std::string(zip.begin() + 30, zip.begin() + 35), "a.dat");
    EXPECT_EQ(LeAt(zip, 35, 2), 0x5455u);      // "UT" extended timestamp
    // One flag byte and three 4-byte times make 13; with the 4 bytes of tag and size the extra
    // field is the 17 bytes checked above.
    EXPECT_EQ(LeAt(zip, 37, 2), 13u);          // its size
    EXPECT_EQ(LeAt(zip, 39, 1), 7u);           // modification, access, creation
    // A buffer has no file times of its own, so modification, access and creation all hold the
    // same moment.
    EXPECT_EQ(LeAt(zip, 40, 4), LeAt(zip, 44, 4));
    EXPECT_EQ(LeAt(zip, 40, 4), LeAt(zip, 48, 4));

    // Central header right after the data: no data descriptor.
    const size_t central = 52 + compressed;
    EXPECT_EQ(LeAt(zip, central, 4), 0x02014B50u);       // signature
    EXPECT_EQ(LeAt(zip, central + 4, 2), 0x0B17u);       // version made by
    EXPECT_EQ(LeAt(zip, central + 6, 2), 20u);           // version needed
    EXPECT_EQ(LeAt(zip, central + 8, 2), 2u);            // flags
    EXPECT_EQ(LeAt(zip, central + 10, 2), 8u);           // method
    EXPECT_EQ(LeAt(zip, central + 12, 4), LeAt(zip, 10, 4));  // same DOS time and date
    EXPECT_EQ(LeAt(zip, central + 16, 4), crc);
    EXPECT_EQ(LeAt(zip, central + 20, 4), compressed);
    EXPECT_EQ(LeAt(zip, central + 24, 4), 5000u);
    EXPECT_EQ(LeAt(zip, central + 28, 2), 5u);           // name length
    // The central copy carries the flag byte and the modification time only: 4 + 1 + 4 = 9. Its
    // flag byte still reads 7, as in the local header.
    EXPECT_EQ(LeAt(zip, central + 30, 2), 9u);           // extra length
    EXPECT_EQ(LeAt(zip, central + 32, 2), 0u);           // comment length
    EXPECT_EQ(LeAt(zip, central + 34, 2), 0u);           // disk
    EXPECT_EQ(LeAt(zip, central + 36, 2), 0u);           // internal attributes
    EXPECT_EQ(LeAt(zip, central + 38, 4), 0x80000000u);  // external attributes of a buffer
    EXPECT_EQ(LeAt(zip, central + 42, 4), 0u);           // local header offset
    // 46 fixed bytes and 5 of name put the extra field at 51.
    EXPECT_EQ(LeAt(zip, central + 51, 2), 0x5455u);      // "UT"
    EXPECT_EQ(LeAt(zip, central + 53, 2), 5u);
    EXPECT_EQ(LeAt(zip, central + 55, 1), 7u);
    EXPECT_EQ(LeAt(zip, central + 56, 4), LeAt(zip, 40, 4));

    // End record.
    const size_t end = central + 60;
    EXPECT_EQ(LeAt(zip, end, 4), 0x06054B50u);   // signature
    EXPECT_EQ(LeAt(zip, end + 8, 2), 1u);        // entries on this disk
    EXPECT_EQ(LeAt(zip, end + 10, 2), 1u);       // entries
    // 46 fixed bytes + 5 of name + 9 of extra field = 60, which is also why the end record begins
    // 60 bytes after the central header.
    EXPECT_EQ(LeAt(zip, end + 12, 4), 60u);      // central directory size
    EXPECT_EQ(LeAt(zip, end + 16, 4), central);  // its offset
    EXPECT_EQ(LeAt(zip, end + 20, 2), 0u);       // comment length
    EXPECT_EQ(zip.size(), end + 22);

    EXPECT_EQ(FirstEntryOf(zip), data);
}

TEST(ZipArchiveWriter, TimestampsAreLocalDosFieldsAndUtcSeconds)
{
    // In this POSIX notation the number counts hours west of UTC, and no summer time is named, so
    // the offset is five hours on any day the test runs.
    ScopedTimeZone zone("EST5");
    // The clock is read before and after, as the writer takes its own time in between; the stamp
    // must lie within the two, ends included.
    const time_t before = time(nullptr);
    const std::vector<uint8_t> zip = MemoryArchive(SampleData(100));
    const time_t after = time(nullptr);

    const uint32_t utc = LeAt(zip, 40, 4);
    EXPECT_GE(utc, static_cast<uint32_t>(before));
    EXPECT_LE(utc, static_cast<uint32_t>(after));
    // Five hours west of UTC: the DOS fields hold the local hour.
    const time_t stamp = static_cast<time_t>(utc);
    std::tm local{};
    std::tm universal{};
    localtime_r(&stamp, &local);
    gmtime_r(&stamp, &universal);
    // Adding 24 before the subtraction keeps the value from going negative: 02:00 UTC gives (2 +
    // 24 - 5) % 24 = 21. This checks that the zone took effect before the DOS fields are judged by
    // it.
    ASSERT_EQ((universal.tm_hour + 24 - 5) % 24, local.tm_hour);
    // Read as one little-endian value, the time is the low 16 bits and the date the high 16. The
    // hour therefore sits at bits 11 to 15 and the day of the month at bits 16 to 20.
    const uint32_t dos = LeAt(zip, 10, 4);
    EXPECT_EQ(static_cast<int>(dos >> 11 & 0x1F), local.tm_hour);
    EXPECT_EQ(static_cast<int>(dos >> 16 & 0x1F), local.tm_mday);
}

TEST(ZipArchiveWriter, DosFieldsOfKnownMoments)
{
    // The conversion goes through local time, so the zone is pinned to UTC to make the expected
    // fields the same on every machine.
    ScopedTimeZone zone("UTC0");
    struct Case
    {
        time_t moment;
        // Years count from 1980, so 2024 is 44, and seconds are kept in steps of two, so 59
        // becomes 29.
        uint32_t expected;
    } cases[] = {
        // 2024-03-10 13:45:59: date (44 << 9 | 3 << 5 | 10), time (13 << 11 | 45 << 5 | 29)
        {1710078359, (44u << 9 | 3u << 5 | 10u) << 16 | (13u << 11 | 45u << 5 | 29u)},
        // 1980-01-01 00:00:00, the first DOS moment
        {315532800, (1u << 5 | 1u) << 16},
        // 1970 cannot be written: it becomes the first DOS date
        {0, (1u << 5 | 1u) << 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZipDosDateTime(c.moment), c.expected) << c.moment;
}

// The choice goes by the name alone, as each entry holds the same compressible data. The table
// fixes the rule: case does not matter, the ending must follow a dot, so "zip" is deflated, and it
// must match whole, so "e.zipx" and "f.z1" are deflated too.
TEST(ZipArchiveWriter, AlreadyCompressedKindsAreStored)
{
    struct Case
    {
        const char* name;
        bool stored;
    } cases[] = {
        {"a.dat", false},  {"ARCHIVE.ZIP", true}, {"x.tgz", true},    {"x.gz", true},  {"x.Z", true},
        {"old.arj", true}, {"b.lzh", true},       {"c.zoo", true},    {"d.arc", true}, {"zip", false},
        {"e.zipx", false}, {"f.z1", false},       {"dir\\g.gz", true},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> data = SampleData(3000);
        const std::vector<uint8_t> zip = MemoryArchive(data, c.name);
        EXPECT_EQ(LeAt(zip, 8, 2), c.stored ? 0u : 8u) << c.name;            // method
        EXPECT_EQ(LeAt(zip, 6, 2), c.stored ? 0u : 2u) << c.name;            // flags
        // Compares two truths: a stored entry must take exactly 3000 bytes, and a deflated one
        // must not.
        EXPECT_EQ(LeAt(zip, 18, 4) == 3000u, c.stored) << c.name;            // compressed size
        EXPECT_EQ(FirstEntryOf(zip), data) << c.name;
    }
}

TEST(ZipArchiveWriter, BackslashesInNamesBecomeSlashes)
{
    const std::vector<uint8_t> zip = MemoryArchive(SampleData(10), "folder\\sub\\a.dat");
    // The name field starts at offset 30, and "folder/sub/a.dat" is 16 characters long.
    EXPECT_EQ(std::string(zip.begin() + 30, zip.begin() + 30 + 16), "folder/sub/a.dat");
}

TEST(ZipArchiveWriter, MemoryArchiveMustStayBelowItsCapacity)
{
    const std::vector<uint8_t> data = SampleData(2000);
    // The size does not depend on when the archive is made, because timestamps have a fixed width,
    // so it can serve as the limit for the archives below.
    const size_t exact = MemoryArchive(data).size();
    for (size_t capacity : {exact, exact + 1}) {
        uint32_t error = 0;
        auto writer = CZipArchiveWriter::CreateInMemory(capacity, error);
        ASSERT_TRUE(writer);
        uint32_t code = writer->AddBuffer("a.dat", data.data(), data.size());
        const uint8_t* bytes = nullptr;
        size_t size = 0;
        // Either call may be the one that runs out of room, since GetMemory still has to add the
        // directory. It is asked only when the entry went in, so that the first failure is the one
        // compared.
        if (code == kZipOk)
            code = writer->GetMemory(bytes, size);
        // An archive that would fill its buffer to the last byte is refused; one spare byte is
        // enough.
        EXPECT_EQ(code, capacity == exact ? kZipCapacityExceeded : kZipOk) << capacity;
    }
    uint32_t error = 0;
    EXPECT_FALSE(CZipArchiveWriter::CreateInMemory(0, error));
    EXPECT_EQ(error, kZipCapacityExceeded);
}

TEST(ZipArchiveWriter, AFailedWriteFailsEveryLaterEntry)
{
    const std::vector<uint8_t> data = SampleData(2000);
    uint32_t error = 0;
    // The local header for "a.dat" takes 52 bytes, which leaves 8 for the data, so the write fails
    // inside the entry.
    auto writer = CZipArchiveWriter::CreateInMemory(60, error);
    EXPECT_EQ(writer->AddBuffer("a.dat", data.data(), data.size()), kZipCapacityExceeded);
    // One byte of data makes no difference: once a write has failed, the writer takes no more
    // entries, and the last error becomes this code instead of the original one.
    EXPECT_EQ(writer->AddBuffer("b.dat", data.data(), 1), kZipEarlierWriteFailed);
    EXPECT_EQ(writer->GetLastError(), kZipEarlierWriteFailed);
}

TEST(ZipArchiveWriter, BadArgumentsAndOrderOfCalls)
{
    uint32_t error = 0;
    auto writer = CZipArchiveWriter::CreateInMemory(10000, error);
    const uint8_t byte = 1;
    // Refused arguments, unlike a failed write, leave the writer usable: the valid call after
    // these three succeeds.
    EXPECT_EQ(writer->AddBuffer("", &byte, 1), kZipBadArgument);
    EXPECT_EQ(writer->AddBuffer("a", nullptr, 1), kZipBadArgument);
    EXPECT_EQ(writer->AddBuffer("a", &byte, 0), kZipBadArgument);
    EXPECT_EQ(writer->AddBuffer("a", &byte, 1), kZipOk);
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    // Asking for the memory finishes the archive. An entry is refused from then on, while Close
    // still succeeds.
    EXPECT_EQ(writer->GetMemory(bytes, size), kZipOk);
    EXPECT_EQ(writer->AddBuffer("b", &byte, 1), kZipFinalised);
    EXPECT_EQ(writer->Close(), kZipOk);

    TestFolder folder;
    auto file = CZipArchiveWriter::CreateFile((folder / "x.zip").c_str(), error);
    EXPECT_EQ(file->GetMemory(bytes, size), kZipNotInMemory);
    // The folder "none" does not exist, so no writer is returned and the reason comes back through
    // the error argument.
    EXPECT_FALSE(CZipArchiveWriter::CreateFile((folder / "none/x.zip").c_str(), error));
    EXPECT_EQ(error, kZipCannotOpen);
}

TEST(ZipArchiveWriter, FileArchiveOpensWithUnzipAndPython)
{
    TestFolder folder;
    const std::string source = folder / "notes.txt";
    WriteBytes(source, std::string(300000, 'n'));
    // 1 << 20 is the 1048576 that Python is expected to print below.
    const std::vector<uint8_t> data = SampleData(1 << 20);
    const std::string path = folder / "out.zip";
    uint32_t error = 0;
    auto writer = CZipArchiveWriter::CreateFile(path.c_str(), error);
    ASSERT_TRUE(writer);
    EXPECT_EQ(writer->AddBuffer("a.dat", data.data(), data.size()), kZipOk);
    EXPECT_EQ(writer->AddFile("sub\\notes.txt", source.c_str()), kZipOk);
    EXPECT_EQ(writer->AddBuffer("inner.zip", data.data(), 100), kZipOk);
    // The tools can read the archive only after this call, as a file archive does not appear under
    // its target name until it is closed.
    EXPECT_EQ(writer->Close(), kZipOk);

    const CommandResult unzip = UnzipTest(path);
    EXPECT_EQ(unzip.status, 0) << unzip.output;
    const CommandResult python = PythonZipList(path);
    EXPECT_EQ(python.status, 0) << python.output;
    // The two numbers are the size in the directory and the length actually expanded, so a wrong
    // size field or a wrong stream would show. The order is that in which the entries were added,
    // and the backslash in the second name has become a slash.
    EXPECT_EQ(python.output, "a.dat 1048576 1048576\nsub/notes.txt 300000 300000\ninner.zip 100 100\n");
}

TEST(ZipArchiveWriter, FileEntryCarriesTheFileTimesAndAttributes)
{
    TestFolder folder;
    const std::string source = folder / "plain.txt";
    WriteBytes(source, "some text");
    const std::string readOnly = folder / "fixed.txt";
    WriteBytes(readOnly, "fixed");
    // Removes the owner's write permission, which is what the second entry's attributes are
    // checked for.
    chmod(readOnly.c_str(), 0444);
    struct stat st {};
    ASSERT_EQ(stat(source.c_str(), &st), 0);

    uint32_t error = 0;
    auto writer = CZipArchiveWriter::CreateInMemory(10000, error);
    EXPECT_EQ(writer->AddFile("plain.txt", source.c_str()), kZipOk);
    EXPECT_EQ(writer->AddFile("fixed.txt", readOnly.c_str()), kZipOk);
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    ASSERT_EQ(writer->GetMemory(bytes, size), kZipOk);
    const std::vector<uint8_t> zip(bytes, bytes + size);

    EXPECT_EQ(LeAt(zip, 10, 4), ZipDosDateTime(st.st_mtime));             // local DOS time of the file
    // 30 fixed bytes, 9 of name, then 4 of tag and size and 1 of flags lead to the modification
    // time at 44.
    EXPECT_EQ(LeAt(zip, 30 + 9 + 5, 4), static_cast<uint32_t>(st.st_mtime));  // UT modification
    // The end record is the last 22 bytes, and its field for the directory offset starts at byte
    // 16, which is 6 before the end.
    const size_t central = LeAt(zip, size - 6, 4);
    // The upper half, 0x8180, is octal 100600: a regular file that its owner can read and write.
    // Permissions of group and others are not carried over, as the 0444 file below shows by ending
    // up as 0400.
    EXPECT_EQ(LeAt(zip, central + 38, 4), 0x81800000u);                 // writable regular file
    // The second central header follows the first: 46 fixed bytes, 9 of name and 9 of extra field.
    const size_t second = central + 46 + 9 + 9;
    EXPECT_EQ(LeAt(zip, second + 38, 4), 0x81000001u);                  // read-only: 0400 and DOS bit
}

TEST(ZipArchiveWriter, SourceThatDeliversOtherThanItsSizeFailsAndLeavesTheArchiveWhole)
{
    // The kernel's files report size 0 and deliver bytes.
    const std::vector<uint8_t> data = SampleData(4000);
    uint32_t error = 0;
    auto writer = CZipArchiveWriter::CreateInMemory(100000, error);
    EXPECT_EQ(writer->AddBuffer("first.dat", data.data(), data.size()), kZipOk);
    // A source that fails costs only its own entry: the calls after it still succeed, and the
    // listing at the end holds just the two buffers. This differs from a failed write to the
    // archive, which ends it for good.
    EXPECT_EQ(writer->AddFile("status", "/proc/self/status"), kZipSizeChanged);
    EXPECT_EQ(writer->AddFile("missing", "/no/such/file"), kZipCannotOpen);
    EXPECT_EQ(writer->AddBuffer("second.dat", data.data(), data.size()), kZipOk);
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    ASSERT_EQ(writer->GetMemory(bytes, size), kZipOk);

    TestFolder folder;
    const std::string path = folder / "whole.zip";
    WriteBytes(path, std::string(reinterpret_cast<const char*>(bytes), size));
    // Python locates entries through the directory and tests their checksums, so leftovers of the
    // failed entry that upset the offsets would make this fail.
    const CommandResult python = PythonZipList(path);
    EXPECT_EQ(python.status, 0) << python.output;
    EXPECT_EQ(python.output, "first.dat 4000 4000\nsecond.dat 4000 4000\n");
}

// Progress needs both the request and a total above the limit: 200000 shows none, 200001 does, and
// 400000 without the request shows none.
TEST(ZipArchiveWriter, ProgressIsShownAboveTwoHundredThousandBytesOnly)
{
    const std::vector<uint8_t> data = SampleData(400000);
    struct Case
    {
        bool show;
        uint64_t total;
        bool expected;
    } cases[] = {{true, 200000, false}, {true, 200001, true}, {false, 400000, false}};
    for (const Case& c : cases) {
        // Declared before the scope object so that it is destroyed after it, and the reporter in
        // use never refers to a dead recorder.
        CRecordingReporter recorder;
        CScopedReporter scoped(recorder);
        uint32_t error = 0;
        auto writer = CZipArchiveWriter::CreateInMemory(data.size() + 1000, error);
        // The total serves as both the entry's length and the announced amount; the sample of
        // 400000 bytes is long enough for every case.
        EXPECT_EQ(writer->AddBuffer("a.dat", data.data(), c.total, {c.show, c.total}), kZipOk);
        EXPECT_EQ(!recorder.progress.empty(), c.expected) << c.total;
        for (const auto& [percent, text] : recorder.progress) {
            EXPECT_LE(percent, 100);
            EXPECT_EQ(text, CString("File writing in progess..."));
        }
    }
}

TEST(ZipArchiveWriter, CancelLeavesTheOldFileAndNoPartialFile)
{
    TestFolder folder;
    const std::string path = folder / "drawing.kv1";
    WriteBytes(path, "the old drawing");
    // 3 MB is well above the limit for showing progress. A small entry would never ask the
    // reporter, and so could not be cancelled.
    const std::vector<uint8_t> data = SampleData(3 << 20);

    CRecordingReporter recorder;
    // Makes the recorder answer that the work should stop.
    recorder.keepGoing = false;
    CScopedReporter scoped(recorder);
    uint32_t error = 0;
    auto writer = CZipArchiveWriter::CreateFile(path.c_str(), error);
    EXPECT_EQ(writer->AddBuffer("a.dat", data.data(), data.size(), {true, data.size()}), kZipCancelled);
    // After a cancel, Close must not report success, since a caller would take that to mean the
    // new drawing had replaced the old.
    EXPECT_NE(writer->Close(), kZipOk);
    // The writer is destroyed before the folder is listed, because its partial file has to be gone
    // by then at the latest.
    writer.reset();
    EXPECT_EQ(ReadBytes(path), "the old drawing");
    EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"drawing.kv1"});
}

TEST(ZipArchiveWriter, UnclosedFileArchiveNeverReachesItsTarget)
{
    TestFolder folder;
    const std::string path = folder / "drawing.kv1";
    WriteBytes(path, "the old drawing");
    {
        // The inner block destroys the writer without Close. Even though its one entry was added
        // without error, the target must keep its old content and nothing else may remain beside
        // it.
        uint32_t error = 0;
        auto writer = CZipArchiveWriter::CreateFile(path.c_str(), error);
        const uint8_t byte = 7;
        EXPECT_EQ(writer->AddBuffer("a.dat", &byte, 1), kZipOk);
    }
    EXPECT_EQ(ReadBytes(path), "the old drawing");
    EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"drawing.kv1"});
}

TEST(ZipArchiveWriter, OneCompressorServesManyEntries)
{
    uint32_t error = 0;
    auto writer = CZipArchiveWriter::CreateInMemory(1 << 22, error);
    std::vector<std::vector<uint8_t>> entries;
    // Small and large sizes alternate, with 5 bytes right after 300000, so that state left over
    // from a long entry would spoil a short one that follows.
    for (size_t size : {1u, 17u, 70000u, 300000u, 5u}) {
        entries.push_back(SampleData(size));
        // Each name carries its size, which makes the expected listing below easy to verify: "e17"
        // must expand to 17 bytes.
        EXPECT_EQ(writer->AddBuffer(("e" + std::to_string(size)).c_str(), entries.back().data(), size), kZipOk);
    }
    const uint8_t* bytes = nullptr;
    size_t size = 0;
    ASSERT_EQ(writer->GetMemory(bytes, size), kZipOk);
    TestFolder folder;
    const std::string path = folder / "many.zip";
    WriteBytes(path, std::string(reinterpret_cast<const char*>(bytes), size));
    const CommandResult unzip = UnzipTest(path);
    EXPECT_EQ(unzip.status, 0) << unzip.output;
    const CommandResult python = PythonZipList(path);
    EXPECT_EQ(python.output, "e1 1 1\ne17 17 17\ne70000 70000 70000\ne300000 300000 300000\ne5 5 5\n");
}

} // namespace

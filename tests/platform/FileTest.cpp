/*
 * Runs disk files, memory files and a writer that replaces its target on commit, mostly against
 * real files in a temporary folder. Failures are checked by cause: Open returns false and fills
 * the error object it is given, while the throwing constructors and later operations raise
 * CFileException. A random sequence drives a disk file and a memory file side by side, so that
 * buffering cannot change what a caller sees. The writer tests follow open, write and then commit,
 * abort or destruction, and check both the target's bytes and the number of entries in the folder,
 * where a leftover temporary would show.
 */
#include "platform/File.h"
#include "platform/MemFile.h"
#include "platform/SafeFileWriter.h"

#include "support/FileSizeLimit.h"
#include "support/TestFolder.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Opens a path that must be refused and returns the cause from the error object. It uses EXPECT
// and not ASSERT because a fatal assertion can only return from a void function.
int OpenCause(const std::string& path, unsigned flags)
{
    CFile file;
    CFileException err;
    EXPECT_FALSE(file.Open(path.c_str(), flags, &err)) << path;
    EXPECT_FALSE(file.IsOpen());
    return err.m_cause;
}

TEST(FileException, OsErrorsMapToCauses)
{
    // Several system errors share one cause, so callers can tell kinds of failure apart but need
    // m_lOsError for the exact one. EPIPE shows an error that falls to the generic cause.
    const std::pair<int, int> cases[] = {
        {ENOENT, CFileException::fileNotFound},     {ENOTDIR, CFileException::badPath},
        {ENAMETOOLONG, CFileException::badPath},    {EINVAL, CFileException::badPath},
        {EACCES, CFileException::accessDenied},     {EPERM, CFileException::accessDenied},
        {EROFS, CFileException::accessDenied},      {EISDIR, CFileException::accessDenied},
        {EEXIST, CFileException::accessDenied},
        {EMFILE, CFileException::tooManyOpenFiles}, {ENFILE, CFileException::tooManyOpenFiles},
        {ENOSPC, CFileException::diskFull},         {EDQUOT, CFileException::diskFull},
        {EBUSY, CFileException::sharingViolation},  {ETXTBSY, CFileException::sharingViolation},
        {EWOULDBLOCK, CFileException::sharingViolation}, {EPIPE, CFileException::genericException},
    };
    for (const auto& [osError, cause] : cases)
        EXPECT_EQ(CFileException::OsErrorToCause(osError), cause) << "errno " << osError;
}

// GoogleTest builds a new fixture for each test, so files made by one test are not there for the
// next.
class FileErrors : public ::testing::Test {
protected:
    TestFolder folder;
};

TEST_F(FileErrors, MissingFileIsFileNotFound)
{
    EXPECT_EQ(OpenCause(folder / "missing.dat", CFile::modeRead), CFileException::fileNotFound);
}

TEST_F(FileErrors, MissingFolderInPathIsBadPath)
{
    // The system reports ENOENT both for a missing file and for a missing folder on the way to it.
    // The errno table alone would give fileNotFound here, so the opener has to look at the folder
    // too.
    EXPECT_EQ(OpenCause(folder / "nofolder/x.dat", CFile::modeCreate | CFile::modeWrite), CFileException::badPath);
    EXPECT_EQ(OpenCause(folder / "nofolder/x.dat", CFile::modeRead), CFileException::badPath);
}

TEST_F(FileErrors, FileUsedAsFolderIsBadPath)
{
    WriteBytes(folder / "plain", "x");
    EXPECT_EQ(OpenCause(folder / "plain/x.dat", CFile::modeRead), CFileException::badPath);
}

TEST_F(FileErrors, FolderOpenedAsFileIsAccessDenied)
{
    // POSIX lets a folder be opened for reading and refuses only writing, with EISDIR. The read
    // case therefore needs a check of its own to be refused.
    EXPECT_EQ(OpenCause(folder.path(), CFile::modeRead), CFileException::accessDenied);
    EXPECT_EQ(OpenCause(folder.path(), CFile::modeWrite), CFileException::accessDenied);
}

TEST_F(FileErrors, EmptyPathIsBadPath) { EXPECT_EQ(OpenCause("", CFile::modeRead), CFileException::badPath); }

TEST_F(FileErrors, NoPermissionIsAccessDenied)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root ignores file permissions";
    const std::string path = folder / "locked.dat";
    WriteBytes(path, "x");
    chmod(path.c_str(), 0);
    EXPECT_EQ(OpenCause(path, CFile::modeRead), CFileException::accessDenied);
}

TEST_F(FileErrors, ThrowingConstructorCarriesCauseAndName)
{
    const std::string path = folder / "missing.dat";
    try {
        CFile file(path.c_str(), CFile::modeRead);
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        // The exception carries the mapped cause, the raw errno and the path as given, enough for
        // a message without asking the system again.
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
        EXPECT_EQ(e.m_lOsError, ENOENT);
        EXPECT_EQ(e.m_strFileName.str(), path);
    }
}

TEST_F(FileErrors, ExclusiveShareRefusesSecondOpener)
{
    const std::string path = folder / "shared.dat";
    // The conflict must show although both openers are in the same process. After Close the same
    // flags succeed, so the claim on the file ends with it.
    CFile first(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive);
    EXPECT_EQ(OpenCause(path, CFile::modeRead | CFile::shareDenyWrite), CFileException::sharingViolation);
    first.Close();
    CFile second;
    EXPECT_TRUE(second.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
}

TEST_F(FileErrors, OperationsOnClosedFileThrowInvalidFile)
{
    CFile file;
    char buf[1];
    try {
        // Reading a closed file must throw; a result of 0 would look like the end of a file.
        file.Read(buf, 1);
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::invalidFile);
    }
}

// The inline paths hold no bytes of a file once it is closed, whether it
// was closed while writing or while reading ahead.
TEST_F(FileErrors, BufferedPathsOfAClosedFileThrowInvalidFile)
{
    const std::string path = folder / "closed.bin";
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
    const char bytes[4] = {1, 2, 3, 4};
    file.WriteBuffered(bytes, 4);
    file.Close();
    // Runs an operation and returns the cause it threw, or none when it returned normally. The
    // cast on the last return is there because both returns of a lambda must deduce the same type.
    const auto cause = [](auto&& operation) {
        try {
            operation();
        } catch (const CFileException& e) {
            return e.m_cause;
        }
        return static_cast<int>(CFileException::none);
    };
    char buf[2] = {};
    EXPECT_EQ(cause([&] { file.WriteBuffered(bytes, 1); }), CFileException::invalidFile);
    ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
    // One byte of four is read, so the file is closed in the middle of its contents. The next read
    // must not be served from what was read ahead.
    ASSERT_EQ(file.ReadBuffered(buf, 1), 1u);
    file.Close();
    EXPECT_EQ(cause([&] { file.ReadBuffered(buf, 1); }), CFileException::invalidFile);
    // Still the four bytes of the first write: the refused one added nothing.
    EXPECT_EQ(ReadBytes(path), std::string(bytes, 4));
}

TEST_F(FileErrors, RenameRefusesToReplaceAndRemoveReportsMissing)
{
    WriteBytes(folder / "a", "A");
    WriteBytes(folder / "b", "B");
    // A plain POSIX rename would silently replace "b", so refusing takes more than passing the
    // call on. Both files must survive it, as the next rename still needs "a".
    EXPECT_THROW(CFile::Rename((folder / "a").c_str(), (folder / "b").c_str()), CFileException);
    EXPECT_EQ(ReadBytes(folder / "b"), "B");
    CFile::Rename((folder / "a").c_str(), (folder / "c").c_str());
    EXPECT_EQ(ReadBytes(folder / "c"), "A");
    try {
        // "a" was renamed to "c" just above, so it is gone by now.
        CFile::Remove((folder / "a").c_str());
        FAIL() << "no exception";
    } catch (const CFileException& e) {
        EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    }
}

TEST_F(FileErrors, CreateNewRefusesAnExistingFileAndKeepsIt)
{
    const std::string path = folder / "taken.dat";
    WriteBytes(path, "old");
    // Both create flags together mean that the file must not exist yet. The check on "old"
    // afterwards shows that the refusal came before any truncation.
    EXPECT_EQ(OpenCause(path, CFile::modeCreate | CFile::modeCreateNew | CFile::modeWrite),
              CFileException::accessDenied);
    EXPECT_EQ(ReadBytes(path), "old");
    const std::string fresh = folder / "fresh.dat";
    CFile file(fresh.c_str(), CFile::modeCreate | CFile::modeCreateNew | CFile::modeWrite);
    EXPECT_TRUE(file.IsOpen());
}

TEST(File, ReadWriteSeekLengthAndStatus)
{
    TestFolder folder;
    const std::string path = folder / "data.bin";
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary);
        EXPECT_EQ(file.GetFilePath().str(), path);
        file.Write("hello world", 11);
        EXPECT_EQ(file.GetLength(), 11u);
        // Five back from a length of 11 is position 6, where "world" starts.
        EXPECT_EQ(file.Seek(-5, CFile::end), 6u);
        char buf[16] = {};
        // Sixteen bytes are asked for and five are left. The buffer starts zeroed, so the text
        // read is terminated for the string comparison.
        EXPECT_EQ(file.Read(buf, sizeof buf), 5u) << "short read at the end";
        EXPECT_STREQ(buf, "world");
        EXPECT_EQ(file.Read(buf, 4), 0u);
        // Shortening to 5 leaves "hello"; the status and modeNoTruncate checks further down rely
        // on this length.
        file.SetLength(5);
        EXPECT_EQ(file.SeekToEnd(), 5u);
        EXPECT_THROW(file.Seek(-10, CFile::begin), CFileException);
    }
    CFileStatus st;
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), st));
    EXPECT_EQ(st.m_size, 5u);
    EXPECT_FALSE(st.m_isDirectory);
    EXPECT_GT(st.m_mtime, 0);
    EXPECT_FALSE(CFile::GetStatus((folder / "none").c_str(), st));

    // Without modeNoTruncate, modeCreate empties the file.
    CFile keep(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
    EXPECT_EQ(keep.GetLength(), 5u);
    keep.Close();
    CFile trunc(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(trunc.GetLength(), 0u);
}

// The times a ZIP entry records of its file, and whether the owner may
// write it.
TEST(File, StatusGivesTheFileTimesAndWhetherTheOwnerMayWrite)
{
    TestFolder folder;
    const std::string path = folder / "times.txt";
    WriteBytes(path, "times");
    // The system's own answer is the reference for the times. Only m_ctime is checked by bounds,
    // since st_ctime is the time of the last status change and would not be an expected value for
    // it.
    struct stat expected {};
    ASSERT_EQ(::stat(path.c_str(), &expected), 0);
    CFileStatus st;
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), st));
    EXPECT_EQ(st.m_mtime, expected.st_mtime);
    EXPECT_EQ(st.m_atime, expected.st_atime);
    EXPECT_GT(st.m_ctime, 0);
    EXPECT_LE(st.m_ctime, st.m_mtime) << "made no later than last written";
    EXPECT_TRUE(st.m_isRegular);
    EXPECT_FALSE(st.m_readOnly);

    // Mode 0444 takes away the owner's write bit. This test has no skip for root, so the flag has
    // to come from the mode and not from whether this process could write.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), st));
    EXPECT_TRUE(st.m_readOnly);
    ASSERT_TRUE(CFile::GetStatus(folder.path().c_str(), st));
    EXPECT_TRUE(st.m_isDirectory);
    EXPECT_FALSE(st.m_isRegular);
}

TEST(File, OnlyRegularFilesAreOpenedForReading)
{
    TestFolder folder;
    const std::string pipe = folder / "pipe";
    // Nobody writes to this pipe. An ordinary blocking open for reading would wait for a writer,
    // so the refusal must come without such a wait or the test would hang.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    struct Case { std::string path; int cause; };
    const Case cases[] = {{pipe, CFileException::accessDenied},
                          {folder.path(), CFileException::accessDenied},
                          {"/dev/zero", CFileException::accessDenied}};
    for (const Case& c : cases) {
        // The casts give both flags one type, which a braced list in a range-for needs.
        for (unsigned mode : {unsigned(CFile::modeRead), unsigned(CFile::modeReadWrite)}) {
            CFile file;
            CFileException error;
            EXPECT_FALSE(file.Open(c.path.c_str(), mode, &error)) << c.path;
            EXPECT_EQ(error.m_cause, c.cause) << c.path;
            EXPECT_FALSE(file.IsOpen());
        }
        CFileStatus status;
        // Status still works for what Open refuses, so a caller can find out beforehand through
        // m_isRegular.
        ASSERT_TRUE(CFile::GetStatus(c.path.c_str(), status));
        EXPECT_FALSE(status.m_isRegular) << c.path;
    }
    WriteBytes(folder / "plain", "abc");
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus((folder / "plain").c_str(), status));
    EXPECT_TRUE(status.m_isRegular);
    CFile plain((folder / "plain").c_str(), CFile::modeRead);
    char bytes[3] = {};
    EXPECT_EQ(plain.Read(bytes, 3), 3u);
}

// Small writes are buffered: the failure comes with the bytes' passing on,
// at Flush or Close; a write larger than the buffer fails at once.
TEST(File, WriteToFullDiskIsDiskFull)
{
    for (const bool closeInsteadOfFlush : {false, true}) {
        CFile file;
        // The device accepts the open and fails every write with ENOSPC. It is not a regular file,
        // yet opening it for writing alone is allowed, unlike the read modes in the test above.
        if (!file.Open("/dev/full", CFile::modeWrite))
            GTEST_SKIP() << "/dev/full not available";
        file.Write("x", 1);
        try {
            if (closeInsteadOfFlush)
                file.Close();
            else
                file.Flush();
            FAIL() << "no exception";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::diskFull);
        }
        // A failed Close still leaves the file closed, while a failed Flush leaves it open. In the
        // flush pass the file is then destroyed while open, and that must not throw.
        EXPECT_EQ(closeInsteadOfFlush, !file.IsOpen());
    }
    CFile file("/dev/full", CFile::modeWrite);
    // One mebibyte goes past the buffer, so Write itself throws and no Flush is needed.
    const std::vector<char> large(1 << 20, 'x');
    EXPECT_THROW(file.Write(large.data(), static_cast<unsigned>(large.size())), CFileException);
}

// The buffered disk file must behave as the memory file does: the same
// mixed reads, writes, seeks and length changes on both give the same bytes
// read, positions, lengths and contents, whether they come through the
// calls or through the inline paths into the buffer. Sizes straddle the
// buffer's.
TEST(File, BufferedFileAgreesWithMemoryFile)
{
    TestFolder folder;
    const std::string path = folder / "mixed.bin";
    CFile disk(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
    CMemFile memory;
    // Multiplying by 7 alone would repeat every 256 bytes. The second term shifts each stretch, so
    // index 0 holds 0 but index 256 holds 1, and data taken from a wrong offset is noticed.
    std::vector<uint8_t> pattern(300000);
    for (size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<uint8_t>(i * 7 + i / 251);

    // A fixed seed makes a failure come back at the same step. The generator relies on unsigned
    // wrap-around, and the shift drops the lowest bits, which repeat soonest in generators of this
    // kind. The bound must not be 0, as it is a divisor.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % bound;
    };
    const unsigned sizes[] = {1, 3, 8, 100, 4096, 65535, 65536, 65537, 200000};
    for (int step = 0; step < 3000; ++step) {
        const unsigned size = sizes[next(std::size(sizes))];
        // Out of six draws two write, two read, one seeks and one changes the length.
        switch (next(6)) {
        case 0:
        case 1: {
            // The largest size leaves 300000 - 200000 = 100000 as the bound, so it stays above
            // zero and from + size stays within the pattern.
            const unsigned from = next(static_cast<uint32_t>(pattern.size() - size));
            if (next(2) == 0)
                disk.Write(pattern.data() + from, size);
            else
                disk.WriteBuffered(pattern.data() + from, size);
            memory.WriteBuffered(pattern.data() + from, size);
            break;
        }
        case 2:
        case 3: {
            // Both vectors start zeroed and have the full size, so they can be compared whole even
            // after a short read. The counts are compared first.
            std::vector<uint8_t> a(size), b(size);
            const unsigned got = next(2) == 0 ? disk.Read(a.data(), size) : disk.ReadBuffered(a.data(), size);
            ASSERT_EQ(got, memory.ReadBuffered(b.data(), size)) << "step " << step;
            ASSERT_EQ(a, b) << "step " << step;
            break;
        }
        case 4: {
            const uint64_t length = memory.GetLength();
            const int from = static_cast<int>(next(3));
            // The draw is an absolute target, from 0 to 999 past the end, and is then made
            // relative to the chosen origin. With length 500, position 200 and a draw of 700, the
            // offset becomes 500 from the current position or 200 from the end; both land on 700.
            // The target is thus never negative, and a later write may have to fill a gap. A step
            // adds under 201000 bytes, so 3000 steps stay far within 32 bits.
            int64_t offset = static_cast<int64_t>(next(static_cast<uint32_t>(length + 1000)));
            if (from == CFile::current)
                offset -= static_cast<int64_t>(memory.GetPosition());
            else if (from == CFile::end)
                offset -= static_cast<int64_t>(length);
            ASSERT_EQ(disk.Seek(offset, from), memory.Seek(offset, from)) << "step " << step;
            break;
        }
        default: {
            // The memory file pulls its position back within a shorter length;
            // the disk file does not, so both are sent to the start.
            const uint64_t length = next(static_cast<uint32_t>(memory.GetLength() + 1000));
            // The new length lies between 0 and 999 above the old one, so this both cuts and
            // extends the files.
            disk.SetLength(length);
            memory.SetLength(length);
            disk.SeekToBegin();
            memory.SeekToBegin();
            break;
        }
        }
        // Checking after every step, with a fatal assertion, stops at the operation that first
        // made the two differ; later steps would only repeat the difference.
        ASSERT_EQ(disk.GetPosition(), memory.GetPosition()) << "step " << step;
        ASSERT_EQ(disk.GetLength(), memory.GetLength()) << "step " << step;
    }
    // The file is read back by its path, so buffered bytes must reach the disk first. Comparing
    // inside EXPECT_TRUE keeps a mismatch from printing both whole contents.
    disk.Close();
    EXPECT_TRUE(ReadBytes(path) == std::string(memory.Data().begin(), memory.Data().end()));
}

// The length seen once answers later checks; growth by another writer,
// truncation through the file and another file opened must all be seen.
TEST(File, BytesLeftFollowTheFileAsItChanges)
{
    TestFolder folder;
    const std::string path = folder / "grows.bin";
    const std::string other = folder / "other.bin";
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write("0123456789", 10);
        CFile small(other.c_str(), CFile::modeCreate | CFile::modeWrite);
        small.Write("ab", 2);
    }
    CFile reader(path.c_str(), CFile::modeRead);
    char buf[4];
    ASSERT_EQ(reader.Read(buf, 4), 4u);
    // Ten bytes long and four read: six are left, and seven are not.
    EXPECT_TRUE(reader.HasBytesLeft(6));
    EXPECT_FALSE(reader.HasBytesLeft(7));
    {
        // Without modeNoTruncate a write open could not be relied on to keep the ten bytes. The
        // block ends before the next check so that the writer's destruction passes its three bytes
        // on.
        CFile writer(path.c_str(), CFile::modeWrite | CFile::modeNoTruncate);
        writer.SeekToEnd();
        writer.Write("abc", 3);
    }
    // Thirteen less the four already read leaves nine. A length of ten remembered from before
    // would answer no, so a refusal has to rest on a fresh look at the file.
    EXPECT_TRUE(reader.HasBytesLeft(9));
    EXPECT_FALSE(reader.HasBytesLeft(10));

    CFile cut(path.c_str(), CFile::modeReadWrite | CFile::modeNoTruncate);
    EXPECT_TRUE(cut.HasBytesLeft(13));
    // Here the remembered length errs the other way: 13 was seen, but only 5 remain. Shortening
    // through the object must replace it, as a stale value would answer yes.
    cut.SetLength(5);
    EXPECT_FALSE(cut.HasBytesLeft(6));

    reader.Close();
    // The same object now reads a file of two bytes. Neither the length nor the position of the
    // earlier file may carry over.
    ASSERT_TRUE(reader.Open(other.c_str(), CFile::modeRead));
    EXPECT_FALSE(reader.HasBytesLeft(3));
    EXPECT_TRUE(reader.HasBytesLeft(2));
}

// A file left without Close keeps what was written to it.
TEST(File, DestroyedFilePassesItsBytesOn)
{
    TestFolder folder;
    const std::string path = folder / "unclosed.bin";
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write("abc", 3);
        file.Write("def", 3);
    }
    EXPECT_EQ(ReadBytes(path), "abcdef");
}

TEST(MemFile, GrowsOnWriteAndFillsGapsWithZeros)
{
    CMemFile mem;
    mem.Write("abc", 3);
    EXPECT_EQ(mem.GetLength(), 3u);
    // Seeking past the end is allowed and gives 3 + 2 = 5. The write that follows fills bytes 3
    // and 4 with zeros.
    EXPECT_EQ(mem.Seek(2, CFile::end), 5u);
    mem.Write("z", 1);
    const std::vector<uint8_t> expected{'a', 'b', 'c', 0, 0, 'z'};
    EXPECT_EQ(mem.Data(), expected);

    std::vector<uint8_t> big(100000, 7);
    mem.SeekToBegin();
    // This write overlaps the six bytes there and runs on past them, so the length becomes 100000
    // and not 100006.
    mem.Write(big.data(), static_cast<unsigned>(big.size()));
    EXPECT_EQ(mem.GetLength(), 100000u);
    EXPECT_EQ(mem.GetPosition(), 100000u);
}

TEST(MemFile, ReadsSeeksAndRefusesNegativePositions)
{
    CMemFile mem("0123456789", 10);
    char buf[4] = {};
    EXPECT_EQ(mem.Seek(-3, CFile::end), 7u);
    // Four bytes are asked for from position 7 of 10, so three come and the position is then 10.
    EXPECT_EQ(mem.Read(buf, 4), 3u);
    EXPECT_EQ(std::string(buf, 3), "789");
    EXPECT_EQ(mem.Read(buf, 4), 0u);
    // Two back from 10 is 8, the position that the refused seek below must leave alone.
    EXPECT_EQ(mem.Seek(-2, CFile::current), 8u);
    EXPECT_THROW(mem.Seek(-1, CFile::begin), CFileException);
    EXPECT_EQ(mem.GetPosition(), 8u) << "a refused seek keeps the position";
    EXPECT_EQ(mem.Seek(50, CFile::begin), 50u);
    EXPECT_EQ(mem.Read(buf, 4), 0u) << "reading past the end gives nothing";
}

TEST(MemFile, SetLengthAndDetach)
{
    CMemFile mem(std::vector<uint8_t>{1, 2, 3, 4});
    mem.SeekToEnd();
    mem.SetLength(2);
    // The position stood at 4 and is pulled back to the new end.
    EXPECT_EQ(mem.GetPosition(), 2u);
    mem.SetLength(3);
    // Growing again adds a zero; the 3 cut off before does not come back.
    EXPECT_EQ(mem.Data(), (std::vector<uint8_t>{1, 2, 0}));
    // The bytes are handed out and the memory file is left empty, with its position at the start.
    const std::vector<uint8_t> bytes = mem.Detach();
    EXPECT_EQ(bytes.size(), 3u);
    EXPECT_EQ(mem.GetLength(), 0u);
    EXPECT_EQ(mem.GetPosition(), 0u);
}

class SafeFileWriterTest : public ::testing::Test {
protected:
    // Counts every direct entry, folders included, whatever its name, so a leftover temporary
    // shows without the test knowing what it is called.
    size_t FilesInFolder() const
    {
        size_t n = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path()))
            ++n;
        return n;
    }

    // Must stay declared before target: members are initialised in order of declaration, and
    // target is built from the folder's path.
    TestFolder folder;
    std::string target = folder / "drawing.kv1";
};

TEST_F(SafeFileWriterTest, UncommittedWriteLeavesOldFileIntact)
{
    WriteBytes(target, "old contents");
    {
        CSafeFileWriter writer(target.c_str());
        writer.Write("new", 3);
        EXPECT_EQ(ReadBytes(target), "old contents") << "nothing reaches the target before Commit";
        // The second entry is the temporary, which lies in the same folder as its target.
        EXPECT_EQ(FilesInFolder(), 2u);
    }
    EXPECT_EQ(ReadBytes(target), "old contents");
    EXPECT_EQ(FilesInFolder(), 1u) << "the temporary file is removed";
}

TEST_F(SafeFileWriterTest, FailureDuringSaveKeepsOldFile)
{
    WriteBytes(target, "old");
    try {
        CSafeFileWriter writer(target.c_str());
        writer.Write("partial", 7);
        // The exception comes from the caller and not from the writer. Unwinding destroys the
        // writer without a commit, and that alone has to remove the temporary.
        throw std::runtime_error("save failed half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(FilesInFolder(), 1u);
}

// A write that fits the buffer cannot fail on a full disk; the commit does,
// and must leave the old file as it was.
TEST_F(SafeFileWriterTest, DiskFilledBeforeCommitKeepsOldFile)
{
    WriteBytes(target, "old");
    // The writer is declared outside the block with the limit, so it is still alive at the final
    // checks. One entry in the folder then means that the failed commit itself removed the
    // temporary, without waiting for the destructor.
    CSafeFileWriter writer(target.c_str());
    {
        FileSizeLimit full(16);
        // These 23 bytes exceed the limit of 16, so they cannot all reach the disk when the commit
        // passes them on.
        writer.Write("more than sixteen bytes", 23);
        try {
            writer.Commit();
            FAIL() << "the commit reported success";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::diskFull);
        }
    }
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(SafeFileWriterTest, CommitReplacesAndKeepsPermissions)
{
    WriteBytes(target, "old");
    // The permissions are set before the writer opens, so that it can find them on the old file.
    // The replacement is another file and would not have them by itself.
    chmod(target.c_str(), 0640);
    CSafeFileWriter writer(target.c_str());
    writer.Write("new", 3);
    writer.Commit();
    EXPECT_EQ(ReadBytes(target), "new");
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FilesInFolder(), 1u);
    EXPECT_THROW(writer.Commit(), CFileException) << "a second commit has nothing to commit";
}

TEST_F(SafeFileWriterTest, NewFileAndAbort)
{
    CSafeFileWriter writer;
    ASSERT_TRUE(writer.Open(target.c_str()));
    writer.Write("x", 1);
    // Abort removes the temporary at once, and as there was no target before, the folder is empty
    // again. The same writer can then be opened a second time.
    writer.Abort();
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(FilesInFolder(), 0u);

    ASSERT_TRUE(writer.Open(target.c_str()));
    writer.Write("y", 1);
    writer.Commit();
    EXPECT_EQ(ReadBytes(target), "y");
}

TEST_F(SafeFileWriterTest, StaleTemporariesOfTheTargetGoOnItsNextSave)
{
    WriteBytes(target, "old");
    const std::vector<std::string> stale = {"drawing.kv1.tmp-a1B2c3", "drawing.kv1.tmp-XXXXXX"};
    // Near misses of the temporary's name, which has six letters or digits after ".tmp-". Here are
    // five, seven, one with a '-' among them and one that belongs to another target; the last two
    // lack the marker altogether.
    const std::vector<std::string> kept = {"drawing.kv1.tmp-a1B2c", "drawing.kv1.tmp-a1B2c34",
                                           "drawing.kv1.tmp-a1-2c3", "other.kv1.tmp-a1B2c3",
                                           "drawing.kv1.bak", "notes.txt"};
    for (const std::string& name : stale)
        WriteBytes(folder / name, "killed midway");
    for (const std::string& name : kept)
        WriteBytes(folder / name, "the user's");
    // "folder" has six letters and so fits the pattern; what must save this entry is that it is a
    // directory.
    std::filesystem::create_directory(folder / "drawing.kv1.tmp-folder");
    {
        CSafeFileWriter uncommitted(target.c_str());
        uncommitted.Write("x", 1);
    }
    // One target, two stale files, six kept ones and the directory: ten entries, as the
    // uncommitted writer took its own temporary with it.
    EXPECT_EQ(FilesInFolder(), 1u + stale.size() + kept.size() + 1u) << "only a commit tidies up";

    CSafeFileWriter writer(target.c_str());
    writer.Write("new", 3);
    writer.Commit();
    EXPECT_EQ(ReadBytes(target), "new");
    for (const std::string& name : stale)
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(ReadBytes(folder / name), "the user's") << name;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "drawing.kv1.tmp-folder"));
}

// A file without write permission is not replaced behind its back (the
// folder would allow the rename); the refusal leaves nothing beside it.
TEST_F(SafeFileWriterTest, ReadOnlyTargetIsRefusedAndKept)
{
    WriteBytes(target, "old");
    chmod(target.c_str(), 0444);
    CSafeFileWriter writer;
    CFileException err;
    // Root may write to any file whatever its mode, and this test does not skip for root, so the
    // refusal has to go by the permission bits. It is reported by Open and thrown by the
    // constructor.
    EXPECT_FALSE(writer.Open(target.c_str(), CFile::modeWrite, &err));
    EXPECT_EQ(err.m_cause, CFileException::accessDenied);
    EXPECT_THROW(CSafeFileWriter{target.c_str()}, CFileException);
    EXPECT_EQ(ReadBytes(target), "old");
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(FilesInFolder(), 1u);
}

// The new file takes the old one's owner and group with its permissions;
// only a process allowed to give files away can show it.
TEST_F(SafeFileWriterTest, ReplacedFileKeepsItsOwnerAndGroup)
{
    constexpr uid_t kOther = 65534;
    WriteBytes(target, "old");
    chmod(target.c_str(), 0664);
    if (chown(target.c_str(), kOther, kOther) != 0)
        GTEST_SKIP() << "files cannot be given to another user here";
    CSafeFileWriter writer(target.c_str());
    writer.Write("new", 3);
    writer.Commit();
    struct stat st {};
    // The status is taken by path after the commit, so it describes the file that took the old
    // one's place.
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(st.st_uid, kOther);
    EXPECT_EQ(st.st_gid, kOther);
    EXPECT_EQ(st.st_mode & 07777, 0664u);
}

// Start-up clears what killed saves left in a folder: temporaries of the
// writer's pattern that are old enough and that no writer holds.
TEST_F(SafeFileWriterTest, StaleTemporariesOfAFolderAreRemoved)
{
    // Moves a file's last write time back by the given seconds. It has to run after the contents
    // are written, since writing sets the time anew.
    const auto age = [&](const std::string& name, int seconds) {
        const std::filesystem::path path = folder / name;
        std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - std::chrono::seconds(seconds));
    };
    // What comes before ".tmp-" does not matter and may even be empty, as in the last name.
    const std::vector<std::string> stale = {"a.kv1.tmp-a1B2c3", "Rib 7.ini.tmp-XXXXXX", ".tmp-000000"};
    const std::vector<std::string> kept = {"a.kv1.tmp-a1B2c", "a.kv1.tmp-a1-2c3", "a.kv1", "notes.txt"};
    for (const std::string& name : stale)
        WriteBytes(folder / name, "killed midway");
    for (const std::string& name : kept)
        WriteBytes(folder / name, "the user's");
    // This name fits the pattern as well, but the file keeps its present time and is younger than
    // the 3600 seconds asked for below.
    WriteBytes(folder / "young.kv1.tmp-q9W8e7", "being written");
    for (const std::string& name : stale)
        age(name, 7200);
    for (const std::string& name : kept)
        age(name, 7200);
    std::filesystem::create_directory(folder / "old.kv1.tmp-folder");
    CSafeFileWriter inUse(target.c_str());
    inUse.Write("x", 1);
    // The byte is passed on before the file is aged; a write arriving later would make it look
    // young again.
    inUse.Flush();
    const std::string inUseName = std::filesystem::path(inUse.GetTempPath().str()).filename().string();
    // Now the temporary fits by name and by age, 7200 against 3600 seconds, so only the writer
    // still holding it can keep it from removal.
    age(inUseName, 7200);

    // The result is the number of files removed, here three.
    EXPECT_EQ(RemoveStaleSaveTemporaries(folder.path().c_str(), 3600), static_cast<int>(stale.size()));
    for (const std::string& name : stale)
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(ReadBytes(folder / name), "the user's") << name;
    EXPECT_TRUE(std::filesystem::exists(folder / "young.kv1.tmp-q9W8e7"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "old.kv1.tmp-folder"));
    EXPECT_TRUE(std::filesystem::exists(folder / inUseName)) << "a save in progress keeps its file";
    // The commit still succeeds after the clean-up, which shows that the temporary was left usable
    // and not merely present.
    inUse.Commit();
    EXPECT_EQ(ReadBytes(target), "x");
    // A folder that does not exist counts as nothing removed and raises no error.
    EXPECT_EQ(RemoveStaleSaveTemporaries((folder / "missing").c_str(), 0), 0);
}

TEST_F(SafeFileWriterTest, MissingFolderIsReported)
{
    CSafeFileWriter writer;
    CFileException err;
    // The writer does not create the folder; the cause is the same one a plain file gives for a
    // missing folder.
    EXPECT_FALSE(writer.Open((folder / "none/x.kv1").c_str(), CFile::modeWrite, &err));
    EXPECT_EQ(err.m_cause, CFileException::badPath);
}

TEST_F(SafeFileWriterTest, SymlinkedTargetStaysALink)
{
    const std::string real = folder / "real.ini";
    WriteBytes(real, "old");
    // A rename onto the link's own path would replace the link with a regular file and leave
    // real.ini old. The writer must therefore follow the link and replace the file it points to.
    std::filesystem::create_symlink(real, target);
    CSafeFileWriter writer(target.c_str());
    writer.Write("new", 3);
    writer.Commit();
    EXPECT_TRUE(std::filesystem::is_symlink(target));
    EXPECT_EQ(ReadBytes(real), "new");
}

}  // namespace

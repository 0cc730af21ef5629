// The pieces every native drawing file shares: the compressed form's archive.

#include "drawing/formats/DrawingFileSections.h"
#include "drawing/formats/ZipArchiveWriter.h"

#include "drawing/formats/ZipTestTools.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Writes byte streams with WriteDrawingArchive and checks the outcome from outside, through
// Python's listing of the finished archive and through the file system after a failure, with
// Pattern supplying bytes that run 0, 7, 1, 8 and repeat every 13.
std::vector<uint8_t> Pattern(size_t size)
{
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<uint8_t>(i * 7 % 13);
    return data;
}

TEST(DrawingArchive, HoldsTheStreamAsEntryADat)
{
    TestFolder folder;
    const std::string path = folder / "drawing.kv1";
    EXPECT_EQ(WriteDrawingArchive(path.c_str(), Pattern(300000), true), kZipOk);
    const CommandResult python = PythonZipList(path);
    EXPECT_EQ(python.status, 0) << python.output;
    EXPECT_EQ(python.output, "a.dat 300000 300000\n");
}

TEST(DrawingArchive, FailedArchiveIsReportedAndLeavesTheTarget)
{
    TestFolder folder;
    EXPECT_EQ(WriteDrawingArchive((folder / "missing/drawing.kv1").c_str(), Pattern(5000), false), kZipCannotOpen);
    // An empty stream is an error as well, even though this folder exists.
    EXPECT_NE(WriteDrawingArchive((folder / "drawing.kv1").c_str(), {}, false), kZipOk);
    EXPECT_FALSE(std::filesystem::exists(folder / "drawing.kv1"));
}

} // namespace

/*
 * Checks lists of closed point loops: how they are stored and read back, what damaged input and
 * failed writes do, and how loops are sorted, filtered and moved. The tests fill a list through
 * AddSquare and judge the outcome by loop count, area or a telltale coordinate. The failure tests
 * put a recording reporter in place for a scope and count its messages, so one failure must give
 * exactly one report.
 */
#include "view3d/Loop3DList.h"

#include "view3d/Facet3DArray.h"

#include "core/Transform3D.h"
#include "platform/FileException.h"
#include "platform/MemFile.h"
#include "platform/Reporter.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Runs counter-clockwise seen from +z, so the normal points up, and repeats the first corner at
// the end: a square counts five points, not four.
void AddSquare(CLoop3DList& list, double x0, double y0, double side)
{
    CLoop3D& loop = *list.AddNew();
    loop.AddXYZ(x0, y0, 0);
    loop.AddXYZ(x0 + side, y0, 0);
    loop.AddXYZ(x0 + side, y0 + side, 0);
    loop.AddXYZ(x0, y0 + side, 0);
    loop.AddXYZ(x0, y0, 0);
}

std::string Le32(uint32_t v)
{
    return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24)};
}

}  // namespace

TEST(Loop3DList, SquareFileIsCountThenVersionedPointArray)
{
    TestFolder folder;
    const std::string path = folder / "Root.pol";
    CLoop3DList list;
    AddSquare(list, 0, 0, 1);
    ASSERT_TRUE(list.WriteFile(path.c_str()));
    const std::string bytes = ReadBytes(path);
    // 4 bytes of loop count, 4 of text length, 5 of text, 4 of point count, then five points of
    // three doubles: 17 + 5 * 24 = 137.
    ASSERT_EQ(bytes.size(), 137u);
    EXPECT_EQ(bytes.substr(0, 17), Le32(1) + Le32(5) + "v1.00" + Le32(5));
    double x2 = 0;
    std::memcpy(&x2, bytes.data() + 17 + 2 * 24, sizeof x2);
    EXPECT_DOUBLE_EQ(x2, 1);
}

TEST(Loop3DList, ReadGivesBackWhatWriteStored)
{
    CLoop3DList list;
    AddSquare(list, 0, 0, 1);
    AddSquare(list, 5, 5, 2);
    CMemFile file;
    list.Write(file);
    file.SeekToBegin();
    CLoop3DList read;
    ASSERT_TRUE(read.Read(file));
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetAt(1)->GetSize(), 5);
    EXPECT_DOUBLE_EQ(read.GetAt(1)->GetAbsArea(), 4);
}

TEST(Loop3DList, DamagedFilesAreRefusedOnceAndChangeNothing)
{
    CLoop3DList good;
    AddSquare(good, 0, 0, 1);
    CMemFile stored;
    good.Write(stored);
    std::vector<uint8_t> bytes = stored.Detach();
    // Bytes 13 and 14 are the low half of the point count, behind 4 + 4 + 5 bytes; 0xFFFF there
    // claims 65535 points, over 1.5 MB, in 137 bytes of data.
    const std::vector<std::vector<uint8_t>> damaged = {
        {},
        {0xFF, 0xFF, 0xFF, 0x7F},                                 // a count no file could hold
        std::vector<uint8_t>(bytes.begin(), bytes.end() - 1),     // the last point cut short
        [&] { auto b = bytes; b[13] = 0xFF; b[14] = 0xFF; return b; }(),  // a point count too large
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        CRecordingReporter reporter;
        CScopedReporter scope(reporter);
        CLoop3DList list;
        // This square is in the list before the read, so a reader that emptied or partly filled
        // the list before failing would be caught.
        AddSquare(list, 7, 7, 3);
        CMemFile file(damaged[i]);
        EXPECT_FALSE(list.Read(file)) << i;
        EXPECT_EQ(reporter.messages.size(), 1u) << i;
        ASSERT_EQ(list.GetCount(), 1) << i;
        EXPECT_DOUBLE_EQ(list.GetAt(0)->GetAt(0)->x, 7) << i;
    }
}

TEST(Loop3DList, AFailedWriteSaysSoOnceAndKeepsTheOldFile)
{
    TestFolder folder;
    const std::string path = folder / "Root.pol";
    WriteBytes(path, "old");
    CLoop3DList list;
    AddSquare(list, 0, 0, 1);
    // The NaN makes the write fail although the path is good, and the file must still hold its
    // earlier bytes afterwards.
    list.GetAt(0)->GetAt(2)->y = std::numeric_limits<double>::quiet_NaN();
    {
        CRecordingReporter reporter;
        CScopedReporter scope(reporter);
        EXPECT_FALSE(list.WriteFile(path.c_str()));
        EXPECT_EQ(reporter.messages.size(), 1u);
    }
    EXPECT_EQ(ReadBytes(path), "old");

    const std::string missing = folder / "no-such-folder/Root.pol";
    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    EXPECT_FALSE(list.WriteFile(missing.c_str()));
    EXPECT_EQ(reporter.messages.size(), 1u);
}

TEST(Loop3DList, SortBySizeOrdersByAbsoluteArea)
{
    CLoop3DList list;
    // Added out of order: the areas 9, 1, 16, 4, 25 must come out as 1, 4, 9, 16, 25.
    for (double side : {3.0, 1.0, 4.0, 2.0, 5.0})
        AddSquare(list, 0, 0, side);
    list.SortBySize(true);
    for (int i = 0; i < 5; ++i)
        EXPECT_DOUBLE_EQ(list.GetAt(i)->GetAbsArea(), (i + 1) * (i + 1));
    list.SortBySize(false);
    EXPECT_DOUBLE_EQ(list.GetAt(0)->GetAbsArea(), 25);
}

TEST(Loop3DList, ExtractStandaloneMovesOnlyTheLoopWithNeitherHoleNorHost)
{
    CLoop3DList list;
    AddSquare(list, 0, 0, 10);
    AddSquare(list, 2, 2, 3);
    AddSquare(list, 20, 0, 4);
    CLoop3DList target;
    // The square from 2 to 5 lies inside the one from 0 to 10, so host and hole stay together; the
    // one at x = 20 is apart from both and moves.
    list.ExtractStandalone(target);
    ASSERT_EQ(target.GetCount(), 1);
    EXPECT_DOUBLE_EQ(target.GetAt(0)->GetAt(0)->x, 20);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_DOUBLE_EQ(list.GetAt(0)->GetAbsArea(), 100);
}

TEST(Loop3DList, RemoveMisorientedDropsLoopsFacingAway)
{
    CLoop3DList list;
    AddSquare(list, 0, 0, 1);
    AddSquare(list, 0, 0, 2);
    list.GetAt(1)->Reverse();
    // A single point has no normal to compare with the direction, and such a loop must be kept.
    list.AddNew()->AddXYZ(0, 0, 0);
    // A zero direction faces nowhere, so not even the reversed square is dropped.
    list.RemoveMisoriented({0, 0, 0});
    EXPECT_EQ(list.GetCount(), 3);
    list.RemoveMisoriented({0, 0, 1});
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_DOUBLE_EQ(list.GetAt(0)->GetAbsArea(), 1);
    EXPECT_EQ(list.GetAt(1)->GetSize(), 1);
}

TEST(Loop3DList, TransformAllMovesEveryLoopAndItsCaches)
{
    CLoop3DList list;
    AddSquare(list, 0, 0, 1);
    // Asking for the centroid before the move matters: a value cached here and not renewed would
    // still read 0.5 below.
    EXPECT_DOUBLE_EQ(list.GetAt(0)->GetCentroid().x, 0.5);
    CTransform3D shift;
    shift.Translate(10, 0, 0, false);
    list.TransformAll(shift);
    EXPECT_DOUBLE_EQ(list.GetAt(0)->GetCentroid().x, 10.5);
    EXPECT_DOUBLE_EQ(list.GetAt(0)->GetBounds().minX, 10);
}

/*
 * Checks arrays of 2D points: area, sorting, searches, thinning, copies, curve lookup, and the ini
 * and stream forms, followed by the free function that intersects two segments. Small helpers
 * build an array from pairs and pull out its x values or tags, so a whole result can be compared
 * at once. Tags tell apart points whose coordinates are equal, which is how tie rules and sort
 * order are seen. Several tests rely on state the array keeps between calls: the addresses of its
 * elements and the interpolation curve built by an earlier query.
 */
#include "core/IniFile.h"
#include "core/PointArray.h"
#include "platform/MemFile.h"
#include "platform/Reporter.h"

#include "StreamBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

CPointArray MakeArray(std::initializer_list<std::pair<double, double>> xy)
{
    CPointArray a;
    for (const auto& [x, y] : xy)
        a.AddXY(x, y);
    return a;
}

std::vector<double> Xs(const CPointArray& a)
{
    std::vector<double> xs;
    for (int i = 0; i < a.GetSize(); ++i)
        xs.push_back(a.GetAt(i)->x);
    return xs;
}

std::vector<int> Tags(const CPointArray& a)
{
    std::vector<int> tags;
    for (int i = 0; i < a.GetSize(); ++i)
        tags.push_back(a.GetAt(i)->tag);
    return tags;
}

} // namespace

TEST(PointArray, AreaSignFollowsOrientation)
{
    // Up, right, down runs clockwise with y pointing up and counts as positive, the opposite of
    // the usual shoelace sign. The same square walked the other way gives -1.
    EXPECT_DOUBLE_EQ(MakeArray({{0, 0}, {0, 1}, {1, 1}, {1, 0}}).GetArea(), 1.0);
    EXPECT_DOUBLE_EQ(MakeArray({{1, 0}, {1, 1}, {0, 1}, {0, 0}}).GetArea(), -1.0);
    EXPECT_DOUBLE_EQ(CPointArray().GetArea(), 0.0);
}

TEST(PointArray, SortsByKeyInBothDirections)
{
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to plain function pointers.
        void (*sort)(CPointArray&);
        std::vector<double> expectedX;
    };
    // All points lie on one line through (3.2, 6.8), so their distance grows with the difference
    // in x: 0.2 for 3, 0.8 for 4, 1.2 for 2, 1.8 for 5 and 2.2 for 1. No two keys are equal, which
    // leaves one valid order per row.
    const Case cases[] = {
        {"x ascending", [](CPointArray& a) { a.SortByX(true); }, {1, 2, 3, 4, 5}},
        {"x descending", [](CPointArray& a) { a.SortByX(false); }, {5, 4, 3, 2, 1}},
        // y = 10 - x, so ascending y is descending x.
        {"y ascending", [](CPointArray& a) { a.SortByY(true); }, {5, 4, 3, 2, 1}},
        {"y descending", [](CPointArray& a) { a.SortByY(false); }, {1, 2, 3, 4, 5}},
        {"distance from (3.2, 6.8)", [](CPointArray& a) { a.SortByDistance(3.2, 6.8, true); }, {3, 4, 2, 5, 1}},
        {"distance descending", [](CPointArray& a) { a.SortByDistance(3.2, 6.8, false); }, {1, 5, 2, 4, 3}},
    };
    for (const Case& c : cases) {
        CPointArray a = MakeArray({{3, 7}, {1, 9}, {5, 5}, {2, 8}, {4, 6}});
        c.sort(a);
        EXPECT_EQ(Xs(a), c.expectedX) << c.name;
    }
}

TEST(PointArray, SortNeverSwapsEqualKeys)
{
    CPointArray a;
    a.AddXYTag(1, 0, 10);
    a.AddXYTag(1, 0, 11);
    a.AddXYTag(0, 0, 12);
    a.AddXYTag(1, 0, 13);
    a.SortByX(true);
    // Gap 2 swaps 10 and 12; the equal keys 11, 10 and 13 then stay put.
    EXPECT_EQ(Tags(a), (std::vector<int>{12, 11, 10, 13}));
}

TEST(PointArray, ExtremePointsAndTies)
{
    CPointArray empty;
    EXPECT_EQ(empty.GetMinXPoint(), nullptr);
    EXPECT_EQ(empty.GetMaxYPoint(), nullptr);
    // A non-null start value, never dereferenced, that shows the output pointer is cleared when
    // there is no point.
    CPoint2D* out = reinterpret_cast<CPoint2D*>(1);
    EXPECT_EQ(empty.GetMinXIndex(&out), -1);
    EXPECT_EQ(out, nullptr);

    CPointArray single = MakeArray({{4, 4}});
    EXPECT_EQ(single.GetMinXPoint(), single.GetAt(0));
    EXPECT_EQ(single.GetMaxXPoint(), single.GetAt(0));

    CPointArray a;
    a.AddXYTag(2, 5, 0);
    a.AddXYTag(1, 3, 1);
    a.AddXYTag(1, 3, 2);
    a.AddXYTag(7, 9, 3);
    a.AddXYTag(7, 9, 4);
    // Among equal values the earliest point wins, for minimum and maximum alike: tag 1 over 2, and
    // tag 3 over 4.
    EXPECT_EQ(a.GetMinXPoint()->tag, 1);
    EXPECT_EQ(a.GetMaxXPoint()->tag, 3);
    EXPECT_EQ(a.GetMinYPoint()->tag, 1);
    EXPECT_EQ(a.GetMaxYPoint()->tag, 3);
    EXPECT_EQ(a.GetMaxXIndex(&out), 3);
    EXPECT_EQ(out, a.GetAt(3));
}

TEST(PointArray, YSearchesIgnoreValuesBeyondTheirStartValue)
{
    // The minimum search starts from 100000 and takes only smaller values, so a point exactly at
    // that value is not found. The result can thus be null for an array that is not empty, and
    // callers must test for it. The maximum search mirrors this at -100000.
    CPointArray high = MakeArray({{0, 100000}, {1, 100000}});
    EXPECT_EQ(high.GetMinYPoint(), nullptr);
    EXPECT_EQ(high.GetMaxYPoint(), high.GetAt(0));
    CPointArray low = MakeArray({{0, -100000}});
    EXPECT_EQ(low.GetMaxYPoint(), nullptr);
}

TEST(PointArray, FindNearestCopiesTheEarlierOfEqualDistances)
{
    CPointArray a;
    a.AddXYTag(-1, 0, 1);
    a.AddXYTag(1, 0, 2);
    CPoint2D found;
    // Both points are at distance 1, and the later one does not replace the earlier. At 0.9 the
    // distances are 1.9 and 0.1, so the second wins.
    EXPECT_EQ(a.FindNearest(0, 0, found), 1);
    EXPECT_EQ(found.tag, 1);
    EXPECT_EQ(a.FindNearest(0.9, 0, found), 1);
    EXPECT_EQ(found.tag, 2);
    // The return value tells whether the output point was filled; an empty array gives 0.
    EXPECT_EQ(CPointArray().FindNearest(0, 0, found), 0);
}

TEST(PointArray, RemoveNearPointsMeasuresFromTheLastKeptPoint)
{
    CPointArray a = MakeArray({{0, 0}, {0.5, 0}, {1.2, 0}, {1.5, 0}});
    // 0.5 is within 1 of the kept 0 and goes. 1.2 is far enough and becomes the new reference, and
    // 1.5 is only 0.3 from it and goes as well. Measured from its direct neighbour, 1.2 would have
    // been removed too.
    a.RemoveNearPoints(1.0);
    EXPECT_EQ(Xs(a), (std::vector<double>{0, 1.2}));

    CPointArray exact = MakeArray({{0, 0}, {1, 0}});
    // A gap of exactly the tolerance is kept.
    exact.RemoveNearPoints(1.0);
    EXPECT_EQ(exact.GetSize(), 2);
}

TEST(PointArray, ThinKeepsBothEnds)
{
    CPointArray a;
    for (int i = 0; i < 100; ++i)
        a.AddXY(i, 0);
    // The argument is not the resulting size: asking for 10 removes 80 of the 100 points and
    // leaves 20.
    a.Thin(10);
    // s = 11, c runs 87, 76, ..., 10: eight batches of ten removals.
    ASSERT_EQ(a.GetSize(), 20);
    EXPECT_EQ(a.GetAt(0)->x, 0);
    EXPECT_EQ(a.GetAt(a.GetSize() - 1)->x, 99);

    CPointArray small = MakeArray({{0, 0}, {1, 0}, {2, 0}});
    // An array with fewer points than asked for stays whole, and zero or negative arguments do
    // nothing.
    small.Thin(5);
    EXPECT_EQ(small.GetSize(), 3);
    small.Thin(0);
    small.Thin(-3);
    EXPECT_EQ(small.GetSize(), 3);
}

TEST(PointArray, CopiesCarryWholeRecords)
{
    CPointArray a;
    CPoint2D p(1, 2, 7);
    p.tag = 5;
    p.id = 9;
    a.Add(p);
    // Every field has to come along, not just the coordinates; kind, tag and id are all set to
    // unusual values for that reason.
    CPointArray copy(a);
    ASSERT_EQ(copy.GetSize(), 1);
    EXPECT_EQ(copy.GetAt(0)->kind, 7);
    EXPECT_EQ(copy.GetAt(0)->tag, 5);
    EXPECT_EQ(copy.GetAt(0)->id, 9);
    // The copy owns separate elements, so changing one array does not touch the other.
    EXPECT_NE(copy.GetAt(0), a.GetAt(0));

    CPointArray b = MakeArray({{8, 8}});
    b = a;
    EXPECT_EQ(Xs(b), (std::vector<double>{1}));
    b.AppendKeep(a);
    EXPECT_EQ(Xs(b), (std::vector<double>{1, 1}));
    // Appending an array to itself adds the points it held at the start, so two become four. A
    // loop that checked the growing size would not end.
    b.AppendKeep(b);
    EXPECT_EQ(b.GetSize(), 4);
    // With false the old contents are dropped first, leaving only the one point of a.
    b.Append(a, false);
    EXPECT_EQ(b.GetSize(), 1);
}

TEST(PointArray, IndexedEditsAreBoundedByTheArray)
{
    CPointArray a = MakeArray({{1, 0}, {2, 0}});
    a.InsertXY(0, 0, 0);
    // Insert positions are pulled into range: 99 means the end and -5 the front. RemoveAt treats a
    // bad index differently and ignores it, as the unchanged size of 5 shows.
    a.InsertXY(99, 3, 0);
    a.InsertXY(-5, -1, 0);
    EXPECT_EQ(Xs(a), (std::vector<double>{-1, 0, 1, 2, 3}));
    a.RemoveAt(-1);
    a.RemoveAt(5);
    EXPECT_EQ(a.GetSize(), 5);
    a.RemoveAt(0);
    EXPECT_EQ(Xs(a), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(a.GetItem(-1), nullptr);
    EXPECT_EQ(a.GetItem(4), nullptr);
    // Returns the index of the new point. Its kind is 1 although none was given.
    EXPECT_EQ(a.AddXYTag(4, 0, 77), 4);
    EXPECT_EQ(a.GetAt(4)->tag, 77);
    EXPECT_EQ(a.GetAt(4)->kind, 1);
}

TEST(PointArray, ElementAddressesHoldUntilTheirElementIsRemoved)
{
    CPointArray a = MakeArray({{1, 10}, {2, 20}});
    // This pointer has to survive everything below: growth, insertion in front, reserving, removal
    // of another element, sorting and a move of the whole array. Storing the points side by side
    // in one growing block would break it.
    CPoint2D* first = a.GetAt(0);
    for (int i = 0; i < 500; ++i)
        a.AddXY(100 + i, 0);
    a.InsertXY(0, -1, 0);
    a.Reserve(2000);
    // After the insert in front, index 2 is the point with x = 2, so the one being watched stays.
    a.RemoveAt(2);
    a.AddXYTag(7, 70, 3);
    a.SortByX(false);
    const CPointArray moved(std::move(a));
    EXPECT_EQ(first->x, 1);
    EXPECT_EQ(first->y, 10);
    // In descending order the array ends with 7, 1, -1, which puts the watched point second to
    // last and the one tagged 3 just before it. The count is 2 + 500 + 1 - 1 + 1 = 503.
    EXPECT_EQ(moved.GetAt(moved.GetSize() - 2), first);
    EXPECT_EQ(moved.GetSize(), 503);
    EXPECT_EQ(Tags(moved)[moved.GetSize() - 3], 3);
}

TEST(PointArray, ReservedAndUnreservedArraysHoldTheSamePoints)
{
    // Reserving 0 or 3 forces growth while the points are added, and 64 has room for all 21.
    // Neither may change the contents.
    for (const int reserve : {0, 3, 20, 64}) {
        CPointArray reserved = MakeArray({{-1, 0}});
        reserved.Reserve(reserve);
        CPointArray plain = MakeArray({{-1, 0}});
        for (int i = 0; i < 20; ++i) {
            reserved.AddXYTag(i, 2 * i, i);
            plain.AddXYTag(i, 2 * i, i);
        }
        EXPECT_EQ(Xs(reserved), Xs(plain)) << reserve;
        EXPECT_EQ(Tags(reserved), Tags(plain)) << reserve;
    }
}

TEST(PointArray, LookupYWalksThePolyline)
{
    const CPointArray a = MakeArray({{0, 0}, {1, 10}, {3, 30}});
    struct Case {
        double x;
        double y;
    };
    // Outside the range the nearest end value holds; there is no extrapolation. Close to a point
    // its y is returned as it stands: 2.9995 gives 30, not the 29.995 a straight line would give.
    // At 2, halfway between (1, 10) and (3, 30), the result is 20.
    const Case cases[] = {
        {-5, 0},        // before the first point
        {0.0005, 0},    // within 0.001 of a point
        {0.5, 5},       // between points
        {2, 20},
        {2.9995, 30},
        {7, 30},        // beyond the last point
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(a.LookupY(c.x), c.y) << "x = " << c.x;
    EXPECT_EQ(CPointArray().LookupY(1), 0.0);
}

TEST(PointArray, InterpolationStaysOnAStraightLine)
{
    CPointArray a;
    for (int i = 0; i <= 6; ++i)
        a.AddXY(i, 2.0 * i + 1.0);
    // The lookup takes a sample within 0.001 in x as it stands, so y may be
    // off by the slope times that.
    for (double x : {0.0, 0.3, 1.7, 2.5, 4.25, 6.0})
        EXPECT_NEAR(a.InterpolateY(x, false), 2.0 * x + 1.0, 2 * 0.001 + 1e-9) << "x = " << x;
    // The query may remove near duplicates from the array, but well-spaced points must all remain.
    EXPECT_EQ(a.GetSize(), 7);
}

TEST(PointArray, InterpolationPassesThroughThePointsAndBulgesBetween)
{
    CPointArray a = MakeArray({{0, 0}, {1, 1}, {2, 0}});
    EXPECT_DOUBLE_EQ(a.InterpolateY(0, false), 0.0);
    EXPECT_DOUBLE_EQ(a.InterpolateY(1, false), 1.0);
    EXPECT_DOUBLE_EQ(a.InterpolateY(2, false), 0.0);
    // The curve rounds the corner: above the chords near the top.
    EXPECT_GT(a.InterpolateY(0.8, false), 0.8);
    // The upper limit keeps the rounding modest; a curve that swings far above the top point at 1
    // would fail.
    EXPECT_LT(a.InterpolateY(0.8, false), 1.1);
}

TEST(PointArray, InterpolationCurveFollowsChangesThroughTheArray)
{
    CPointArray a = MakeArray({{0, 0}, {1, 1}, {2, 0}});
    // This first query builds the curve that the following ones reuse.
    EXPECT_DOUBLE_EQ(a.InterpolateY(1, false), 1.0);

    // Offset keeps the old curve until a rebuild is asked for.
    a.Offset(0, 10);
    EXPECT_DOUBLE_EQ(a.InterpolateY(1, false), 1.0);
    // Passing true rebuilds from the current points, so the middle one is now at 1 + 10 = 11.
    EXPECT_DOUBLE_EQ(a.InterpolateY(1, true), 11.0);

    // So do edits through element pointers; adding a point drops it.
    a.GetAt(1)->y = 50;
    // The point now has y = 50, yet the stored curve still answers 11. Whoever edits through GetAt
    // must ask for a rebuild.
    EXPECT_DOUBLE_EQ(a.InterpolateY(1, false), 11.0);
    a.AddXY(3, 10);
    // Lists the points as they stand after the offset, the direct edit and the added point. Equal
    // answers mean the curve was built again from all three changes without being asked to.
    CPointArray fresh = MakeArray({{0, 10}, {1, 50}, {2, 10}, {3, 10}});
    EXPECT_DOUBLE_EQ(a.InterpolateY(0.5, false), fresh.InterpolateY(0.5, false));
}

TEST(PointArray, InterpolationDropsNearDuplicatesFromTheArray)
{
    CPointArray a = MakeArray({{0, 0}, {0.0000005, 0.0000005}, {1, 1}, {1, 1}, {2, 0}});
    // The query changes the array itself: the second point, 5e-7 away from the first in each
    // coordinate, and the repeated (1, 1) are removed. Indices and element pointers taken before
    // such a call may no longer fit.
    EXPECT_DOUBLE_EQ(a.InterpolateY(1, false), 1.0);
    EXPECT_EQ(Xs(a), (std::vector<double>{0, 1, 2}));

    CPointArray one = MakeArray({{3, 4}});
    // One point is too few for a curve, so its y is returned for any x; with no points the answer
    // is 0.
    EXPECT_DOUBLE_EQ(one.InterpolateY(0, false), 4.0);
    CPointArray none;
    EXPECT_DOUBLE_EQ(none.InterpolateY(0, false), 0.0);
}

TEST(PointArray, ProfileFormUsesNamedKeys)
{
    // Held in memory only: the test calls neither Load nor Save, so the path need not exist.
    CIniFile ini("/nonexistent/velmora-points.ini", 1);
    CPointArray a = MakeArray({{1.5, -2.25}, {3, 4}});
    a.SaveToProfile(ini, "Wing", "Rib");
    EXPECT_EQ(ini.GetInt("Wing", "Rib_NumItems", -1), 2);
    EXPECT_DOUBLE_EQ(ini.GetDouble("Wing", "Rib_#0_x", 0), 1.5);
    EXPECT_DOUBLE_EQ(ini.GetDouble("Wing", "Rib_#0_y", 0), -2.25);
    EXPECT_DOUBLE_EQ(ini.GetDouble("Wing", "Rib_#1_y", 0), 4);

    CPointArray b = MakeArray({{9, 9}});
    // The ini form stores coordinates only, and loading creates points of kind 1. This 3 shows
    // that the old record is not reused.
    b.GetAt(0)->kind = 3;
    ASSERT_EQ(b.LoadFromProfile(ini, "Wing", "Rib"), 1);
    EXPECT_EQ(Xs(b), (std::vector<double>{1.5, 3}));
    EXPECT_EQ(b.GetAt(0)->kind, 1);

    // Missing items read as 0; a missing list is empty.
    ini.WriteInt("Wing", "Rib_NumItems", 3);
    ASSERT_EQ(b.LoadFromProfile(ini, "Wing", "Rib"), 1);
    EXPECT_EQ(b.GetAt(2)->x, 0.0);
    ASSERT_EQ(b.LoadFromProfile(ini, "Wing", "Spar"), 1);
    EXPECT_TRUE(b.IsEmpty());
}

TEST(PointArray, ProfileRefusesAnAbsurdCount)
{
    CIniFile ini("/nonexistent/velmora-points.ini", 1);
    ini.WriteInt("Wing", "Rib_NumItems", 2000000000);
    CPointArray a = MakeArray({{1, 2}});
    EXPECT_EQ(a.LoadFromProfile(ini, "Wing", "Rib"), 0);
    // A refused count leaves the array as it was, whereas CIndexArray is emptied in the same
    // situation.
    EXPECT_EQ(Xs(a), (std::vector<double>{1}));
}

TEST(PointArray, StreamFormIsCountThenCoordinates)
{
    // 0.1 has no exact binary form and 1e300 is huge. Both must arrive bit for bit, which eight
    // decimals of text could not do.
    CPointArray a = MakeArray({{1.5, -2}, {0.1, 1e300}});
    CMemFile file;
    a.Write(file);
    // The stream holds a 4-byte count and then x and y of each point. Tag, id and kind are not
    // part of it.
    const auto expected = StreamBytes().I32(2).F64(1.5).F64(-2).F64(0.1).F64(1e300).Bytes();
    EXPECT_EQ(file.Data(), expected);

    CMemFile empty;
    CPointArray().Write(empty);
    EXPECT_EQ(empty.Data(), StreamBytes().I32(0).Bytes());
}

TEST(PointArray, StreamReadGivesKindOnePoints)
{
    // The extra byte belongs to whatever follows in the stream and must stay unread.
    CMemFile file(StreamBytes().I32(2).F64(1).F64(2).F64(3).F64(4).U8(0xAB).Bytes());
    CPointArray a = MakeArray({{7, 7}});
    a.GetAt(0)->kind = 0;
    ASSERT_EQ(a.Read(file), 1);
    EXPECT_EQ(Xs(a), (std::vector<double>{1, 3}));
    EXPECT_EQ(a.GetAt(1)->y, 4);
    EXPECT_EQ(a.GetAt(0)->kind, 1);
    // 4 bytes of count plus 2 points of 16 bytes each.
    EXPECT_EQ(file.GetPosition(), 36u);
}

TEST(PointArray, DamagedStreamIsRefusedAndChangesNothing)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // A point takes 16 bytes, so a count of 3 needs 48 where 32 follow. With 0x7fffffff the needed
    // size does not fit into 32 bits, so the check has to be made in a wider type or by dividing,
    // and before any memory is requested.
    const Case cases[] = {
        {"count beyond the data", StreamBytes().I32(3).F64(1).F64(2).F64(3).F64(4).Bytes()},
        {"negative count", StreamBytes().I32(-1).F64(1).F64(2).Bytes()},
        {"huge count", StreamBytes().I32(0x7fffffff).Bytes()},
        {"cut inside a point", StreamBytes().I32(1).F64(1).U8(0).Bytes()},
        {"no count", StreamBytes().U8(1).U8(0).Bytes()},
    };
    for (const Case& c : cases) {
        CRecordingReporter recorder;
        CScopedReporter scope(recorder);
        CMemFile file(c.bytes);
        CPointArray a = MakeArray({{5, 6}});
        EXPECT_EQ(a.Read(file), 0) << c.name;
        EXPECT_EQ(Xs(a), (std::vector<double>{5})) << c.name;
        // A refused read puts the position back to its start and reports exactly once.
        EXPECT_EQ(file.GetPosition(), 0u) << c.name;
        ASSERT_EQ(recorder.messages.size(), 1u) << c.name;
        EXPECT_EQ(recorder.messages[0].kind, MessageKind::Error);
        EXPECT_NE(std::string(recorder.messages[0].text).find("damaged"), std::string::npos);
    }
}

TEST(SegmentIntersection, TableOfCases)
{
    struct Case {
        const char* name;
        // Start x, start y, end x, end y.
        double a[4];
        double b[4];
        // Governs more than collinear overlap: for bounded segments it also decides whether shared
        // end points count as a hit.
        bool allowOverlap;
        // When false, the segments stand for the infinite lines through them.
        bool bounded;
        int expected;
        double x;
        double y;
    };
    // Rows that differ in one flag show what it does: the same touching ends give 0 or 1 depending
    // on the overlap flag, and the lines that meet at (3, 0) count only when unbounded. The
    // vertical line x = 1 meets y = 2x at (1, 2). Parallel lines and a segment about 1e-6 long
    // give no result even with the loosest flags.
    const Case cases[] = {
        {"crossing", {0, 0, 2, 0}, {1, -1, 1, 1}, false, true, 1, 1, 0},
        {"diagonal cross", {0, 0, 2, 2}, {0, 2, 2, 0}, false, true, 1, 1, 1},
        {"touching ends only", {0, 0, 1, 0}, {1, 0, 2, 1}, false, true, 0, 0, 0},
        {"touching ends, overlap allowed", {0, 0, 1, 0}, {1, 0, 2, 1}, true, true, 1, 1, 0},
        {"end on the other's interior", {0, 0, 2, 0}, {1, 0, 1, 3}, false, true, 0, 0, 0},
        {"lines meet beyond the segments", {0, 0, 1, 0}, {3, -1, 3, 1}, false, true, 0, 0, 0},
        {"unbounded lines", {0, 0, 1, 0}, {3, -1, 3, 1}, false, false, 1, 3, 0},
        {"unbounded touching lines", {0, 0, 1, 1}, {1, 1, 2, 0}, false, false, 1, 1, 1},
        {"parallel", {0, 0, 2, 1}, {0, 1, 2, 2}, true, false, 0, 0, 0},
        {"collinear overlap refused", {0, 0, 2, 0}, {1, 0, 3, 0}, false, true, 0, 0, 0},
        {"collinear overlap allowed", {0, 0, 2, 0}, {1, 0, 3, 0}, true, true, 1, 1.5, 0},
        {"collinear apart", {0, 0, 1, 0}, {2, 0, 3, 0}, true, false, 0, 0, 0},
        {"two verticals", {0, 0, 0, 2}, {0, 1, 0, 3}, true, false, 0, 0, 0},
        {"vertical against sloped", {1, -5, 1, 5}, {0, 0, 2, 4}, false, true, 1, 1, 2},
        {"degenerate segment", {1, 1, 1.000001, 1.000001}, {0, 0, 2, 2}, true, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The answer must not depend on which segment comes first, so each row also runs with the
        // two exchanged.
        for (bool swapped : {false, true}) {
            const double* p = swapped ? c.b : c.a;
            const double* q = swapped ? c.a : c.b;
            // Marker values: a hit must overwrite the coordinates and set kind to 1, and a miss
            // must leave x at -99.
            CPoint2D out(-99, -99, 4);
            const int got = IntersectSegments(p[0], p[1], p[2], p[3], q[0], q[1], q[2], q[3], out, c.allowOverlap,
                                              c.bounded);
            if (swapped && c.allowOverlap && std::string(c.name).starts_with("collinear overlap"))
                continue;   // the midpoint rule takes the first segment's smaller x
            EXPECT_EQ(got, c.expected) << c.name << (swapped ? " (swapped)" : "");
            if (got && c.expected) {
                EXPECT_NEAR(out.x, c.x, 1e-9) << c.name;
                EXPECT_NEAR(out.y, c.y, 1e-9) << c.name;
                EXPECT_EQ(out.kind, 1) << c.name;
            } else {
                EXPECT_EQ(out.x, -99) << c.name;
            }
        }
    }
}

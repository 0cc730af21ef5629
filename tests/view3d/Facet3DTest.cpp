/*
 * Checks single facets and the array that owns them: cached geometry, tests for bad shapes, ray
 * hits, copying, and the binary record. Both types keep computed values such as bounds until
 * ResetCache or a transform, so moving a corner directly leaves old answers in place. The tests
 * move corners with and without a reset to hold that rule. Copying a facet and appending an array
 * differ in what they carry over, which is checked on both sides.
 */
#include "view3d/Facet3D.h"
#include "view3d/Facet3DArray.h"

#include "core/Transform3D.h"
#include "platform/MemFile.h"
#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void ExpectPoint(const CPoint3D& p, double x, double y, double z)
{
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
    EXPECT_NEAR(p.z, z, 1e-12);
}

// Facet i has its corners at (i, 0, 0), (i + 1, 0, 0) and (i, 1, 0), so the strip spans x from 0
// to count and a facet can be told by its x.
CFacet3DArray Strip(int count)
{
    CFacet3DArray facets;
    for (int i = 0; i < count; ++i)
        facets.AddNew()->SetCorners({double(i), 0, 0}, {i + 1.0, 0, 0}, {double(i), 1, 0});
    return facets;
}

} // namespace

TEST(Facet3D, NormalCentroidBoundsAndDiagonalAreCached)
{
    CFacet3D facet({0, 0, 0}, {2, 0, 0}, {0, 2, 0});
    ExpectPoint(facet.GetNormal(), 0, 0, 1);
    ExpectPoint(facet.GetCentroid(), 2.0 / 3, 2.0 / 3, 0);
    const CBox3D box = facet.GetBounds();
    EXPECT_EQ(box.maxX, 2.0);
    EXPECT_EQ(box.maxY, 2.0);
    // The box measures 2 x 2 x 0, so its diagonal is the root of 4 + 4.
    EXPECT_DOUBLE_EQ(facet.GetDiagonal(), std::sqrt(8.0));
    // Corners moved without ResetCache keep the old answers.
    facet.SetCorner(2, {0, -2, 0});
    ExpectPoint(facet.GetNormal(), 0, 0, 1);
    // Corner 2 now lies on the other side of the x axis, which turns the winding over; the normal
    // shows it once the cache is dropped.
    facet.ResetCache();
    ExpectPoint(facet.GetNormal(), 0, 0, -1);
}

// Without a ResetCache between the two calls the moved corner already counts, unlike for a facet
// of ordinary size, whose cached values stay.
TEST(Facet3D, BoxNearTheOriginIsRecomputedEveryTime)
{
    CFacet3D facet({0, 0, 0}, {1e-6, 0, 0}, {0, 1e-6, 0});
    EXPECT_EQ(facet.GetBounds().maxX, 1e-6);
    facet.SetCorner(1, {2e-6, 0, 0});
    EXPECT_EQ(facet.GetBounds().maxX, 2e-6);
}

// Two coinciding corners make a facet degenerate; three distinct corners on one line make a
// sliver. Both are bad, but a sliver alone has a middle corner to find.
TEST(Facet3D, DegenerateAndSliverFacets)
{
    const CFacet3D coincident({0, 0, 0}, {0, 0, 0}, {10, 0, 0});
    EXPECT_TRUE(coincident.IsDegenerate());
    EXPECT_TRUE(coincident.IsBad());
    EXPECT_TRUE(coincident.GetNormal().IsZero());
    int corner = -1;
    EXPECT_FALSE(coincident.FindSliverCorner(corner));

    struct Case {
        CPoint3D p0, p1, p2;
        int corner;
    };
    // The expected corner is the one at x = 4, between 0 and 10, placed at each of the three
    // indices in turn.
    const Case slivers[] = {
        {{0, 0, 0}, {10, 0, 0}, {4, 0, 0}, 2},
        {{4, 0, 0}, {0, 0, 0}, {10, 0, 0}, 0},
        {{0, 0, 0}, {4, 0, 0}, {10, 0, 0}, 1},
    };
    for (const Case& c : slivers) {
        const CFacet3D sliver(c.p0, c.p1, c.p2);
        EXPECT_FALSE(sliver.IsDegenerate());
        EXPECT_TRUE(sliver.IsBad());
        ASSERT_TRUE(sliver.FindSliverCorner(corner));
        EXPECT_EQ(corner, c.corner);
    }
}

TEST(Facet3D, RayHitsInsideAndOnEdgesOnly)
{
    const CFacet3D facet({0, 0, 0}, {10, 0, 0}, {0, 10, 0});
    CPoint3D hit;
    ASSERT_TRUE(facet.IntersectRay({2, 2, 5}, {0, 0, -1}, hit));
    ExpectPoint(hit, 2, 2, 0);
    // The long edge is x + y = 10: (5, 5) lies on it and counts as a hit, (6, 6) lies beyond.
    EXPECT_TRUE(facet.IntersectRay({5, 5, 5}, {0, 0, -1}, hit));  // on the long edge
    EXPECT_FALSE(facet.IntersectRay({6, 6, 5}, {0, 0, -1}, hit));
    EXPECT_FALSE(facet.IntersectRay({2, 2, 5}, {0, 0, 1}, hit));  // plane behind
    EXPECT_FALSE(facet.IntersectRay({2, 2, 5}, {1, 0, 0}, hit));  // parallel
    // Origin on the plane inside the triangle: t = 0.
    ASSERT_TRUE(facet.IntersectRay({1, 1, 0}, {0, 0, 1}, hit));
    ExpectPoint(hit, 1, 1, 0);
    // Coinciding corners give a zero normal and so no plane to hit.
    EXPECT_FALSE(CFacet3D({0, 0, 0}, {0, 0, 0}, {1, 0, 0}).IntersectRay({0, 0, 1}, {0, 0, -1}, hit));
}

TEST(Facet3D, PointOnEdgeAndTransformKeepsCornerNormals)
{
    CFacet3D facet({0, 0, 0}, {10, 0, 0}, {0, 10, 0});
    EXPECT_TRUE(facet.IsPointOnEdge({5, 0, 0}));
    EXPECT_TRUE(facet.IsPointOnEdge({5, 5, 0}));
    EXPECT_FALSE(facet.IsPointOnEdge({2, 2, 0}));

    facet.SetCornerNormal(1, {0, 0, 1});
    facet.SetMark(3);
    CTransform3D move;
    move.Translate(1, 2, 3, false);
    facet.Transform(move);
    // Corners move with the translation, while the corner normal stays and the mark falls back to
    // 0.
    ExpectPoint(facet.Corner(1), 11, 2, 3);
    ExpectPoint(facet.CornerNormal(1), 0, 0, 1);
    EXPECT_EQ(facet.GetMark(), 0);
    EXPECT_EQ(facet.GetBounds().minX, 1.0);
}

// A copied facet takes mark and corner normals along, unlike one that comes in through Append.
TEST(Facet3D, CopyKeepsEverything)
{
    CFacet3D facet({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
    facet.SetMark(3);
    facet.SetCornerNormal(0, {0, 0, 1});
    (void)facet.GetNormal();
    CFacet3D copy;
    copy.CopyFrom(facet);
    EXPECT_EQ(copy.GetMark(), 3);
    ExpectPoint(copy.CornerNormal(0), 0, 0, 1);
    ExpectPoint(copy.Corner(1), 1, 0, 0);
}

TEST(Facet3DArray, AppendCopiesCornersOnlyAtEitherSideOfTheSizingLimit)
{
    // Runs one count on each side of the limit, since the result must not depend on how the room
    // is reserved.
    for (int count : {500, 501}) {
        SCOPED_TRACE(count);
        CFacet3DArray source = Strip(count);
        source.GetAt(0)->SetMark(3);
        source.GetAt(0)->SetCornerNormal(0, {0, 0, 1});
        CFacet3DArray target = Strip(1);
        target.Append(source);
        ASSERT_EQ(target.GetSize(), count + 1);
        // Index 0 of the target is its own facet from before, so source facet i lands at i + 1.
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(target.GetAt(i + 1)->Corner(1).x, source.GetAt(i)->Corner(1).x);
        EXPECT_EQ(target.GetAt(1)->GetMark(), 0);
        EXPECT_TRUE(target.GetAt(1)->CornerNormal(0).IsZero());
        target.CopyFrom(source);
        // CopyFrom replaces the contents, where Append added to them.
        EXPECT_EQ(target.GetSize(), count);
    }
}

TEST(Facet3DArray, BoundsAreCachedUntilReset)
{
    CFacet3DArray facets = Strip(3);
    CBox3D box = facets.GetBounds();
    EXPECT_EQ(box.minX, 0.0);
    EXPECT_EQ(box.maxX, 3.0);
    EXPECT_EQ(box.maxY, 1.0);
    // This corner held the largest x of the strip, so the array's box would grow to 7 if it were
    // not cached.
    facets.GetAt(2)->SetCorner(1, {7, 0, 0});
    EXPECT_EQ(facets.GetBounds().maxX, 3.0);
    facets.ResetCache();
    EXPECT_EQ(facets.GetBounds().maxX, 7.0);

    CTransform3D move;
    move.Translate(-10, 0, 0, false);
    facets.Transform(move);
    // Transform drops the cached box by itself; no ResetCache is needed after it.
    EXPECT_EQ(facets.GetBounds().minX, -10.0);

    CFacet3DArray empty;
    EXPECT_TRUE(empty.GetBounds().IsEmpty());
}

TEST(Facet3DArray, SnapRemoveBadAndCountSlivers)
{
    CFacet3DArray facets;
    facets.AddNew()->SetCorners({0.123456, 0, 0}, {1, 0, 0}, {0, 1, 0});
    facets.AddNew()->SetCorners({0, 0, 0}, {0, 0, 0}, {1, 0, 0});   // degenerate
    facets.AddNew()->SetCorners({0, 0, 0}, {2, 0, 0}, {1, 0, 0});   // sliver
    facets.AddNew()->SetCorners({5, 0, 0}, {6, 0, 0}, {5, 1, 0});
    // The degenerate facet is not counted as a sliver, although RemoveBadFacets takes both away.
    EXPECT_EQ(facets.CountSlivers(), 1);
    // Rounds the corners to two decimals, 0.123456 to 0.12.
    facets.Snap(2);
    EXPECT_DOUBLE_EQ(facets.GetAt(0)->Corner(0).x, 0.12);
    facets.RemoveBadFacets();
    ASSERT_EQ(facets.GetSize(), 2);
    // The good facets keep their order: the last of the four moves up to index 1.
    EXPECT_DOUBLE_EQ(facets.GetAt(1)->Corner(0).x, 5.0);
}

// Ownership passes to the caller along with the same objects, so pointers taken earlier stay good
// as long as the caller keeps them.
TEST(Facet3DArray, DetachAllHandsTheFacetsOver)
{
    CFacet3DArray facets = Strip(2);
    CFacet3D* first = facets.GetAt(0);
    auto taken = facets.DetachAll();
    EXPECT_TRUE(facets.IsEmpty());
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].get(), first);
}

TEST(Facet3DArray, RecordRoundTripsAndRefusesDamage)
{
    CFacet3DArray facets = Strip(2);
    CMemFile file;
    facets.Write(file);
    // 72 bytes for each facet: two facets make 144 of the 157.
    EXPECT_EQ(file.GetLength(), 4u + 5 + 4 + 2 * 72);
    // Writing leaves the position at the end of the file, so reading has to go back first.
    file.SeekToBegin();
    CFacet3DArray read = Strip(5);
    ASSERT_EQ(read.Read(file), 1);
    // The five facets from before are replaced by the two read.
    ASSERT_EQ(read.GetSize(), 2);
    ExpectPoint(read.GetAt(1)->Corner(2), 1, 1, 0);

    CRecordingReporter reporter;
    CScopedReporter scope(reporter);
    // One byte short, the last facet is incomplete. Read then returns 0, reports once and leaves
    // the three facets it had.
    file.SetLength(file.GetLength() - 1);
    file.SeekToBegin();
    CFacet3DArray kept = Strip(3);
    EXPECT_EQ(kept.Read(file), 0);
    EXPECT_EQ(kept.GetSize(), 3);
    ASSERT_EQ(reporter.messages.size(), 1u);
}

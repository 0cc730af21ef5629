#include "drawing/entities/EntitySpatialIndex.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include <gtest/gtest.h>

#include <limits>
#include <numeric>
#include <random>
#include <vector>

namespace {

// What a full scan finds: every entity whose box meets the query, and
// every one without a box of its own.
std::vector<int> Scan(const CTLXCurves& curves, const CBoundingBox& query)
{
    std::vector<int> found;
    for (int i = 0; i < curves.GetCount(); ++i) {
        const CTLXCurve& e = *curves.GetItem(i);
        CBoundingBox box;
        e.GetExtents(box);
        const bool unset = box.left == 0.0 && box.right == 0.0 && box.top == 0.0 && box.bottom == 0.0;
        if (e.IsInfinite() || unset ||
            (box.left <= query.right && query.left <= box.right && box.bottom <= query.top && query.bottom <= box.top))
            found.push_back(i);
    }
    return found;
}

void FillScattered(CTLXCurves& curves, int count)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(0.0, 1000.0);
    std::uniform_real_distribution<double> size(0.5, 40.0);
    for (int i = 0; i < count; ++i) {
        const double x = place(random), y = place(random), s = size(random);
        CTLXCurve& e = *curves.AddNew();
        switch (i % 4) {
        case 0: e.SetLine(CPoint2D(x, y), CPoint2D(x + s, y - s / 2), CTLXCurve::kLine); break;
        case 1: e.SetCircle(x, y, s / 3); break;
        case 2: e.SetArc(CPoint2D(x, y), s, 0.5, 1.5, 1); break;
        default: e.SetLine(CPoint2D(x, y), CPoint2D(x + 1.0, y), i % 8 == 3 ? CTLXCurve::kRay : CTLXCurve::kLine);
        }
    }
    curves.AddNew();  // no geometry at all
}

TEST(EntitySpatialIndex, AnswersWhatAFullScanFinds)
{
    CTLXCurves curves;
    FillScattered(curves, 5000);
    CEntitySpatialIndex index;
    index.Build(curves);
    EXPECT_TRUE(index.IsBuiltFor(curves));
    EXPECT_GT(index.GetUnboundedCount(), 0);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> place(-50.0, 1050.0);
    std::uniform_real_distribution<double> size(0.0, 120.0);
    std::vector<int> found;
    for (int k = 0; k < 300; ++k) {
        CBoundingBox query;
        query.SetFromCorners(place(random), place(random), 0.0, 0.0);
        query.right = query.left + size(random);
        query.top = query.bottom + size(random);
        index.Query(query, found);
        EXPECT_EQ(found, Scan(curves, query)) << k;
    }
}

// Entities moved, reshaped or appended after the build are found where
// they are now, and so many changes that keeping them aside would cost
// more build the tree again.
TEST(EntitySpatialIndex, UpdatesFollowMovedAndAppendedEntities)
{
    CTLXCurves curves;
    FillScattered(curves, 5000);
    CEntitySpatialIndex index;
    index.Build(curves);
    std::vector<int> changed;
    for (int i = 0; i < 5000; i += 37) {
        curves.GetItem(i)->MoveBy(300.0, -200.0);
        changed.push_back(i);
    }
    // A ray becomes a bounded line, and a line a ray.
    curves.GetItem(3)->SetLine(CPoint2D(10, 10), CPoint2D(11, 10), CTLXCurve::kLine);
    curves.GetItem(4)->SetLine(CPoint2D(10, 10), CPoint2D(11, 10), CTLXCurve::kRay);
    changed.insert(changed.end(), {3, 4, 37, -1, 99999});
    for (int i = 0; i < 50; ++i)
        curves.AddNew()->SetLine(CPoint2D(i * 20.0, 500), CPoint2D(i * 20.0 + 5, 505), CTLXCurve::kLine);
    index.Update(curves, changed);
    EXPECT_TRUE(index.IsBuiltFor(curves));
    EXPECT_GT(index.GetAsideCount(), 0);
    std::mt19937 random(5);
    std::uniform_real_distribution<double> place(-50.0, 1350.0);
    std::uniform_real_distribution<double> size(0.0, 200.0);
    std::vector<int> found;
    for (int k = 0; k < 300; ++k) {
        CBoundingBox query;
        query.SetFromCorners(place(random), place(random) - 250.0, 0.0, 0.0);
        query.right = query.left + size(random);
        query.top = query.bottom + size(random);
        index.Query(query, found);
        ASSERT_EQ(found, Scan(curves, query)) << k;
    }

    std::vector<int> all(static_cast<size_t>(curves.GetCount()));
    std::iota(all.begin(), all.end(), 0);
    index.Update(curves, all);
    EXPECT_EQ(index.GetAsideCount(), 0) << "built again";

    curves.RemoveAll();
    FillScattered(curves, 100);
    index.Update(curves, {});
    EXPECT_TRUE(index.IsBuiltFor(curves)) << "a smaller collection is indexed afresh";
    EXPECT_EQ(index.GetAsideCount(), 0);
}

TEST(EntitySpatialIndex, EmptyAndBrokenQueries)
{
    CTLXCurves curves;
    CEntitySpatialIndex index;
    std::vector<int> found{42};
    index.Build(curves);
    index.QueryNear(0.0, 0.0, 10.0, found);
    EXPECT_TRUE(found.empty());

    FillScattered(curves, 40);
    EXPECT_FALSE(index.IsBuiltFor(curves));  // entities came since
    index.Build(curves);
    CBoundingBox everything;
    everything.left = everything.bottom = -std::numeric_limits<double>::infinity();
    everything.right = everything.top = std::numeric_limits<double>::quiet_NaN();
    index.Query(everything, found);
    EXPECT_EQ(static_cast<int>(found.size()), curves.GetCount());
    index.QueryNear(std::numeric_limits<double>::quiet_NaN(), 1.0, 1.0, found);
    EXPECT_EQ(static_cast<int>(found.size()), curves.GetCount());
}

TEST(EntitySpatialIndex, HugeAndDegenerateEntitiesAreFound)
{
    CTLXCurves curves;
    curves.AddNew()->SetCircle(0.0, 0.0, 1e9);
    curves.AddNew()->SetLine(CPoint2D(5.0, 5.0), CPoint2D(5.0, 5.0), CTLXCurve::kLine);  // zero length
    curves.AddNew()->SetLine(CPoint2D(1e300, 1e300), CPoint2D(-1e300, 1e300), CTLXCurve::kLine);
    CEntitySpatialIndex index;
    index.Build(curves);
    std::vector<int> found;
    index.QueryNear(1e9, 0.0, 1.0, found);
    EXPECT_EQ(found, std::vector<int>({0}));
    index.QueryNear(5.0, 5.0, 0.5, found);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), 0);  // the big circle's box holds the point too
}

// Points shown as a symbol sized as a share of the picture are listed
// apart, since what they draw may lie anywhere: found by their own place,
// after a build and after updates that make, unmake, move or append them.
TEST(EntitySpatialIndex, PictureSizedPointsAreListedByTheirPlace)
{
    const auto point = [](CTLXCurve& entity, double x, double y, int style, int sizeMode) {
        CTLXCurve::PointRecord record;
        record.x = x;
        record.y = y;
        record.style = style;
        record.sizeMode = sizeMode;
        record.size = 10.0;
        record.label = "Square";
        entity.SetPoint(record);
    };
    CTLXCurves curves;
    FillScattered(curves, 200);
    point(*curves.AddNew(), 10, 10, 1, 0);   // 201: picture-sized
    point(*curves.AddNew(), 20, 20, 0, 0);   // 202: a cross
    point(*curves.AddNew(), 30, 30, 1, 1);   // 203: sized in drawing units
    point(*curves.AddNew(), 900, 900, 1, 0); // 204: picture-sized, far away
    point(*curves.AddNew(), 0, 0, 1, 0);     // 205: at the origin, filed with no box
    CEntitySpatialIndex index;
    index.Build(curves);
    CBoundingBox nearOrigin;
    nearOrigin.SetFromCorners(-1, -1, 50, 50);
    CBoundingBox everything;
    everything.left = everything.bottom = -std::numeric_limits<double>::infinity();
    everything.right = everything.top = std::numeric_limits<double>::infinity();
    std::vector<int> found{42};
    index.QueryPictureSized(nearOrigin, found);
    EXPECT_EQ(found, std::vector<int>({201, 205}));
    index.QueryPictureSized(everything, found);
    EXPECT_EQ(found, std::vector<int>({201, 204, 205}));

    // The cross takes a symbol, the first point its size in drawing units,
    // the far one moves near the origin, and a new one comes after them.
    point(*curves.GetItem(202), 20, 20, 1, 0);
    point(*curves.GetItem(201), 10, 10, 1, 1);
    curves.GetItem(204)->MoveBy(-880, -880);
    point(*curves.AddNew(), 40, 40, 1, 0);
    index.Update(curves, {204, 202, 201, 202});
    index.QueryPictureSized(nearOrigin, found);
    EXPECT_EQ(found, std::vector<int>({202, 204, 205, 206}));

    index.Build(curves);
    index.QueryPictureSized(nearOrigin, found);
    EXPECT_EQ(found, std::vector<int>({202, 204, 205, 206})) << "the same once built again";
    curves.RemoveAll();
    index.Update(curves, {});
    index.QueryPictureSized(everything, found);
    EXPECT_TRUE(found.empty());
}

}  // namespace

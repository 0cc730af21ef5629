/*
 * Searches for snap points near the cursor, using a spatial index to narrow the entities looked
 * at. A shared fixture holds the curves, their index, the query and the candidate array that a
 * search fills. The tests check that one entity is examined where one lies near, that non-snapping
 * layers and NaN cursors yield nothing, and that a stale index doesn't lose entities.
 */
#include "drawing/viewtools/NearSnapSearch.h"

#include "drawing/interact/SnapCandidate.h"
#include "drawing/interact/ViewInput.h"

#include "drawing/entities/EntitySpatialIndex.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayer.h"
#include "drawing/entities/TLXLayers.h"

#include "core/SnapSettings.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Time stands still, so results can't depend on how long a test takes.
struct FixedClock : IViewClock
{
    int64_t Seconds() const override { return 1000; }
    int64_t Milliseconds() const override { return 100000; }
};

struct Sheet
{
    Sheet()
    {
        // Line k runs from 50k to 50k + 20. The gaps of 30 are far wider than the search distance
        // of 2, so a cursor near one end can't reach a second line.
        for (int k = 0; k < 200; ++k) {
            CTLXCurve& e = *curves.AddNew();
            e.SetLine(CPoint2D(k * 50.0, 0.0), CPoint2D(k * 50.0 + 20.0, 0.0), CTLXCurve::kLine);
            e.SetVisible(true);
        }
        index.Build(curves);
        query.distance = 2.0;
        query.mask = kSnapEndPoint;
    }
    CTLXCurves curves;
    CEntitySpatialIndex index;
    // Declared before the candidates and the search, which are both initialised from it; members
    // are built in declaration order.
    FixedClock clock;
    CSnapCandidateArray candidates{clock, CSnapCandidateRules()};
    CNearSnapSearch search{clock};
    CSnapSettings settings;
    CSnapQuery query;
};

TEST(NearSnapSearch, LooksOnlyAtWhatLiesUnderTheCursor)
{
    Sheet s;
    s.query.cursor = CPoint2D(5001.0, 0.5);
    EXPECT_NE(s.search.Search(s.curves, s.index, s.candidates, s.query, nullptr, s.settings), 0);
    EXPECT_EQ(s.search.GetNearEntities().GetCount(), 1);
    ASSERT_EQ(s.candidates.GetCount(), 1);
    EXPECT_DOUBLE_EQ(s.candidates.GetAt(0).x, 5000.0);
    EXPECT_EQ(s.candidates.GetAt(0).entityId, s.curves.GetItem(100)->GetId());
}

TEST(NearSnapSearch, SkipsLayersThatDoNotSnapAndBrokenCursors)
{
    Sheet s;
    s.curves.GetLayers().GetLayer(0).SetSnappable(0);
    // The cursor that found a line in the test above, so the layer flag alone accounts for the
    // empty result.
    s.query.cursor = CPoint2D(5001.0, 0.5);
    EXPECT_EQ(s.search.Search(s.curves, s.index, s.candidates, s.query, nullptr, s.settings), 0);
    EXPECT_EQ(s.candidates.GetCount(), 0);
    s.query.cursor = CPoint2D(std::numeric_limits<double>::quiet_NaN(), 0.0);
    EXPECT_EQ(s.search.Search(s.curves, s.index, s.candidates, s.query, nullptr, s.settings), 0);
}

TEST(NearSnapSearch, AnIndexOfAnotherStateFallsBackToEveryEntity)
{
    Sheet s;
    CTLXCurve& added = *s.curves.AddNew();
    added.SetLine(CPoint2D(0.0, 100.0), CPoint2D(10.0, 100.0), CTLXCurve::kLine);
    added.SetVisible(true);
    // Half a unit past the end of the added line, which the index was built without.
    s.query.cursor = CPoint2D(10.5, 100.0);
    EXPECT_NE(s.search.Search(s.curves, s.index, s.candidates, s.query, nullptr, s.settings), 0);
    // Further candidates are allowed here; what counts is that the added line comes first.
    ASSERT_GE(s.candidates.GetCount(), 1);
    EXPECT_EQ(s.candidates.GetAt(0).entityId, added.GetId());
}

}  // namespace

/*
 * Checks that a tolerance set on a drawing reaches its entities and those held inside regions,
 * block definitions and references, while a snapshot or the target of a copy keeps its own. Where
 * the effect matters and not just the stored value, the tests count the vertices of an ellipse's
 * approximation, which grow in number as the tolerance shrinks.
 */
#include "drawing/entities/TLXCurves.h"

#include "BlockTestHelpers.h"

#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"
#include "geomlib/gk_pline.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Gives 0 when there is no record. Two such zeros would compare equal, so each test that expects
// equal counts also checks that the count differs from the coarse one.
int ApproximationVertices(CTLXCurve& ellipse)
{
    const GK_CURVE* record = ellipse.GetGeometry(0);
    return record ? gk_pline_vertex_count(record) : 0;
}

void MakeEllipse(CTLXCurve& entity)
{
    entity.SetEllipse(0.0, 0.0, 40.0, 15.0, 0.3);
}

TEST(DrawingTolerance, EveryEntityOfTheDrawingWorksToItsTolerance)
{
    CTLXCurves drawing;
    // Held across the second AddNew, so entities must keep their address when the list grows.
    CTLXCurve* before = drawing.AddNew();
    drawing.SetTolerance(0.005);
    CTLXCurve* after = drawing.AddNew();
    EXPECT_EQ(before->GetTolerance(), 0.005);
    EXPECT_EQ(after->GetTolerance(), 0.005);
    EXPECT_EQ(CTLXCurve(1).GetTolerance(), kDefaultDrawingTolMm);
}

TEST(DrawingTolerance, ApproximationIsMadeAgainForANewTolerance)
{
    CTLXCurves drawing;
    drawing.SetTolerance(0.5);
    CTLXCurve& ellipse = *drawing.AddNew();
    MakeEllipse(ellipse);
    const int coarse = ApproximationVertices(ellipse);
    drawing.SetTolerance(0.001);
    const int fine = ApproximationVertices(ellipse);
    EXPECT_GT(fine, coarse);

    // Never had another tolerance: equal counts show that the changed ellipse ends up as one made
    // afresh.
    CTLXCurve fresh(2, 0.001);
    MakeEllipse(fresh);
    EXPECT_EQ(fine, ApproximationVertices(fresh));
}

TEST(DrawingTolerance, CopyWorksToItsOwnDrawingsTolerance)
{
    CTLXCurve source(1, 0.5);
    MakeEllipse(source);
    const int coarse = ApproximationVertices(source);
    CTLXCurve target(2, 0.001);
    target.CopyFrom(source);
    EXPECT_EQ(target.GetTolerance(), 0.001);
    CTLXCurve fresh(3, 0.001);
    MakeEllipse(fresh);
    EXPECT_EQ(ApproximationVertices(target), ApproximationVertices(fresh));
    EXPECT_NE(ApproximationVertices(target), coarse);
}

TEST(DrawingTolerance, SnapshotKeepsTheToleranceItWasTakenWith)
{
    CTLXCurves drawing;
    drawing.SetTolerance(0.003);
    MakeEllipse(*drawing.AddNew());
    const std::unique_ptr<CTLXCurves> snapshot = drawing.MakeSnapshot();
    drawing.SetTolerance(0.5);
    EXPECT_EQ(snapshot->GetTolerance(), 0.003);
    ASSERT_EQ(snapshot->GetCount(), 1);
    EXPECT_EQ(snapshot->GetItem(0)->GetTolerance(), 0.003);
}

TEST(DrawingTolerance, WorkingCopiesInsideAnOperationKeepTheEntitysTolerance)
{
    // A line is offset through a polyline copy of it; a polyline below the
    // drawing tolerance in both directions has no offset.
    CTLXCurves drawing;
    CTLXCurve& line = *drawing.AddNew();
    line.SetLine(CPoint2D(0.0, 0.0), CPoint2D(0.03, 0.0), CTLXCurve::kLine);
    // Its tolerance is never set here, so the results change only through the line's drawing. The
    // line is 0.03 long, below 0.05 and above 0.01: hence no offset first and one later.
    CTLXCurves target;
    drawing.SetTolerance(0.05);
    EXPECT_EQ(line.OffsetInto(target, 1.0, true), 0);
    EXPECT_EQ(target.GetCount(), 0);
    drawing.SetTolerance(0.01);
    EXPECT_EQ(line.OffsetInto(target, 1.0, true), 1);
    EXPECT_EQ(target.GetCount(), 1);
}

TEST(DrawingTolerance, EntitiesHeldByOthersFollowTheDrawing)
{
    CTLXCurves drawing;
    CTLXCurve& region = *drawing.AddNew();
    region.SetCircle(0.0, 0.0, 5.0);
    region.SetGeometry(region.GetGeometry(), false, CTLXCurve::kRegion);
    region.SetKindData(std::make_unique<CRegionData>());
    auto* data = region.GetKindDataAs<CRegionData>();
    data->AddEmptyBoundary();
    CBlockDef& def = AddDefinition(drawing, "Rib");
    CTLXCurve& reference = AddReference(drawing, drawing, "Rib");

    drawing.SetTolerance(0.004);
    // One boundary was added before the tolerance was set and this one comes after it; the loop
    // checks both.
    data->AddEmptyBoundary();
    for (int i = 0; i < data->GetBoundaryCount(); ++i)
        EXPECT_EQ(data->GetBoundary(i)->GetTolerance(), 0.004) << i;
    EXPECT_EQ(def.GetCurves().GetTolerance(), 0.004);
    EXPECT_EQ(def.GetCurves().GetItem(0)->GetTolerance(), 0.004);
    const auto* block = reference.GetKindDataAs<CCurveBlockData>();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->m_expansion->GetTolerance(), 0.004);
    EXPECT_EQ(CTLXCurves(drawing).GetTolerance(), 0.004);
}

} // namespace

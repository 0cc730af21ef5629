// The snap candidates of a paint: the drawn entities on snappable layers,
// gathered into the view's collection.

#include "drawing/interact/DrawnEntityCollector.h"

#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/RenderFixture.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"

#include "core/BoundingBox.h"

#include <gtest/gtest.h>

namespace {

// A line shown, one on a layer without snapping, one outside the view, and
// a second line shown.
struct CollectingFixture : ::testing::Test
{
    CollectingFixture()
    {
        CTLXLayer noSnap("NoSnap");
        noSnap.m_snap = 0;
        const auto noSnapLayer = static_cast<int16_t>(drawing.GetLayers().AddLayer(noSnap));
        first.SetLine(CPoint2D(-20, 0), CPoint2D(20, 0), CTLXCurve::kLine);
        unsnappable.SetLine(CPoint2D(-20, 10), CPoint2D(20, 10), CTLXCurve::kLine);
        unsnappable.SetLayer(noSnapLayer);
        // Added last, after the three lines created by the member initialisers, and wholly to the
        // right of the visible box, which ends at x = 100.
        drawing.AddNew()->SetLine(CPoint2D(500, 0), CPoint2D(600, 0), CTLXCurve::kLine);
        second.SetLine(CPoint2D(-20, -10), CPoint2D(20, -10), CTLXCurve::kLine);
        visible.SetFromCorners(-100, -80, 100, 80);
        s.context.ChangeSettings().visibleBox = &visible;
    }
    // Draws the whole drawing once with a collector attached; copy decides whether the target gets
    // the entities themselves or duplicates.
    void Paint(CTLXCurves& target, bool copy)
    {
        CDrawnEntityCollector collector(target, copy);
        s.context.ChangeSettings().drawn = &collector;
        DrawCurves(s.context, drawing);
        // The collector lives on this stack frame, so the settings must let go of it before the
        // function returns, or a later draw would follow a dangling pointer.
        s.context.ChangeSettings().drawn = nullptr;
    }

    RenderSurface s;
    CTLXCurves drawing;
    // Members are initialised in the order they are declared, so drawing has to stay above these
    // references, and their order is the order in the drawing.
    CTLXCurve& first = *drawing.AddNew();
    CTLXCurve& unsnappable = *drawing.AddNew();
    CTLXCurve& second = *drawing.AddNew();
    CBoundingBox visible;
};

}  // namespace

TEST_F(CollectingFixture, DrawnEntitiesOnSnappableLayersJoinTheTarget)
{
    CTLXCurves target(10);
    Paint(target, false);
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetItem(0), &first);
    EXPECT_EQ(target.GetItem(1), &second);
}

TEST_F(CollectingFixture, CopiesJoinTheTargetWhenAsked)
{
    CTLXCurves copies(10);
    Paint(copies, true);
    ASSERT_EQ(copies.GetCount(), 2);
    // A different object with the same shape: the end point below still reads x = 20.
    EXPECT_NE(copies.GetItem(0), &first);
    CPoint2D end;
    ASSERT_TRUE(copies.GetItem(0)->GetEndPointRec(1, end));
    EXPECT_DOUBLE_EQ(end.x, 20.0);
}

TEST_F(CollectingFixture, AFullTargetTakesNoMore)
{
    // Room for one, so the second snappable line is dropped and the first stays in place.
    CTLXCurves small(1);
    Paint(small, false);
    ASSERT_EQ(small.GetCount(), 1);
    EXPECT_EQ(small.GetItem(0), &first);
}

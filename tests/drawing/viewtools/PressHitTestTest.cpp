/*
 * Decides what a mouse press in the drawing starts: nothing, a drag of the selection, a drag of
 * grips, a Shift toggle of hot grips or a stretch. The answer depends on what lies under the
 * cursor, what is selected, which layers are locked and whether a command is running. The fixture
 * keeps the hot grip array between presses, so a Shift press alters what later presses find.
 */
#include "drawing/viewtools/PressHitTest.h"

#include "drawing/entities/EntitySpatialIndex.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayer.h"
#include "drawing/entities/TLXLayers.h"

#include "core/SortedGripArray.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A line (0,0)-(10,0) and a circle about (50,0), both drawn.
struct Press
{
    Press()
    {
        line = curves.AddNew();
        line->SetLine(CPoint2D(0.0, 0.0), CPoint2D(10.0, 0.0), CTLXCurve::kLine);
        circle = curves.AddNew();
        circle->SetCircle(50.0, 0.0, 5.0);
        line->SetVisible(true);
        circle->SetVisible(true);
        // Built after both entities have their shape and visibility, so the index matches the list
        // being tested.
        index.Build(curves);
    }
    CPressHit At(double x, double y, bool shift = false, bool gripEditing = false)
    {
        return PressHitTest(curves, &index, CPoint2D(x, y), 0.5, 0.5, CGripView(), false, shift, gripEditing, hot);
    }
    CTLXCurves curves;
    CTLXCurve* line;
    CTLXCurve* circle;
    CEntitySpatialIndex index;
    CSortedGripArray hot;
};

TEST(PressHitTest, ACommandTakesThePressEmptySpaceArmsNothing)
{
    Press p;
    // The cursor is on the line, yet the running command is reported, so that check takes
    // precedence over what was hit.
    EXPECT_EQ(PressHitTest(p.curves, &p.index, CPoint2D(5.0, 0.0), 0.5, 0.5, CGripView(), true, false, false, p.hot)
                  .action,
              CPressHit::kCommandRuns);
    const CPressHit empty = p.At(30.0, 30.0);
    EXPECT_EQ(empty.action, CPressHit::kNothing);
    EXPECT_EQ(empty.result, 1);
    EXPECT_EQ(p.At(5.0, 0.0).action, CPressHit::kNothing);  // not selected: a click, not a drag
}

TEST(PressHitTest, ASelectedEntityArmsTheDragOfTheWholeSelection)
{
    Press p;
    p.line->SetSelected(true, 0);
    p.circle->SetSelected(true, 0);
    // The press is 0.2 from the line, inside the tolerance of 0.5. It touches the line alone, yet
    // the circle's id must be among the moving ones too.
    const CPressHit hit = p.At(5.0, 0.2);
    EXPECT_EQ(hit.action, CPressHit::kDragSelection);
    EXPECT_EQ(hit.dragKind, 1);
    EXPECT_EQ(hit.movingIds.size(), 2u);
}

TEST(PressHitTest, LockedLayersAreLeftOutAndAllLockedCancels)
{
    Press p;
    p.line->SetSelected(true, 0);
    // The selected line is the sole thing to move, and with its layer not selectable nothing is
    // left to drag.
    p.curves.GetLayers().GetLayer(0).SetSelectable(0);
    const CPressHit hit = p.At(5.0, 0.0);
    EXPECT_EQ(hit.action, CPressHit::kLocked);
    EXPECT_EQ(hit.result, 0);
    EXPECT_EQ(hit.dragKind, 0);
}

// A layer with its lock on, though selectable, lets no grip move.
TEST(PressHitTest, GripsOnALockedLayerAreNeitherDraggedNorMadeHot)
{
    Press p;
    p.line->SetSelected(true, 1);
    p.curves.GetLayers().GetLayer(0).SetLock(1);
    EXPECT_EQ(p.At(10.0, 0.0).action, CPressHit::kLocked);
    // Shift would normally make this grip hot; on a locked layer the array must stay empty.
    p.At(10.0, 0.0, true);
    EXPECT_EQ(p.hot.GetSize(), 0);
}

TEST(PressHitTest, GripsDragToggleWithShiftAndStretchWhenHot)
{
    Press p;
    p.line->SetSelected(true, 1);
    // The press lies on both the selected line and its end grip, and the grip wins over dragging
    // the selection.
    const CPressHit drag = p.At(10.0, 0.0);
    EXPECT_EQ(drag.action, CPressHit::kDragGrips);
    EXPECT_EQ(drag.dragKind, 2);
    ASSERT_EQ(drag.movingIds.size(), 1u);
    EXPECT_EQ(drag.movingIds[0], p.line->GetId());

    // This press puts the grip into the hot array, which the stretch below depends on.
    EXPECT_EQ(p.At(10.0, 0.0, true).action, CPressHit::kToggleHotGrips);
    ASSERT_EQ(p.hot.GetSize(), 1);
    EXPECT_DOUBLE_EQ(p.hot.GetAt(0).point.x, 10.0);
    // The same position without Shift starts a stretch, given that grip editing is on and the grip
    // is hot.
    const CPressHit stretch = p.At(10.0, 0.0, false, true);
    EXPECT_EQ(stretch.action, CPressHit::kStartStretch);
    EXPECT_EQ(stretch.result, 0);
    p.At(10.0, 0.0, true);  // Shift again: the grip goes cold
    EXPECT_EQ(p.hot.GetSize(), 0);
}

TEST(PressHitTest, ABrokenCursorArmsNothing)
{
    Press p;
    p.line->SetSelected(true, 1);
    // The line is selected with its grips, so the NaN coordinate is the reason nothing is armed.
    EXPECT_EQ(p.At(std::numeric_limits<double>::quiet_NaN(), 0.0).action, CPressHit::kNothing);
}

}  // namespace

/*
 * Moves grabbed grips of entities to a final point and checks the geometry, the undo history and
 * the returned count. FinishGripStretch works from an array of hot grips and a from-to
 * displacement, while FinishGripDrag works from entity ids with grip indices and a target point.
 * Both return how many grips moved, and zero has to leave the undo history as it was.
 */
#include "drawing/viewtools/GripStretch.h"

#include "drawing/document/CadDrawing.h"
#include "drawing/document/UndoManager.h"

#include "drawing/interact/GripPicking.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayer.h"
#include "drawing/entities/TLXLayers.h"

#include "core/SortedGripArray.h"
#include "core/ViewTransform.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

TEST(GripStretch, TheFinalPointMovesTheHotGripsInOneUndoStep)
{
    CCadDrawing drawing;
    auto lines = std::make_unique<CTLXCurves>();
    // The two lines meet at (10, 0), so moving both grips there must keep the corner closed.
    lines->AddNew()->SetLine(CPoint2D(0.0, 0.0), CPoint2D(10.0, 0.0), CTLXCurve::kLine);
    lines->AddNew()->SetLine(CPoint2D(10.0, 0.0), CPoint2D(10.0, 10.0), CTLXCurve::kLine);
    drawing.SetCurves("", std::move(lines));
    // The entities are taken from the drawing after the list has been handed over, because the
    // unique_ptr is empty from then on.
    CTLXCurves& curves = *drawing.GetCurves();
    CTLXCurve& first = *curves.GetItem(0);
    CTLXCurve& second = *curves.GetItem(1);
    first.SetSelected(true, 1);
    second.SetSelected(true, 1);
    CSortedGripArray hot;
    int found = 0;
    // Grip 1 is the end of the first line and grip 0 the start of the second.
    hot.InsertSorted(&first, 1, CPoint2D(10.0, 0.0));
    hot.InsertSorted(&second, 0, CPoint2D(10.0, 0.0));

    // The displacement is the difference of the two points, here (2, 3), and it is added to both
    // hot grips.
    EXPECT_EQ(FinishGripStretch(drawing, hot, CPoint2D(10.0, 0.0), CPoint2D(12.0, 3.0)), 2);
    CPoint2D end;
    first.GetEndPointRec(1, end);
    EXPECT_NEAR(end.x, 12.0, 1e-9);
    EXPECT_NEAR(end.y, 3.0, 1e-9);
    second.GetEndPointRec(0, end);
    EXPECT_NEAR(end.x, 12.0, 1e-9);
    EXPECT_NEAR(end.y, 3.0, 1e-9);
    // The position stored in the array has to follow the entity, or the hot grip would be left
    // behind at the old corner.
    EXPECT_NEAR(hot.GetAt(hot.Find(&first, 1, found)).point.x, 12.0, 1e-12);
    EXPECT_STREQ(drawing.GetUndoManager().GetUndoDescription().c_str(), "Moving 2 vertices");
    EXPECT_STREQ(GripStretchMessage(2).c_str(), "Moved 2 vertices");

    drawing.Undo();
    // The line is fetched from the list again, so the check doesn't rely on the earlier reference
    // still naming the current entity after undo.
    curves.GetItem(0)->GetEndPointRec(1, end);
    EXPECT_NEAR(end.x, 10.0, 1e-9);
    EXPECT_NEAR(end.y, 0.0, 1e-9);
}

TEST(GripStretch, NoDisplacementOrNoGripMakesNoStep)
{
    CCadDrawing drawing;
    CTLXCurve& line = *drawing.GetCurves()->AddNew();
    line.SetLine(CPoint2D(0.0, 0.0), CPoint2D(10.0, 0.0), CTLXCurve::kLine);
    CSortedGripArray hot;
    // A real displacement with an empty array still counts as nothing to do.
    EXPECT_EQ(FinishGripStretch(drawing, hot, CPoint2D(), CPoint2D(5.0, 5.0)), 0);
    hot.InsertSorted(&line, 1, CPoint2D(10.0, 0.0));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(FinishGripStretch(drawing, hot, CPoint2D(10.0, 0.0), CPoint2D(10.0, 0.0)), 0);
    EXPECT_EQ(FinishGripStretch(drawing, hot, CPoint2D(10.0, 0.0), CPoint2D(nan, 0.0)), 0);
    // The step's text would begin with "Moving", so another first letter shows that none of the
    // calls above pushed one.
    EXPECT_FALSE(drawing.GetUndoManager().GetUndoDescription().c_str()[0] == 'M');
    drawing.GetCurves()->GetLayers().GetLayer(0).SetLock(1);
    EXPECT_EQ(FinishGripStretch(drawing, hot, CPoint2D(10.0, 0.0), CPoint2D(12.0, 0.0)), 0);
    // Unlocked again so that the next zero comes from the stray entity and not from the lock.
    drawing.GetCurves()->GetLayers().GetLayer(0).SetLock(0);
    CTLXCurve stray(-1);  // not in the drawing
    CSortedGripArray strayGrips;
    strayGrips.InsertSorted(&stray, 0, CPoint2D());
    // Being listed in the array is not enough; the entity must belong to the drawing.
    EXPECT_EQ(FinishGripStretch(drawing, strayGrips, CPoint2D(), CPoint2D(1.0, 1.0)), 0);
}

// A grabbed end grip goes to the point in one step; the entity keeps its
// grips shown, undo puts it back. A grip on a locked layer or of an entity
// gone stays where it is and makes no step.
TEST(GripStretch, AGripDragPutsTheGrabbedGripsDownInOneUndoStep)
{
    CCadDrawing drawing;
    auto lines = std::make_unique<CTLXCurves>();
    lines->AddNew()->SetLine(CPoint2D(5.0, 5.0), CPoint2D(15.0, 5.0), CTLXCurve::kLine);
    drawing.SetCurves("", std::move(lines));
    CTLXCurves& curves = *drawing.GetCurves();
    CTLXCurve& line = *curves.GetItem(0);
    CViewTransform transform;
    CGripView view;
    view.transform = &transform;
    CGripPairs grips;
    // The two lists run in parallel: entry k of the indices names the grip of the entity at entry
    // k of the ids.
    grips.primaryIds = {line.GetId()};
    grips.primaryIndices = {1};

    // Grip 1 goes from (15, 5) to (15, 9). The view holds a pointer to the local transform, which
    // must outlive the call.
    EXPECT_EQ(FinishGripDrag(drawing, grips, view, CPoint2D(15.0, 9.0)), 1);
    CPoint2D end;
    curves.GetItem(0)->GetEndPointRec(1, end);
    EXPECT_NEAR(end.x, 15.0, 1e-9);
    EXPECT_NEAR(end.y, 9.0, 1e-9);
    curves.GetItem(0)->GetEndPointRec(0, end);
    EXPECT_NEAR(end.y, 5.0, 1e-9);
    EXPECT_TRUE(curves.GetItem(0)->IsGripSelected());
    EXPECT_STREQ(drawing.GetUndoManager().GetUndoDescription().c_str(), "Moving 1 vertices");
    drawing.Undo();
    curves.GetItem(0)->GetEndPointRec(1, end);
    EXPECT_NEAR(end.y, 5.0, 1e-9);

    // Taken after the undo as the reference for the end of the test: three refused drags follow,
    // and none may change it.
    const CString before = drawing.GetUndoManager().GetUndoDescription();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(FinishGripDrag(drawing, grips, view, CPoint2D(nan, 1.0)), 0);
    CGripPairs gone;
    // No entity has this id, as when one is deleted while its grips are still noted.
    gone.primaryIds = {9999};
    gone.primaryIndices = {0};
    EXPECT_EQ(FinishGripDrag(drawing, gone, view, CPoint2D(1.0, 1.0)), 0);
    curves.GetLayers().GetLayer(0).SetLock(1);
    EXPECT_EQ(FinishGripDrag(drawing, grips, view, CPoint2D(15.0, 9.0)), 0);
    curves.GetItem(0)->GetEndPointRec(1, end);
    EXPECT_NEAR(end.y, 5.0, 1e-9);
    EXPECT_STREQ(drawing.GetUndoManager().GetUndoDescription().c_str(), before.c_str());
}

}  // namespace

/*
 * Compares picking through a spatial index with picking by scanning the full list, which serves as
 * the reference. Random probes over a scattered drawing must give the same entity, the same hit
 * list and the same unique hit either way. The other tests cover staleness: an index built before
 * an entity was added must not hide it, and the drawing's own index must keep up with commits,
 * undo and redo.
 */
#include "drawing/viewtools/IndexedPicking.h"

#include "drawing/document/CadDrawing.h"
#include "drawing/document/DrawingCommit.h"
#include "drawing/document/UndoStep.h"

#include "drawing/interact/GripPicking.h"

#include "drawing/entities/EntitySpatialIndex.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include <gtest/gtest.h>

#include <random>

namespace {

void FillScattered(CTLXCurves& curves, int count)
{
    // A fixed seed repeats the same scatter from run to run, so a failing probe number can be
    // looked at again.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> place(0.0, 500.0);
    std::uniform_real_distribution<double> size(1.0, 30.0);
    for (int i = 0; i < count; ++i) {
        const double x = place(random), y = place(random), s = size(random);
        CTLXCurve& e = *curves.AddNew();
        // A third are sloped lines, a third circles and a third short vertical lines. One in ten
        // of the last kind is a construction line, which makes 100 among 3000.
        if (i % 3 == 0)
            e.SetLine(CPoint2D(x, y), CPoint2D(x + s, y + s / 2), CTLXCurve::kLine);
        else if (i % 3 == 1)
            e.SetCircle(x, y, s / 2);
        else
            e.SetLine(CPoint2D(x, y), CPoint2D(x, y + 1.0), i % 30 == 2 ? CTLXCurve::kConstructionLine : CTLXCurve::kLine);
        e.SetVisible(true);
    }
}

TEST(IndexedPicking, FindsWhatTheFullScanFinds)
{
    CTLXCurves curves;
    FillScattered(curves, 3000);
    CEntitySpatialIndex index;
    index.Build(curves);
    // Seeded differently from the scatter, so the probes don't simply repeat the entity positions.
    std::mt19937 random(9);
    std::uniform_real_distribution<double> place(0.0, 500.0);
    for (int k = 0; k < 400; ++k) {
        const double x = place(random), y = place(random);
        EXPECT_EQ(HitTestCurvesNear(curves, index, x, y, 1.5, false), HitTestCurves(curves, x, y, 1.5, false)) << k;
        CHitList near, all;
        HitTestAllNear(curves, index, x, y, 1.5, near, false);
        HitTestAll(curves, x, y, 1.5, all, false);
        // The ids are compared element by element, so the index has to keep the order of the full
        // scan as well.
        EXPECT_EQ(near.ids, all.ids) << k;
        // The expected unique hit is worked out from the full scan: the entity when exactly one
        // was hit, otherwise null.
        const CTLXCurve* unique = all.ids.size() == 1 ? curves.FindById(all.ids[0]) : nullptr;
        EXPECT_EQ(HitTestUniqueNear(curves, index, x, y, 1.5), unique) << k;
    }
}

TEST(IndexedPicking, AnIndexOfAnotherStateIsPassedOver)
{
    CTLXCurves curves;
    FillScattered(curves, 30);
    CEntitySpatialIndex index;
    index.Build(curves);
    // The index knows 30 entities and the list now has 31. The new line also lies far outside the
    // scattered area, so a search relying on the index would miss it.
    CTLXCurve& added = *curves.AddNew();
    added.SetLine(CPoint2D(1000.0, 1000.0), CPoint2D(1010.0, 1000.0), CTLXCurve::kLine);
    added.SetVisible(true);
    EXPECT_EQ(HitTestCurvesNear(curves, index, 1005.0, 1000.0, 0.5, false), &added);
}

TEST(IndexedPicking, TheDrawingsIndexFollowsEveryCommitUndoAndRedo)
{
    CCadDrawing drawing;
    CTLXCurves& curves = *drawing.GetCurves();
    // The index is asked for again on each probe, so a rebuild after a commit, undo or redo is
    // picked up.
    const auto at = [&](double x) {
        return HitTestCurvesNear(curves, drawing.GetSpatialIndex(), x, 0.0, 0.5, false);
    };
    {
        CDrawingCommit commit(drawing, CUndoStep::kUnspecified);
        curves.AddNew()->SetLine(CPoint2D(0.0, 0.0), CPoint2D(10.0, 0.0), CTLXCurve::kLine);
        commit.Push("draw");
    }
    ASSERT_NE(at(5.0), nullptr);
    EXPECT_EQ(at(25.0), nullptr);
    {
        // Moved in place: the count and ids stay, only the commit tells.
        CDrawingCommit commit(drawing, CUndoStep::kModify);
        CTLXCurve& line = *curves.GetItem(0);
        // The line must be saved before SetLine changes it, since undo has to bring back the
        // earlier points.
        commit.Step().SaveObject(line, 1);
        line.SetLine(CPoint2D(20.0, 0.0), CPoint2D(30.0, 0.0), CTLXCurve::kLine);
        commit.Push("move");
    }
    EXPECT_EQ(at(5.0), nullptr);
    EXPECT_NE(at(25.0), nullptr);
    drawing.Undo();
    // Undo and redo also change shapes without changing the count, so each has to make the index
    // stale again.
    EXPECT_NE(at(5.0), nullptr);
    EXPECT_EQ(at(25.0), nullptr);
    drawing.Redo();
    EXPECT_NE(at(25.0), nullptr);
}

}  // namespace

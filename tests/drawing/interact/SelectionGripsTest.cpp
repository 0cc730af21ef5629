/*
 * Checks which entities of a collection have grips after ShowGripsOnSelection. Four entities are
 * prepared, a highlighted line, an unselected one, an erased one and a text, and a single call has
 * to treat each by its own state.
 */
#include "drawing/interact/SelectionGrips.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/styles/TextStyle.h"

#include "core/Point2D.h"

#include <gtest/gtest.h>

TEST(SelectionGrips, SelectedEntitiesButTextsGetTheirGrips)
{
    CTLXCurves curves;
    CTLXCurve& highlighted = *curves.AddNew();
    highlighted.SetLine(CPoint2D(0, 0), CPoint2D(10, 0), CTLXCurve::kLine);
    highlighted.SetSelected(true, 2);
    CTLXCurve& plain = *curves.AddNew();
    plain.SetLine(CPoint2D(0, 5), CPoint2D(10, 5), CTLXCurve::kLine);
    CTLXCurve& erased = *curves.AddNew();
    erased.SetLine(CPoint2D(0, 9), CPoint2D(10, 9), CTLXCurve::kLine);
    erased.SetSelected(true, 0);
    // The line stays selected and also carries an erase stamp, so being selected is not enough to
    // earn grips.
    erased.SetEraseStamp(1);
    CTLXCurve& text = *curves.AddNew();
    text.SetText("A", CPoint2D(0, 0), 0.0, 0.0, 2.0, 0, CTextStyle());
    text.SetSelected(true, 0);

    ShowGripsOnSelection(curves);
    EXPECT_TRUE(highlighted.IsGripSelected());
    // Grips take the place of the highlight: the flag must be gone after the call.
    EXPECT_FALSE(highlighted.GetFlags() & CTLXCurve::kHighlighted);
    EXPECT_FALSE(plain.IsSelected());
    EXPECT_FALSE(erased.GetFlags() & CTLXCurve::kGrips);
    EXPECT_TRUE(text.IsSelected());
    EXPECT_FALSE(text.IsGripSelected());
}

#include "wing/model/ClipInset.h"
#include "wing/model/RibFixture.h"
#include "wing/model/WingRegions.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using ribfixture::AddBox;
using ribfixture::Area;
using ribfixture::MakeBox;

// Three outlines side by side, 40 × 20 with gaps of 10, inset by 2.
void ThreeOutlines(CTLXCurves& outlines)
{
    for (double x : {0.0, 50.0, 100.0})
        AddBox(outlines, x, 0, x + 40, 20);
}

struct ClipCase
{
    const char* name;
    double x0;
    double x1;
    int pieces;
    double area;
};

// Each region's overlap with the inset pieces comes out as the whole list's
// Boolean gives it, whether the region meets one piece, two, none, or
// touches a piece's box only across a gap; asking twice (the pieces' sets
// then made) gives the same again.
TEST(ClipInset, ARegionGetsItsOverlapWithEveryPieceItMeetsAndNoOther)
{
    const ClipCase cases[] = {
        {"inside the first", 5, 15, 1, 10 * 16},
        {"across the first gap", 30, 60, 2, 8 * 16 + 8 * 16},
        {"within a gap", 39, 51, 0, 0},
        {"over all three", -5, 150, 3, 3 * 36 * 16},
        {"the last only", 120, 200, 1, 18 * 16},
    };
    CTLXCurves outlines;
    ThreeOutlines(outlines);
    CClipInset inset;
    inset.AddInsets(outlines, 2.0);
    ASSERT_EQ(inset.GetCount(), 3);
    CTLXCurves pieces;
    AppendInsets(outlines, 2.0, pieces);
    for (int pass = 0; pass < 2; ++pass) {
        for (const ClipCase& c : cases) {
            CTLXCurve region(-1);
            MakeBox(region, c.x0, -10, c.x1, 30);
            CTLXCurves got;
            inset.IntersectInto(region, got);
            CTLXCurves expected;
            expected.CombineWithCurve(pieces, region);
            EXPECT_EQ(got.GetCount(), c.pieces) << c.name;
            EXPECT_EQ(got.GetCount(), expected.GetCount()) << c.name;
            EXPECT_NEAR(Area(got), c.area, 1e-6) << c.name;
            EXPECT_DOUBLE_EQ(Area(got), Area(expected)) << c.name;
        }
    }
    const CBoundingBox box = inset.MeasureExtents();
    EXPECT_NEAR(box.left, 2.0, 1e-9);
    EXPECT_NEAR(box.right, 138.0, 1e-9);
}

} // namespace

// The library has two point classifiers: gk_contour_classify_point against
// a contour, whose orientation tells the material from the loop, and the
// Boolean operations' gk_curves_classify_point against loose curves (the
// cut pieces of the other operand, in no order and with holes among them).
// On a closed counter-clockwise outline both must give the same answer.

#include "geomlib/gk_boolean.h"
#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"

#include "gk_contour_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using gk_test::Contour;
using gk_test::CurveList;

// Counter-clockwise: a 10 x 10 square whose right side is a half circle
// bulging out to x = 15, with a notch whose tip (5, 5) is level with the
// right side's middle.
GK_LIST* outline_curves()
{
    GK_LIST* curves = gk_list_new();
    auto line = [&](GK_POINT a, GK_POINT b) { gk_list_append(curves, gk_line_new(&a, &b)); };
    line({0, 0}, {10, 0});
    const GK_POINT c{10, 5};
    gk_list_append(curves, gk_arc_new(&c, 5.0, -std::numbers::pi / 2, std::numbers::pi, 1));
    line({10, 10}, {0, 10});
    line({0, 10}, {0, 7});
    line({0, 7}, {5, 5});
    line({5, 5}, {0, 3});
    line({0, 3}, {0, 0});
    return curves;
}

struct Case {
    const char* name;
    GK_POINT p;
    int32_t code;
};

const Case kCases[] = {
    {"Inside", {8, 2}, GK_POINT_INSIDE},
    {"InsideTheArcPart", {13, 5.5}, GK_POINT_INSIDE},
    {"RayThroughTheNotchTip", {6, 5}, GK_POINT_INSIDE},
    {"InTheNotch", {2, 5}, GK_POINT_OUTSIDE},
    {"LevelWithTheNotchTipOutside", {-3, 5}, GK_POINT_OUTSIDE},
    {"BeyondTheArc", {15.5, 5}, GK_POINT_OUTSIDE},
    {"RayThroughACorner", {-1, 10}, GK_POINT_OUTSIDE},
    {"OnALine", {4, 0}, GK_POINT_ON},
    {"OnTheArc", {15, 5}, GK_POINT_ON},
    {"OnTheNotchTip", {5, 5}, GK_POINT_ON},
};

TEST(GkPointClassify, ContourAndLooseCurvesAgree)
{
    CurveList chained(outline_curves());
    gk_test::ContourList chains(gk_contour_chain_list(chained.get(), nullptr, 1e-9));
    ASSERT_EQ(chains->count, 1);
    const auto* outline = static_cast<const GK_CONTOUR*>(chains->first->data);
    ASSERT_EQ(gk_contour_orientation(outline), GK_ORIENT_CCW);
    CurveList loose(outline_curves());
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gk_contour_classify_point(outline, &c.p), c.code);
        EXPECT_EQ(gk_curves_classify_point(loose.get(), &c.p), c.code);
    }
}

}  // namespace

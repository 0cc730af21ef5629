#include "geomlib/gk_offset_simple_loop.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"

#include "gk_contour_test_util.h"
#include "gk_engine_values_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using gk_test::Contour;
using gk_test::polygon_contour;

constexpr double kPi = std::numbers::pi;

class OffsetSimpleLoop : public gk_test::EngineValuesTest {
protected:
    // Copies of C's edges stand for its offset: they have C's edges as origins.
    static Contour piece_of(const GK_CONTOUR* C)
    {
        return Contour(gk_contour_copy_range(C, nullptr, nullptr));
    }
};

// A wavy ring: simple, and its edges fall into many runs of each direction.
std::vector<GK_POINT> wavy_ring(int n, double waves)
{
    std::vector<GK_POINT> pts;
    for (int k = 0; k < n; ++k) {
        const double a = 2.0 * kPi * k / n;
        const double r = 50.0 * (1.0 + 0.3 * std::sin(waves * a));
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return pts;
}

// A figure eight: it crosses itself at the origin, in the middle of two
// long runs of edges.
std::vector<GK_POINT> figure_eight(int n)
{
    std::vector<GK_POINT> pts;
    for (int k = 0; k < n; ++k) {
        const double a = 2.0 * kPi * (k + 0.5) / n;
        pts.push_back({50.0 * std::sin(a), 20.0 * std::sin(2.0 * a)});
    }
    return pts;
}

GK_POINT start_of(const GK_CONTOUR* c)
{
    GK_POINT p{};
    gk_contour_start_point(c, &p);
    return p;
}

TEST_F(OffsetSimpleLoop, LoopsThatCrossNothingAreTaken)
{
    for (const int n : {8, 400, 4000}) {
        SCOPED_TRACE(std::to_string(n) + " vertices");
        const Contour C(polygon_contour(wavy_ring(n, 7.0)));
        const Contour piece = piece_of(C.get());
        EXPECT_TRUE(gk_offset_close_simple_loop(C.get(), piece.get(), 1.0));
        EXPECT_EQ(n, piece->edges->count);
    }
}

TEST_F(OffsetSimpleLoop, LoopsThatCrossOrTouchThemselvesAreLeftAsTheyWere)
{
    // Two squares that share the corner (1, 1): the loop touches itself there.
    const std::vector<GK_POINT> touching{{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1},
                                         {0, 1}};
    std::vector<std::vector<GK_POINT>> shapes{figure_eight(10), figure_eight(400),
                                              figure_eight(4000), touching};
    for (const auto& pts : shapes) {
        SCOPED_TRACE(std::to_string(pts.size()) + " vertices");
        const Contour C(polygon_contour(pts));
        const Contour piece = piece_of(C.get());
        const GK_POINT before = start_of(piece.get());
        EXPECT_FALSE(gk_offset_close_simple_loop(C.get(), piece.get(), 1.0));
        EXPECT_EQ(static_cast<int32_t>(pts.size()), piece->edges->count);
        const GK_POINT after = start_of(piece.get());
        EXPECT_EQ(before.x, after.x);
        EXPECT_EQ(before.y, after.y);
    }
}

TEST_F(OffsetSimpleLoop, APieceWithoutTheOffsetOfEveryEdgeIsRefused)
{
    const Contour C(polygon_contour(wavy_ring(40, 3.0)));
    const Contour piece = piece_of(C.get());
    gk_edge_free(static_cast<GK_EDGE*>(gk_list_remove_last(piece->edges)));
    gk_contour_update_closed(piece.get());
    static_cast<GK_EDGE*>(piece->edges->last->data)->corner = GK_CORNER_CONCAVE;
    EXPECT_FALSE(gk_offset_close_simple_loop(C.get(), piece.get(), 1.0));
}

TEST_F(OffsetSimpleLoop, ArcsThatCollapseAreLeftToTheTrim)
{
    // Beyond its radius an arc's offset turns round its centre and crosses
    // the offsets beside it, however simple the piece looks.
    const Contour C(gk_test::clockwise_rounded_square());
    for (const double d : {4.0, 5.0, 6.0}) {
        SCOPED_TRACE("offset by " + std::to_string(d));
        const Contour piece = piece_of(C.get());
        EXPECT_EQ(d < 5.0, gk_offset_close_simple_loop(C.get(), piece.get(), d));
    }
}

// Moves one end of a line edge.
void move_line_end(GK_EDGE* e, bool at_start, const GK_POINT& p)
{
    auto* line = static_cast<GK_LINE*>(e->curve->data);
    (at_start ? line->start : line->end) = p;
    gk_curve_update_box(e->curve);
}

TEST_F(OffsetSimpleLoop, AnOpenPieceIsCutAtItsConcaveClosingCorner)
{
    const Contour C(polygon_contour({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    for (const int32_t corner : {GK_CORNER_CONCAVE, GK_CORNER_TANGENT}) {
        SCOPED_TRACE("corner code " + std::to_string(corner));
        // The first and last edges run on past the corner (0, 0) and cross there.
        const Contour piece = piece_of(C.get());
        auto* first = static_cast<GK_EDGE*>(piece->edges->first->data);
        auto* last = static_cast<GK_EDGE*>(piece->edges->last->data);
        move_line_end(first, true, {-1, 0});
        move_line_end(last, false, {0, -1});
        gk_contour_update_closed(piece.get());
        ASSERT_FALSE(piece->closed);
        last->corner = corner;
        const bool closed = gk_offset_close_simple_loop(C.get(), piece.get(), 5.0);
        EXPECT_EQ(corner == GK_CORNER_CONCAVE, closed);
        EXPECT_EQ(closed, piece->closed != 0);
        const GK_POINT start = start_of(piece.get());
        EXPECT_NEAR(closed ? 0.0 : -1.0, start.x, 1e-12);
        EXPECT_NEAR(0.0, start.y, 1e-12);
        if (closed) {
            EXPECT_NEAR(100.0, gk_contour_area(piece.get()), 1e-9);
        }
    }
}

}  // namespace

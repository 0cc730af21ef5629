#include "geomlib/gk_offset_corner_join.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_contour_offset.h"
#include "geomlib/gk_edge_offset.h"
#include "geomlib/gk_list.h"

#include "gk_contour_test_util.h"
#include "gk_engine_values_test.h"
#include "gk_geos_oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using gk_test::Contour;
using gk_test::ContourList;
using gk_test::polygon_contour;

constexpr double kPi = std::numbers::pi;

class OffsetCornerJoin : public gk_test::EngineValuesTest {
protected:
    // The raw offset pieces of C by d, split at its concave corners.
    static ContourList pieces_of(GK_CONTOUR* C, double d)
    {
        GK_LIST* copies = gk_offset_copy_edges(C, d, nullptr, nullptr);
        GK_LIST* pieces = gk_offset_split_at_corners(C, copies, d, nullptr, nullptr);
        return ContourList(gk_offset_edges(pieces, d, nullptr, nullptr));
    }

    gk_test::GeosOracle geos_;
};

// Clockwise regular polygon round the origin: every corner turns to the
// right, where a positive offset goes, so every corner is concave.
std::vector<GK_POINT> clockwise_polygon(int n, double radius)
{
    std::vector<GK_POINT> pts;
    for (int k = 0; k < n; ++k) {
        const double angle = -2.0 * kPi * k / n;
        pts.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return pts;
}

double distance_from_origin(const GK_POINT& p)
{
    return std::hypot(p.x, p.y);
}

struct GentleCase {
    int vertices;
    double d;
};

TEST_F(OffsetCornerJoin, GentleCornersJoinAtTheCrossingOfTheirOffsets)
{
    const double radius = 50.0;
    for (const GentleCase k : {GentleCase{8, 1.0}, GentleCase{64, 5.0}, GentleCase{2000, 5.0}}) {
        SCOPED_TRACE(std::to_string(k.vertices) + " vertices by " + std::to_string(k.d));
        const Contour C(polygon_contour(clockwise_polygon(k.vertices, radius)));
        const ContourList pieces = pieces_of(C.get(), k.d);
        ASSERT_TRUE(pieces);
        ASSERT_EQ(k.vertices, pieces->count);
        GK_POINT start_before{};
        gk_contour_start_point(static_cast<GK_CONTOUR*>(pieces->first->data), &start_before);

        gk_offset_join_concave_corners(pieces.get(), k.d);

        // The closing corner is left to the trim.
        ASSERT_EQ(1, pieces->count);
        const auto* piece = static_cast<GK_CONTOUR*>(pieces->first->data);
        ASSERT_EQ(k.vertices, piece->edges->count);
        EXPECT_FALSE(piece->closed);
        GK_POINT start{};
        gk_contour_start_point(piece, &start);
        EXPECT_EQ(start_before.x, start.x);
        EXPECT_EQ(start_before.y, start.y);
        // Each joint is a corner of the polygon shrunk by d.
        const double half = kPi / k.vertices;
        const double corner = (radius * std::cos(half) - k.d) / std::cos(half);
        for (const GK_NODE* n = piece->edges->first; n->next; n = n->next) {
            GK_POINT end{}, next_start{};
            gk_edge_end_point(static_cast<const GK_EDGE*>(n->data), &end);
            gk_edge_start_point(static_cast<const GK_EDGE*>(n->next->data), &next_start);
            EXPECT_NEAR(end.x, next_start.x, 1e-12);
            EXPECT_NEAR(end.y, next_start.y, 1e-12);
            EXPECT_NEAR(corner, distance_from_origin(end), 1e-9);
        }
    }
}

struct KeptCase {
    const char* name;
    std::vector<GK_POINT> points;
    double d;
    int pieces_left;
};

TEST_F(OffsetCornerJoin, CornersWhoseOffsetsDoNotCrossCloseToTheirEndsAreLeftToTheTrim)
{
    // An octagon with one corner cut by a 0.05 edge, far shorter than its
    // offsets overlap those of its neighbours.
    std::vector<GK_POINT> chamfered = clockwise_polygon(8, 10.0);
    const GK_POINT v = chamfered[3];
    const GK_POINT to_prev{chamfered[2].x - v.x, chamfered[2].y - v.y};
    const GK_POINT to_next{chamfered[4].x - v.x, chamfered[4].y - v.y};
    const double side = std::hypot(to_prev.x, to_prev.y);
    const double cut = 0.05 / std::sqrt(2.0 - std::sqrt(2.0)) / side;  // chord 0.05 at 135 degrees
    chamfered[3] = {v.x + cut * to_prev.x, v.y + cut * to_prev.y};
    chamfered.insert(chamfered.begin() + 4, GK_POINT{v.x + cut * to_next.x, v.y + cut * to_next.y});
    const KeptCase cases[] = {
        // Turns of 120 degrees: the stretches beyond the crossing are longer than d.
        {"Triangle", clockwise_polygon(3, 10.0), 1.0, 3},
        {"Pentagon", clockwise_polygon(5, 10.0), 1.0, 1},
        {"ChamferedOctagon", chamfered, 1.0, 3},
    };
    for (const KeptCase& k : cases) {
        SCOPED_TRACE(k.name);
        const Contour C(polygon_contour(k.points));
        const ContourList pieces = pieces_of(C.get(), k.d);
        ASSERT_TRUE(pieces);
        ASSERT_EQ(static_cast<int>(k.points.size()), pieces->count);
        gk_offset_join_concave_corners(pieces.get(), k.d);
        EXPECT_EQ(k.pieces_left, pieces->count);
        // Whatever was joined, the offset is the polygon shrunk by d.
        const ContourList result(gk_contour_offset(C.get(), k.d, nullptr, nullptr));
        ASSERT_TRUE(result);
        ASSERT_EQ(1, result->count);
        GEOSGeometry* flat = geos_.polygon(k.points);
        GEOSGeometry* shrunk = geos_.buffer(flat, -k.d, 1e-3);
        EXPECT_NEAR(geos_.area(shrunk),
                    std::fabs(gk_contour_area(static_cast<GK_CONTOUR*>(result->first->data))),
                    1e-9);
        geos_.destroy(shrunk);
        geos_.destroy(flat);
    }
}

}  // namespace

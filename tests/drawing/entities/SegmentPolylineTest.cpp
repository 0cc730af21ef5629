/*
 * Runs a table of polylines through two simplifying methods of CTLXCurve and checks the returned
 * flag and the vertices that remain. Each row names its method by member pointer, so a single test
 * body builds the curve, calls the method and compares the result.
 */
#include "drawing/entities/TLXCurve.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct XY { double x; double y; };

struct SimplifyCase
{
    const char* name;
    int (CTLXCurve::*simplify)(double);
    std::vector<XY> vertices;
    bool changed;
    std::vector<XY> result;
};

class SimplifyPolyline : public ::testing::TestWithParam<SimplifyCase> {};

TEST_P(SimplifyPolyline, KeepsTheShape)
{
    const SimplifyCase& c = GetParam();
    CTLXCurve polyline(1);
    // The first vertex opens the polyline and the loop adds the rest, so a row needs at least one
    // vertex.
    polyline.BeginPolyline(c.vertices[0].x, c.vertices[0].y);
    for (size_t i = 1; i < c.vertices.size(); ++i)
        polyline.AppendVertex(c.vertices[i].x, c.vertices[i].y);

    // The tolerance decides the rows: (5, 0.005) lies 0.005 from the line (0, 0) to (10, 0), which
    // is within 0.01, so it is merged away.
    EXPECT_EQ((polyline.*c.simplify)(0.01), c.changed ? 1 : 0);
    CPointArray vertices;
    polyline.GetVertexArray(vertices);
    // Has to be fatal, because the loop below indexes by the expected size.
    ASSERT_EQ(vertices.GetSize(), static_cast<int>(c.result.size()));
    for (size_t i = 0; i < c.result.size(); ++i) {
        EXPECT_NEAR(vertices.GetAt(static_cast<int>(i))->x, c.result[i].x, 1e-12) << i;
        EXPECT_NEAR(vertices.GetAt(static_cast<int>(i))->y, c.result[i].y, 1e-12) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SimplifyPolyline,
    ::testing::Values(
        SimplifyCase{"MergeNearlyStraightRun", &CTLXCurve::MergeCollinearSpans,
                     {{0, 0}, {5, 0.005}, {10, 0}, {10, 10}, {0, 10}},
                     true, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        SimplifyCase{"MergeLeavesCornersAlone", &CTLXCurve::MergeCollinearSpans,
                     {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
                     false, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
        SimplifyCase{"MergeNeedsMoreThanThreeSpans", &CTLXCurve::MergeCollinearSpans,
                     {{0, 0}, {5, 0}, {10, 0}, {10, 10}},
                     false, {{0, 0}, {5, 0}, {10, 0}, {10, 10}}},
        SimplifyCase{"SpikeRemoved", &CTLXCurve::RemoveSpikes,
                     {{0, 0}, {10, 0}, {10, 10}, {15, 12}, {10, 10.005}, {0, 10}},
                     true, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        SimplifyCase{"NoSpike", &CTLXCurve::RemoveSpikes,
                     {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
                     false, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

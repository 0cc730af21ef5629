// Extreme numbers (NaN, infinities, 1e300, 1e-300), coincident points and
// zero lengths fed to the main entry points of the curve library: each call
// must come back with a result or a failure code and free what it made.
// The inputs come from a fixed seed so a failure always reproduces.

#include "geomlib/gk_boolean.h"
#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_offset.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_curve_offset.h"
#include "geomlib/gk_integrate.h"
#include "geomlib/gk_intersect.h"
#include "geomlib/gk_intersection.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_roots.h"

#include "gk_contour_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace gk_test;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// 1e300 squared overflows to infinity and 1e-300 squared falls to zero, while 1e150 squared still
// fits as 1e300, so products of these values land on both sides of the range of a double.
const double kValues[] = {0.0, 1.0, -1.0, 10.0, 0.5, 1e300, -1e300, 1e-300, -1e-300,
                          kNaN, kInf, -kInf, 1e15, 3e-9, 2.0, 1e150};

// One generator feeds a whole test, so a case depends on the draws before it: adding or removing a
// draw changes the cases that follow. To replay case 40, run the loop from 0.
class Extremes {
public:
    explicit Extremes(uint32_t seed) : rng_(seed) {}

    // The bounds are inclusive, hence n - 1. n must be at least 1, since 0 would wrap round to the
    // largest size_t.
    size_t below(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

    // Mostly ordinary numbers, often an extreme one.
    double value()
    {
        // One draw in three gives a whole number from -10 to 10 (0 to 20, less 10); the others
        // pick from kValues.
        if (below(3) == 0)
            return static_cast<double>(below(21)) - 10.0;
        return kValues[below(std::size(kValues))];
    }

    // Points that repeat each other now and then.
    std::vector<GK_POINT> points(size_t n)
    {
        std::vector<GK_POINT> p;
        for (size_t i = 0; i < n; ++i) {
            // The empty test comes first because below needs a range of at least one. The first
            // point is thus a fresh one, and a later point copies an earlier one about one time in
            // four.
            if (!p.empty() && below(4) == 0)
                p.push_back(p[below(p.size())]);
            else
                p.push_back(GK_POINT{value(), value()});
        }
        return p;
    }

    GK_CURVE* curve(bool lines_and_arcs_only = false)
    {
        // With 3 kinds the draw stays in cases 0 to 2: line, arc and circle. There are two to five
        // points, so p[0] and p[1] exist in every case. The caller frees the result and must
        // expect null.
        const size_t kinds = lines_and_arcs_only ? 3 : 8;
        std::vector<GK_POINT> p = points(2 + below(4));
        switch (below(kinds)) {
        case 0:
            return gk_line_new(&p[0], &p[1]);
        case 1:
            return gk_arc_new(&p[0], value(), value(), value(), below(2) ? 1 : -1);
        case 2:
            return gk_circle_new(&p[0], value());
        case 3:
            return gk_pline_new_from(p.data(), static_cast<int32_t>(p.size()));
        case 4:
            return gk_arc_new_bulge(&p[0], &p[1], value());
        case 5:
            return gk_spline_new_fit(p.data(), static_cast<int32_t>(p.size()), static_cast<int32_t>(below(3)));
        case 6:
            return gk_spline_new_control(p.data(), static_cast<int32_t>(p.size()));
        default:
            // With two points the third index falls back to 1, so the second and third points
            // coincide.
            return gk_arc_new_3points(&p[0], &p[1], &p[std::min<size_t>(2, p.size() - 1)]);
        }
    }

private:
    std::mt19937 rng_;
};

// This and the three functions after it give gk_list_free a function on void pointers, which turns
// each item back into its own type before freeing it.
void free_intersection(void* r)
{
    gk_intersection_free(static_cast<GK_INTERSECTION*>(r));
}

void free_curve(void* c)
{
    gk_curve_free(static_cast<GK_CURVE*>(c));
}

void free_set(void* s)
{
    gk_contour_set_free(static_cast<GK_CONTOUR_SET*>(s));
}

void free_contour(void* c)
{
    gk_contour_free(static_cast<GK_CONTOUR*>(c));
}

TEST(ExtremeInput, IntersectingLinesAndArcs)
{
    // Taken before the first curve is made, so the comparison at the end shows whatever the loop
    // left alive.
    const LiveCounts before;
    Extremes x(11);
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        GK_CURVE* a = x.curve(true);
        GK_CURVE* b = x.curve(true);
        if (a && b) {
            double ta[2], tb[2];
            GK_POINT points[2];
            int32_t kinds[2];
            uint8_t near_flags[2];
            const int32_t n = gk_curve_intersect(a, b, ta, tb, points, kinds, near_flags);
            // The arrays have room for two results, so a larger count would mean a write past
            // their end. A negative failure code passes.
            EXPECT_LE(n, 2);
        }
        gk_curve_free(a);
        gk_curve_free(b);
    }
    EXPECT_TRUE(LiveCounts() == before);
}

TEST(ExtremeInput, IntersectingAnyCurves)
{
    const LiveCounts before;
    Extremes x(12);
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        GK_CURVE* a = x.curve();
        GK_CURVE* b = x.curve();
        if (a && b) {
            GK_LIST* list = gk_list_new();
            const int32_t n = gk_curve_intersect_list(a, b, list);
            // A failure must leave the list empty and a success must report what it appended: -1
            // goes with 0 records, 3 with 3.
            EXPECT_TRUE(n < 0 ? list->count == 0 : list->count == n);
            gk_list_free(list, free_intersection);
            list = gk_list_new();
            gk_curve_self_intersect(a, list);
            gk_list_free(list, free_intersection);
        }
        gk_curve_free(a);
        gk_curve_free(b);
    }
    EXPECT_TRUE(LiveCounts() == before);
}

TEST(ExtremeInput, OffsetSampleAndLength)
{
    const LiveCounts before;
    Extremes x(13);
    for (int i = 0; i < 300; ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        GK_CURVE* c = x.curve();
        if (!c)
            continue;
        GK_LIST* list = gk_list_new();
        const int32_t n = gk_curve_offset(c, x.value(), list);
        // A list count is not negative, so a negative code from the offset would fail here, unlike
        // in the intersection tests.
        EXPECT_EQ(n, list->count);
        gk_list_free(list, free_curve);
        gk_curve_free(gk_curve_offset_copy(c, x.value()));

        gk_curve_length(c);

        GK_PARAM cursor{};
        gk_curve_start_param(c, nullptr, &cursor, true);
        GK_POINT points[64];
        GK_PARAM params[64];
        bool done = false;
        // The cursor carries the place reached from one call to the next. fabs drops the sign but
        // lets NaN and infinity through. The cap ends a curve that would give batches without end:
        // 50 calls of 64 make at most 3200 points.
        for (int call = 0; call < 50 && !done; ++call) {
            int32_t count = 0;
            done = gk_curve_sample(c, nullptr, &cursor, std::fabs(x.value()), true, points, params, 64, &count);
            EXPECT_LE(count, 64);
            if (count == 0)
                break;
        }
        gk_curve_free(c);
    }
    EXPECT_TRUE(LiveCounts() == before);
}

GK_CONTOUR_SET* polygon_set(Extremes& x)
{
    GK_LIST* contours = gk_list_new();
    // The set takes over the list and the contour in it, so callers free the set alone.
    gk_list_append(contours, polygon_contour(x.points(3 + x.below(3))));
    return gk_contour_set_new(contours);
}

TEST(ExtremeInput, ContourOffsetsAndSetOperations)
{
    const LiveCounts before;
    Extremes x(14);
    for (int i = 0; i < 150; ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        GK_CONTOUR* c = polygon_contour(x.points(2 + x.below(4)), x.below(4) != 0);
        gk_list_free(gk_contour_offset(c, x.value(), nullptr, nullptr), free_contour);
        gk_contour_free(c);

        GK_CONTOUR_SET* a = polygon_set(x);
        GK_CONTOUR_SET* b = polygon_set(x);
        // The same a and b go through three operations, so the results are freed apart from them
        // and the inputs last.
        gk_list_free(gk_contour_set_union(a, b, nullptr), free_set);
        gk_list_free(gk_contour_set_difference(a, b, nullptr), free_set);
        gk_list_free(gk_contour_set_offset(a, x.value(), nullptr, nullptr), free_set);
        gk_contour_set_free(a);
        gk_contour_set_free(b);
    }
    EXPECT_TRUE(LiveCounts() == before);
}

// Mended faults, one row each.

// A spline with a NaN coordinate kept every subdivision box open and ran the
// intersection to its work cap; it is now refused at once, appending nothing.
TEST(ExtremeInputRegression, SplineWithNaNIsRefusedByTheIntersections)
{
    const LiveCounts before;
    const GK_POINT fit[] = {{0, 0}, {1, 2}, {2, 1}, {3, 0}};
    GK_CURVE* spline = gk_spline_new_control(fit, 4);
    ASSERT_TRUE(spline);
    // Points are stored as three numbers each, so index 4 is 3 * 1 + 1. Writing into the finished
    // spline brings the NaN to the intersection whatever the constructor would have made of it.
    static_cast<GK_NURBS*>(spline->data)->points[4] = kNaN;  // y of the second point
    const GK_POINT centre{1, 0};
    const GK_POINT p0{-5, 0.5}, p1{5, 0.5};
    GK_CURVE* others[] = {gk_circle_new(&centre, 1.0), gk_line_new(&p0, &p1),
                          gk_spline_new_control(fit, 3)};
    static_cast<GK_NURBS*>(others[2]->data)->points[0] = kInf;
    for (GK_CURVE* other : others) {
        ASSERT_TRUE(other);
        // Both orders are tried, since the refusal must not depend on which argument holds the bad
        // spline.
        for (bool swap : {false, true}) {
            GK_LIST* list = gk_list_new();
            const int32_t n = swap ? gk_curve_intersect_list(other, spline, list)
                                   : gk_curve_intersect_list(spline, other, list);
            EXPECT_EQ(n, GK_ISECT_UNSUPPORTED) << other->tag << " " << swap;
            EXPECT_EQ(list->count, 0);
            gk_list_free(list, free_intersection);
        }
        gk_curve_free(other);
    }
    GK_LIST* list = gk_list_new();
    EXPECT_EQ(gk_curve_self_intersect(spline, list), GK_ISECT_UNSUPPORTED);
    EXPECT_EQ(list->count, 0);
    gk_list_free(list, free_intersection);
    gk_curve_free(spline);
    EXPECT_TRUE(LiveCounts() == before);
}

// The callback receives just the derivatives and the output, so the count is kept outside it and
// must be set to zero before each measured call.
int g_speed_calls = 0;

void counting_speed(const GK_POINT* derivs, double* out)
{
    ++g_speed_calls;
    out[0] = std::hypot(derivs[1].x, derivs[1].y);
}

// A span whose samples are NaN or overflow never converges: it used to be
// halved through the whole split budget (thousands of rule evaluations per
// length); it is now given up after the first rule series.
TEST(ExtremeInputRegression, IntegrationGivesUpOnNonFiniteSamples)
{
    // Twice the sum of 1 to 8, which is 72 calls: the most that one series may take before giving
    // up.
    constexpr int kOneSeries = 2 * (1 + 2 + 3 + 4 + 5 + 6 + 7 + 8);
    for (double bad : {kNaN, kInf}) {
        // Four control points of three numbers each; the bad value is the x of the second point,
        // with every third number left at 1.
        const double span[] = {0, 0, 1, bad, 1, 1, 2, 0, 1, 3, 0, 1};
        g_speed_calls = 0;
        double result = 7.0;
        EXPECT_FALSE(gk_bezier_integrate(span, 4, 0.0, 0.0, 1.0, 1, 1, 0.001, counting_speed, &result));
        EXPECT_LE(g_speed_calls, kOneSeries) << bad;
    }
    const double fine[] = {0, 0, 1, 1, 1, 1, 2, 0, 1, 3, 0, 1};
    double result = 0.0;
    EXPECT_TRUE(gk_bezier_integrate(fine, 4, 0.0, 0.0, 1.0, 1, 1, 1e-9, counting_speed, &result));
    // The same points with 1 in the bad place run from (0, 0) to (3, 0) and leave the straight
    // line between, so the length must exceed 3. This shows that good samples are still
    // integrated.
    EXPECT_GT(result, 3.0);
}

// An infinite coefficient made the multiplicity estimate NaN, which was then
// converted to int (undefined); the estimate is now refused with -1.
TEST(ExtremeInputRegression, MultipleRootNewtonRefusesANonFiniteEstimate)
{
    const double p[] = {-1, kInf, -kInf, 1, 2};
    for (double start : {0.25, 0.5, 0.75}) {
        double t = start;
        const int m = gk_bernstein_newton_multiple(p, 5, &t, 0.0, 1.0);
        // The root may be refused or given a multiplicity up to the number of coefficients, 5; a
        // stray integer from a bad conversion, hugely negative or large, fails.
        EXPECT_TRUE(m == -1 || (m >= 0 && m <= 5)) << start << " gave " << m;
    }
}

}  // namespace

// Offsets and Booleans of wing rib shapes, the work this library exists
// for, checked against GEOS on the same shapes flattened to 1e-3 mm: the
// areas agree within the flattening error, every offset edge lies at the
// distance, and none of it hangs on the unit scale the caller has set.

#include "geomlib/gk_boolean.h"
#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_contour_offset.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_owners.h"
#include "geomlib/gk_tolerance.h"
#include "geomlib/gk_types.h"

#include "gk_geos_oracle.h"
#include "gk_rib_shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using gk_test::GeosOracle;
using gk_test::RibSet;

constexpr double kChordError = 1e-3;  // mm, GEOS's flattening

using ContourList = GkContourList;
using SetList = GkContourSetList;

template <typename T>
std::vector<T*> items(const GK_LIST* list)
{
    std::vector<T*> out;
    for (GK_NODE* n = list ? list->first : nullptr; n; n = n->next)
        out.push_back(static_cast<T*>(n->data));
    return out;
}

double set_area(const GK_CONTOUR_SET* set)
{
    return gk_contour_list_area(set->contours);
}

double sets_area(const GK_LIST* sets)
{
    double total = 0.0;
    for (const GK_CONTOUR_SET* s : items<GK_CONTOUR_SET>(sets))
        total += set_area(s);
    return total;
}

double length(const GK_CONTOUR* c)
{
    return gk_contour_length_between(c, nullptr, nullptr);
}

double set_length(const GK_CONTOUR_SET* set)
{
    double total = 0.0;
    for (const GK_CONTOUR* c : items<GK_CONTOUR>(set->contours))
        total += length(c);
    return total;
}

// Area between chords and arcs of both flattenings: below the chord error
// times the boundary lengths.
double flattening_bound(double input_length, double result_length)
{
    return kChordError * (input_length + result_length);
}

// Largest deviation of the distance to the input's boundary from |d| over
// sample points of every result edge.
double worst_distance_error(const GK_CONTOUR_SET* input, const GK_CONTOUR* result, double d)
{
    double worst = 0.0;
    for (const GK_EDGE* e : items<GK_EDGE>(result->edges)) {
        for (int k = 0; k <= 4; ++k) {
            GK_PARAM at{e->curve->start.t + (e->curve->end.t - e->curve->start.t) * k / 4, 0};
            gk_curve_param_span(e->curve, &at);
            GK_POINT p{};
            if (!gk_curve_point_at(e->curve, &at, &p))
                return HUGE_VAL;
            double nearest = HUGE_VAL;
            for (const GK_CONTOUR* c : items<GK_CONTOUR>(input->contours)) {
                GK_POINT foot{};
                if (gk_contour_nearest_point(c, &p, true, nullptr, &foot))
                    nearest = std::min(nearest, std::hypot(p.x - foot.x, p.y - foot.y));
            }
            worst = std::max(worst, std::fabs(nearest - std::fabs(d)));
        }
    }
    return worst;
}

// Results are cleaned of pieces up to 100 x the tolerance.
double distance_bound()
{
    return std::max(1e-6, 100.0 * gk_get_tolerance());
}

// The caller's values: the library's start values and the engine's.
class RibGeos : public ::testing::TestWithParam<double> {
protected:
    RibGeos() : scope_(10.0, GetParam()) {}

    // The offset by d of the shape's one contour against GEOS's buffer of
    // the shape flattened to the chord error: as many contours, each closed
    // and at |d| from the shape, enclosing the same area, and a status that
    // says so.
    void expect_offset_as_geos(const GK_CONTOUR_SET* shape, double d)
    {
        GK_CONTOUR* outline = items<GK_CONTOUR>(shape->contours).front();
        GK_STATUS status = GK_STATUS_FAILED;
        const ContourList result(gk_contour_offset(outline, d, nullptr, nullptr, &status));
        GEOSGeometry* flat = geos_.polygon(shape, kChordError);
        GEOSGeometry* expected = geos_.buffer(flat, d, kChordError);
        const int parts = geos_.parts(expected);
        const double expected_area = geos_.area(expected);
        geos_.destroy(expected);
        geos_.destroy(flat);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->count, parts);
        EXPECT_EQ(parts > 0 ? GK_STATUS_DONE : GK_STATUS_VANISHED, status);
        double area = 0.0;
        double result_length = 0.0;
        for (const GK_CONTOUR* c : items<GK_CONTOUR>(result.get())) {
            EXPECT_TRUE(c->closed);
            area += gk_contour_area(c);
            result_length += length(c);
            EXPECT_LT(worst_distance_error(shape, c, d), distance_bound());
        }
        EXPECT_NEAR(area, expected_area, flattening_bound(length(outline), result_length));
    }

    GeosOracle geos_;

private:
    GkToleranceScope scope_;
};

struct OffsetCase {
    const char* name;
    int per_side;          // vertices on each surface
    double arcs_ahead_of;  // chord fraction
    double d;
};

// Runs of nose arcs that all collapse (|d| above their radii) among them.
const OffsetCase kOffsetCases[] = {
    {"Rib200ArcsIn5", 100, 0.03, -5.0},   {"Rib200ArcsIn4", 100, 0.03, -4.0},
    {"Rib100ArcsIn4", 50, 0.10, -4.0},    {"Rib200ArcsIn1", 100, 0.03, -1.0},
    {"Rib200ArcsOut1", 100, 0.03, 1.0},   {"Rib200StraightIn5", 100, 0.0, -5.0},
    {"Rib2000ArcsIn5", 1000, 0.03, -5.0}, {"Rib2000ArcsOut2", 1000, 0.03, 2.0},
};

TEST_P(RibGeos, OutlineOffsetsAgree)
{
    for (const OffsetCase& k : kOffsetCases) {
        SCOPED_TRACE(k.name);
        const RibSet rib = gk_test::naca_rib_region(k.per_side, k.arcs_ahead_of);
        ASSERT_TRUE(rib);
        expect_offset_as_geos(rib.get(), k.d);
    }
}

// Outward offsets of ribs fine enough that most rounding arcs are shorter
// than the cleaning length: leaving such an arc out must not pull the joint
// off the distance (it once strayed by up to 7e-4).
TEST_P(RibGeos, OutwardOffsetsOfFineRibsLieAtTheDistance)
{
    for (const int per_side : {50, 100, 300}) {
        for (const double d : {0.3, 2.0}) {
            SCOPED_TRACE(std::to_string(per_side) + " a side by " + std::to_string(d));
            const RibSet rib = gk_test::naca_rib_region(per_side, 0.03);
            ASSERT_TRUE(rib);
            GK_CONTOUR* outline = items<GK_CONTOUR>(rib->contours).front();
            GK_STATUS status = GK_STATUS_FAILED;
            const ContourList result(gk_contour_offset(outline, d, nullptr, nullptr, &status));
            ASSERT_TRUE(result);
            EXPECT_EQ(GK_STATUS_DONE, status);
            ASSERT_EQ(1, result->count);
            EXPECT_LT(worst_distance_error(rib.get(), items<GK_CONTOUR>(result.get()).front(), d),
                      1e-6);
        }
    }
}

// Stretches of real airfoil outlines at 200 mm chord (coordinates from the
// airfoil collection in the shared test data, MIT licence), closed by a
// straight span, where the offset once broke apart, came out open or
// failed.
struct OutlineCase {
    const char* name;
    std::vector<GK_POINT> points;
    double d;
    std::vector<double> bulges = {};  // of the spans from each point; none: straight
};

RibSet outline_region(const OutlineCase& k)
{
    std::vector<GK_POINT> closed = k.points;
    closed.push_back(k.points.front());
    GK_CURVE* outline = gk_pline_new_from(closed.data(), static_cast<int32_t>(closed.size()));
    auto* pline = static_cast<GK_PLINE*>(outline->data);
    for (size_t i = 0; i < k.bulges.size(); ++i)
        pline->vertices[i].bulge = k.bulges[i];
    gk_curve_update_box(outline);
    return gk_test::region_of(outline);
}

const OutlineCase kOutlineCases[] = {
    // Neighbouring spans turn by a few microradians: their offsets overlap
    // by the gap at their joint.
    {"Naca4415TrailingEdgeIn03",
     {{199.79866, 0.3862},
      {198.7439, 0.70782},
      {199.19548, -0.3481},
      {199.5472, -0.33168},
      {199.79866, -0.31994},
      {200.0, -0.3124}},
     -0.3},
    // The two last edges of the result are shorter than the cleaning length
    // and lie at its closing vertex.
    {"Sg6042TrailingEdgeIn03",
     {{198.497835, 0.406045},
      {196.743642, 0.926102},
      {194.419386, 1.622178},
      {196.447609, 0.356039},
      {198.407825, 0.18002}},
     -0.3},
    // A run of nose arcs through neighbouring points, cut off by a straight
    // lower surface: the three arcs nearest the nose are smaller than the
    // distance, and the ends of their neighbours' offsets lie apart.
    {"Ag35NoseArcsIn4",
     {{6.7506, 11.1314},
      {5.324, 10.4722},
      {4.1436, 9.8494},
      {3.1938, 9.2796},
      {2.439, 8.7666},
      {1.8392, 8.3064},
      {1.3602, 7.8912},
      {0.9796, 7.5172},
      {0.6754, 7.173},
      {0.4324, 6.8498},
      {0.2454, 6.5434},
      {0.1114, 6.2498},
      {5.802, 2.5388},
      {83.7815, -0.0004}},
     -4.0,
     {0.0, 0.014991, 0.015512, 0.01573, 0.016242, 0.016964, 0.018908, 0.021037, 0.025625,
      0.031554, 0.038516}},
    // Spans that turn by less than the corner angle near the trailing edge:
    // closing the gap between their offsets tilts the long one by far more
    // than the start values' tolerance.
    {"Ht21TrailingEdgeOut05",
     {{143.9791, 2.89}, {134.1983, -3.1742}, {192.879, -1.4073}, {196.0175, -1.3123}},
     0.5},
    {"Ag38TrailingEdgeIn2",
     {{78.2333, 13.5085}, {75.9779, -0.0002}, {194.6768, 0.0}, {200.0, 0.0002}},
     -2.0},
    // Runs of spans along one line, up to rounding: their offsets meet at
    // an angle so small that their computed crossing strays from the joint.
    {"Goe07kLowerSurfaceIn2",
     {{60.0, 17.83}, {140.0, -1.41}, {160.0, -1.16}, {180.0, -0.91}, {190.0, -0.786}},
     -2.0},
    {"Goe08kLowerSurfaceIn03",
     {{0.0, 0.0}, {140.0, -1.914}, {160.0, -1.576}, {180.0, -1.238}, {190.0, -1.07}},
     -0.3},
    {"Goe134LowerSurfaceIn1",
     {{10.0, 9.008}, {140.0, -0.534}, {160.0, -0.356}, {180.0, -0.178}, {190.0, -0.09},
      {200.0, 0.0}},
     -1.0},
    {"Rae103LowerSurfaceIn2",
     {{1.5, -1.9396}, {152.0, -5.0346}, {156.0, -4.6148}, {160.0, -4.195}, {164.0, -3.7754},
      {197.5, -0.2622}},
     -2.0},
    {"Tp96LowerSurfaceIn2",
     {{30.84, 7.114}, {69.284, -3.85}, {71.004, -3.782}, {72.724, -3.714}, {74.446, -3.646},
      {89.968, -2.994}},
     -2.0},
    // A nose of gently turning spans: the stretches of the trimmed raw
    // offset that were not part of the result, though at the distance,
    // once made a correct result count as failed.
    {"Ames02NoseIn1",
     {{0.16, 1.374}, {0.12, 1.252}, {0.08, 1.0974}, {0.04, 0.8894}, {0, 0}, {0.04, -0.5538},
      {0.08, -0.7586}, {0.12, -0.8806}, {0.16, -0.9786}, {0.2, -1.0622}, {0.4, -1.3714},
      {0.6, -1.5922}, {0.8, -1.7694}, {1, -1.9182}, {2, -2.4552}, {4, -3.1376}, {6, -3.6158},
      {8, -3.992}},
     -1.0},
    // Nose arcs that meet at a concave corner nearly tangent: their offsets
    // cross where the pieces were made to meet, though the arcs' own
    // intersection misses it under a small tolerance.
    {"B29rootNoseArcsOut5",
     {{1.2228, -4.17946}, {1.24376, -4.21338}, {1.75064, -4.94754}, {2.76176, -6.15614}},
     5.0,
     {0.0012055, 0.0243058}},
    // The offsets of a nearly straight arc (radius about 870) and of the
    // nose arc cross; worked out from the larger circle, their crossing
    // missed both by more than the start values' tolerance.
    {"Tp2860NoseArcsIn2",
     {{1.556, 2.276},
      {1.126, 1.93},
      {0.796, 1.578},
      {0.544, 1.27},
      {0.0, -0.008},
      {0.796, -1.136},
      {1.126, -1.406},
      {2.106, -2.048},
      {200.0, -0.014}},
     -2.0,
     {0.0, 0.0, 0.018293, 0.0, 0.0, -0.000123}},
};

// The nose of a real outline (mb714 at 200 mm chord, up to 3 mm from the
// leading edge) with arcs through neighbouring points, offset inwards by 1:
// the offset of one short nose arc is cut at both ends by its neighbours'
// offsets, and the cuts pass each other. That arc once came out folded
// back, 4.7e-4 inside the distance; the offset leaves such a corner to the
// general way.
const OutlineCase kCutsPassingEachOther{
    "Mb714NoseIn1",
    {
        {2.6208, 2.9302000000000001}, {1.8834, 2.4302000000000001}, {1.1688000000000001, 1.8646},
        {1.0654000000000001, 1.7739999999999998}, {0.96360000000000001, 1.6818},
        {0.86359999999999992, 1.5873999999999999}, {0.76559999999999995, 1.4906000000000001},
        {0.67000000000000004, 1.3912}, {0.57679999999999998, 1.2884},
        {0.46560000000000001, 1.1563999999999999}, {0.36099999999999999, 1.0187999999999999},
        {0.26480000000000004, 0.87580000000000002}, {0.17960000000000001, 0.7268},
        {0.1072, 0.57219999999999993}, {0.050000000000000003, 0.41139999999999999},
        {0.033599999999999998, 0.35239999999999999}, {0.019599999999999999, 0.29260000000000003},
        {0.0083999999999999995, 0.23240000000000002},
        {-0.00019999999999999998, 0.17179999999999998},
        {-0.0055999999999999999, 0.11080000000000001},
        {-0.0077999999999999996, 0.049600000000000005},
        {-0.0071999999999999998, 0.0051999999999999998}, {-0.0069999999999999993, 0},
        {-0.0048000000000000004, -0.039}, {-0.00060000000000000006, -0.083000000000000004},
        {0.0055999999999999999, -0.127}, {0.0138, -0.1704},
        {0.023800000000000002, -0.21359999999999998},
        {0.036600000000000001, -0.25880000000000003}, {0.051599999999999993, -0.3034},
        {0.068599999999999994, -0.34720000000000001},
        {0.087600000000000011, -0.39019999999999999},
        {0.10859999999999999, -0.43220000000000003}, {0.13120000000000001, -0.47340000000000004},
        {0.15820000000000001, -0.51780000000000004}, {0.18740000000000001, -0.56100000000000005},
        {0.21820000000000001, -0.6028}, {0.25059999999999999, -0.64359999999999995},
        {0.28460000000000002, -0.68300000000000005}, {0.31979999999999997, -0.72119999999999995},
        {0.58760000000000001, -0.9526}, {0.9376000000000001, -1.1742000000000001},
        {1.3882000000000001, -1.395}, {1.976, -1.6255999999999999},
        {2.7654000000000001, -1.8772}
    },
    -1.0,
    {
        0, 0.018631902374921509, 0.0032749406224656477, 0.0041079939126729727,
        0.0051646720141472566, 0.0056643909978269453, 0.0064151253306326201,
        0.0073866236718664203, 0.010083369426905967, 0.012534248147057073, 0.014428782217555468,
        0.018152440613392801, 0.020313474966519522, 0.024053955760311514, 0.0093242193070224629,
        0.010302911685620657, 0.011490353963072145, 0.010740802294509261, 0.013173739056807921,
        0.013091399381718957, 0.010391316094198263, 0.0013074721601872581, 0.0079015559614985763,
        0.010303174266428766, 0.011235454797236229, 0.011653156485805935, 0.010204481236508701,
        0.012471866713184876, 0.012130134813007143, 0.011439632938875899, 0.011462434478220696,
        0.011889598746474552, 0.0095229458428809713, 0.011720367203731109, 0.012027467303557728,
        0.010139075581314603, 0.0090449775006440445, 0.010198956707917092, 0.0081395801717141902,
        0.049597408586165299, 0.039980091160332049, 0.02981248585213948, 0.02278516017119727,
        0.018536400589193987
    }};

TEST(RibGeosEngineValues, ArcCutAtBothEndsPastItselfIsLeftToTheTrim)
{
    const GkToleranceScope scope(10.0, 1e-6);
    const RibSet shape = outline_region(kCutsPassingEachOther);
    ASSERT_TRUE(shape);
    GK_CONTOUR* outline = items<GK_CONTOUR>(shape->contours).front();
    GK_STATUS status = GK_STATUS_FAILED;
    const ContourList result(
        gk_contour_offset(outline, kCutsPassingEachOther.d, nullptr, nullptr, &status));
    ASSERT_TRUE(result);
    EXPECT_EQ(GK_STATUS_DONE, status);
    ASSERT_EQ(1, result->count);
    EXPECT_LT(worst_distance_error(shape.get(), items<GK_CONTOUR>(result.get()).front(),
                                   kCutsPassingEachOther.d),
              1e-5);
}

TEST_P(RibGeos, RealOutlineStretchesOffsetAsGeosDoes)
{
    for (const OutlineCase& k : kOutlineCases) {
        SCOPED_TRACE(k.name);
        const RibSet shape = outline_region(k);
        ASSERT_TRUE(shape);
        expect_offset_as_geos(shape.get(), k.d);
    }
}

// The rib minus its lightening holes, one hole after the other.
RibSet lightened_rib()
{
    RibSet part = gk_test::naca_rib_region(100, 0.03);
    for (const RibSet& hole : gk_test::lightening_holes()) {
        const SetList left(gk_contour_set_difference(part.get(), hole.get(), nullptr));
        if (!left || left->count != 1)
            return nullptr;
        part.reset(static_cast<GK_CONTOUR_SET*>(gk_list_remove_first(left.get())));
    }
    return part;
}

TEST_P(RibGeos, HolesCutExactlyAndEdgesAwayFromThemStay)
{
    const RibSet rib = gk_test::naca_rib_region(100, 0.03);
    const std::vector<RibSet> holes = gk_test::lightening_holes();
    double holes_area = 0.0;
    for (const RibSet& h : holes)
        holes_area += set_area(h.get());
    RibSet part = lightened_rib();
    ASSERT_TRUE(part);
    EXPECT_EQ(part->contours->count, 6);
    const double area = set_area(part.get());
    EXPECT_NEAR(area, set_area(rib.get()) - holes_area, 1e-9);
    // Cutting the same holes again changes nothing at all.
    for (const RibSet& hole : holes) {
        const SetList again(gk_contour_set_difference(part.get(), hole.get(), nullptr));
        ASSERT_EQ(again->count, 1);
        part.reset(static_cast<GK_CONTOUR_SET*>(gk_list_remove_first(again.get())));
    }
    EXPECT_EQ(set_area(part.get()), area);
    std::vector<GK_POINT> kept;
    for (const GK_EDGE* e : items<GK_EDGE>(items<GK_CONTOUR>(part->contours).front()->edges)) {
        GK_POINT p{};
        gk_edge_start_point(e, &p);
        kept.push_back(p);
    }
    for (const GK_EDGE* e : items<GK_EDGE>(items<GK_CONTOUR>(rib->contours).front()->edges)) {
        GK_POINT p{};
        gk_edge_start_point(e, &p);
        EXPECT_TRUE(std::any_of(kept.begin(), kept.end(),
                                [&](const GK_POINT& q) { return q.x == p.x && q.y == p.y; }))
            << p.x << ", " << p.y;
    }
}

TEST_P(RibGeos, LightenedRibOffsetsAgree)
{
    const RibSet part = lightened_rib();
    ASSERT_TRUE(part);
    GEOSGeometry* flat = geos_.polygon(part.get(), kChordError);
    for (double d : {-5.0, -2.0, 1.0}) {
        SCOPED_TRACE(d);
        const SetList result(gk_contour_set_offset(part.get(), d, nullptr, nullptr));
        GEOSGeometry* expected = geos_.buffer(flat, d, kChordError);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->count, geos_.parts(expected));
        double result_length = 0.0;
        for (const GK_CONTOUR_SET* s : items<GK_CONTOUR_SET>(result.get())) {
            result_length += set_length(s);
            for (const GK_CONTOUR* c : items<GK_CONTOUR>(s->contours))
                EXPECT_LT(worst_distance_error(part.get(), c, d), distance_bound());
        }
        EXPECT_NEAR(sets_area(result.get()), geos_.area(expected),
                    flattening_bound(set_length(part.get()), result_length));
        geos_.destroy(expected);
    }
    geos_.destroy(flat);
}

// A second rib moved by (dx, dy).
RibSet moved_rib(double dx, double dy)
{
    RibSet rib = gk_test::naca_rib_region(100, 0.03);
    const GK_POINT v{dx, dy};
    for (GK_CONTOUR* c : items<GK_CONTOUR>(rib->contours)) {
        for (GK_EDGE* e : items<GK_EDGE>(c->edges))
            gk_curve_move(e->curve, &v);
        gk_contour_update_box(c);
    }
    return rib;
}

TEST_P(RibGeos, OverlappingRibsAgreeInBothOrders)
{
    const RibSet a = gk_test::naca_rib_region(100, 0.03);
    const RibSet b = moved_rib(3.0, 1.0);
    GEOSGeometry* ga = geos_.polygon(a.get(), kChordError);
    GEOSGeometry* gb = geos_.polygon(b.get(), kChordError);
    const double bound = flattening_bound(set_length(a.get()), set_length(b.get()));
    struct Op {
        const char* name;
        GK_LIST* (*ours)(const GK_CONTOUR_SET*, const GK_CONTOUR_SET*, GK_LIST*, GK_STATUS*);
        GEOSGeometry* (*theirs)(GEOSContextHandle_t, const GEOSGeometry*, const GEOSGeometry*);
    };
    const Op ops[] = {{"union", gk_contour_set_union, GEOSUnion_r},
                      {"intersection", gk_contour_set_intersection, GEOSIntersection_r},
                      {"difference", gk_contour_set_difference, GEOSDifference_r}};
    for (const Op& op : ops) {
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(op.name) + (swapped ? " swapped" : ""));
            GK_STATUS status = -1;
            const SetList ours(op.ours(swapped ? b.get() : a.get(), swapped ? a.get() : b.get(),
                                       nullptr, &status));
            EXPECT_EQ(status, GK_STATUS_DONE);
            GEOSGeometry* theirs = op.theirs(geos_.handle(), swapped ? gb : ga, swapped ? ga : gb);
            EXPECT_EQ(ours->count, geos_.parts(theirs));
            EXPECT_NEAR(sets_area(ours.get()), geos_.area(theirs), bound);
            geos_.destroy(theirs);
        }
    }
    geos_.destroy(ga);
    geos_.destroy(gb);
}

INSTANTIATE_TEST_SUITE_P(CallerScales, RibGeos, ::testing::Values(1e-12, 1e-6),
                         [](const auto& info) {
                             return info.param < 1e-9 ? std::string("StartValues")
                                                      : std::string("EngineValues");
                         });

}  // namespace

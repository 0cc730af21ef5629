#include "geomlib/gk_boolean.h"

#include <gtest/gtest.h>
#include <geos_c.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_owners.h"
#include "geomlib/gk_record.h"
#include "geomlib/gk_tolerance.h"

#include "gk_star_pairs.h"

namespace {

using Polygon = std::vector<GK_POINT>;

Polygon square(double x0, double y0, double size)
{
    return {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}};
}

// A closed contour of lines through the points in order.
GK_CONTOUR* polygon_contour(const Polygon& p)
{
    GK_LIST* edges = gk_list_new();
    for (size_t i = 0; i < p.size(); ++i) {
        const GK_POINT a = p[i];
        const GK_POINT b = p[(i + 1) % p.size()];
        gk_list_append(edges, gk_edge_new(nullptr, gk_line_new(&a, &b), 1));
    }
    return gk_contour_new(nullptr, edges);
}

// A set of an outer polygon (counter-clockwise) and holes (clockwise).
GK_CONTOUR_SET* polygon_set(const Polygon& outer, const std::vector<Polygon>& holes = {})
{
    GK_LIST* contours = gk_list_new();
    gk_list_append(contours, polygon_contour(outer));
    for (Polygon h : holes) {
        std::reverse(h.begin(), h.end());
        gk_list_append(contours, polygon_contour(h));
    }
    return gk_contour_set_new(contours);
}

// Owns a list of result sets.
class Sets {
public:
    explicit Sets(GK_LIST* list) : list_(list) {}
    ~Sets() { gk_list_free(list_, gk_contour_set_free); }
    Sets(const Sets&) = delete;
    Sets& operator=(const Sets&) = delete;

    int count() const { return list_ ? list_->count : -1; }
    GK_CONTOUR_SET* set(int i) const
    {
        GK_NODE* n = list_->first;
        for (int k = 0; k < i && n; ++k)
            n = n->next;
        return static_cast<GK_CONTOUR_SET*>(n->data);
    }
    int contours(int i) const { return set(i)->contours->count; }
    double area() const
    {
        double total = 0.0;
        for (GK_NODE* n = list_ ? list_->first : nullptr; n; n = n->next)
            total += gk_contour_list_area(static_cast<GK_CONTOUR_SET*>(n->data)->contours);
        return total;
    }
    GK_LIST* list() const { return list_; }

private:
    GK_LIST* list_;
};

class SetHolder {
public:
    explicit SetHolder(GK_CONTOUR_SET* set) : set_(set) {}
    ~SetHolder() { gk_contour_set_free(set_); }
    SetHolder(const SetHolder&) = delete;
    SetHolder& operator=(const SetHolder&) = delete;
    GK_CONTOUR_SET* get() const { return set_; }

private:
    GK_CONTOUR_SET* set_;
};

const GK_CONTOUR* outer(const GK_CONTOUR_SET* set)
{
    return static_cast<const GK_CONTOUR*>(set->contours->first->data);
}

void expect_box(const GK_BOX& b, double xmin, double ymin, double xmax, double ymax)
{
    EXPECT_NEAR(b.xmin, xmin, 1e-9);
    EXPECT_NEAR(b.ymin, ymin, 1e-9);
    EXPECT_NEAR(b.xmax, xmax, 1e-9);
    EXPECT_NEAR(b.ymax, ymax, 1e-9);
}

// --- Basic operations on squares ----------------------------------------------------------

TEST(GkBoolean, SquaresSharingASideUniteIntoOneRectangle)
{
    SetHolder a(polygon_set(square(0, 0, 10)));
    SetHolder b(polygon_set(square(10, 0, 10)));
    for (bool swapped : {false, true}) {
        const GK_CONTOUR_SET* first = swapped ? b.get() : a.get();
        const GK_CONTOUR_SET* second = swapped ? a.get() : b.get();
        Sets u(gk_contour_set_union(first, second, nullptr));
        ASSERT_EQ(u.count(), 1) << "swapped " << swapped;
        EXPECT_EQ(u.contours(0), 1);
        EXPECT_NEAR(u.area(), 200.0, 1e-9);
        EXPECT_TRUE(outer(u.set(0))->closed);
        expect_box(outer(u.set(0))->box, 0, 0, 20, 10);
        Sets i(gk_contour_set_intersection(first, second, nullptr));
        EXPECT_EQ(i.count(), 0) << "swapped " << swapped;
    }
}

TEST(GkBoolean, SquareMinusInnerSquareHasOneHole)
{
    SetHolder a(polygon_set(square(0, 0, 10)));
    SetHolder b(polygon_set(square(3, 3, 4)));
    Sets d(gk_contour_set_difference(a.get(), b.get(), nullptr));
    ASSERT_EQ(d.count(), 1);
    ASSERT_EQ(d.contours(0), 2);
    const auto* hole = static_cast<const GK_CONTOUR*>(d.set(0)->contours->last->data);
    EXPECT_NEAR(gk_contour_area(outer(d.set(0))), 100.0, 1e-9);
    EXPECT_NEAR(gk_contour_area(hole), -16.0, 1e-9);
    expect_box(hole->box, 3, 3, 7, 7);

    Sets reverse(gk_contour_set_difference(b.get(), a.get(), nullptr));
    EXPECT_EQ(reverse.count(), 0);
    Sets i(gk_contour_set_intersection(a.get(), b.get(), nullptr));
    ASSERT_EQ(i.count(), 1);
    EXPECT_NEAR(i.area(), 16.0, 1e-9);
}

TEST(GkBoolean, DisjointSquares)
{
    SetHolder a(polygon_set(square(0, 0, 10)));
    SetHolder b(polygon_set(square(20, 5, 10)));
    for (bool swapped : {false, true}) {
        Sets u(swapped ? gk_contour_set_union(b.get(), a.get(), nullptr)
                       : gk_contour_set_union(a.get(), b.get(), nullptr));
        EXPECT_EQ(u.count(), 2);
        EXPECT_NEAR(u.area(), 200.0, 1e-9);
        Sets i(swapped ? gk_contour_set_intersection(b.get(), a.get(), nullptr)
                       : gk_contour_set_intersection(a.get(), b.get(), nullptr));
        EXPECT_EQ(i.count(), 0);
    }
    Sets d(gk_contour_set_difference(a.get(), b.get(), nullptr));
    ASSERT_EQ(d.count(), 1);
    EXPECT_EQ(d.contours(0), 1);
    EXPECT_NEAR(d.area(), 100.0, 1e-9);
    expect_box(outer(d.set(0))->box, 0, 0, 10, 10);
}

TEST(GkBoolean, OverlappingSquares)
{
    SetHolder a(polygon_set(square(0, 0, 10)));
    SetHolder b(polygon_set(square(5, 5, 10)));
    Sets u(gk_contour_set_union(a.get(), b.get(), nullptr));
    ASSERT_EQ(u.count(), 1);
    EXPECT_EQ(u.contours(0), 1);
    EXPECT_NEAR(u.area(), 175.0, 1e-9);
    Sets i(gk_contour_set_intersection(b.get(), a.get(), nullptr));
    EXPECT_NEAR(i.area(), 25.0, 1e-9);
    Sets d(gk_contour_set_difference(a.get(), b.get(), nullptr));
    EXPECT_NEAR(d.area(), 75.0, 1e-9);
}

// The square's outline crosses the triangle's side at two of its own
// corners, where it is not cut: the sides before and after each corner lie
// on opposite sides of the triangle all the same.
TEST(GkBoolean, OutlineCrossingTheOtherAtItsCornersChangesSideThere)
{
    SetHolder a(polygon_set(square(0, 0, 10)));
    SetHolder b(polygon_set({{20, -10}, {20, 20}, {-10, 20}}));
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        const GK_CONTOUR_SET* first = swapped ? b.get() : a.get();
        const GK_CONTOUR_SET* second = swapped ? a.get() : b.get();
        Sets u(gk_contour_set_union(first, second, nullptr));
        EXPECT_EQ(u.count(), 1);
        EXPECT_NEAR(u.area(), 500.0, 1e-9);
        Sets i(gk_contour_set_intersection(first, second, nullptr));
        EXPECT_EQ(i.count(), 1);
        EXPECT_NEAR(i.area(), 50.0, 1e-9);
    }
    Sets d(gk_contour_set_difference(a.get(), b.get(), nullptr));
    ASSERT_EQ(d.count(), 1);
    EXPECT_NEAR(d.area(), 50.0, 1e-9);
    expect_box(outer(d.set(0))->box, 0, 0, 10, 10);
    Sets r(gk_contour_set_difference(b.get(), a.get(), nullptr));
    EXPECT_NEAR(r.area(), 400.0, 1e-9);
}

// Takes the result list: its number of sets and their area.
void expect_sets(const char* what, GK_LIST* result, int sets, double area)
{
    SCOPED_TRACE(what);
    Sets r(result);
    EXPECT_EQ(r.count(), sets);
    EXPECT_NEAR(r.area(), area, 1e-9);
}

// Operands whose outlines never come near each other: each contour lies
// wholly on one side of the other operand, and a ring's outer contour and
// hole can lie on different sides.
struct ApartCase {
    const char* name;
    Polygon b;
    int union_sets, difference_sets, reverse_sets, intersection_sets;
    double union_area, difference_area, reverse_area, intersection_area;
};

TEST(GkBoolean, OperandsApartKeepEachContourOnItsSide)
{
    // A ring: 100 x 100 with a 20 x 20 hole in its middle.
    SetHolder a(polygon_set(square(0, 0, 100), {square(40, 40, 20)}));
    const ApartCase cases[] = {
        {"round the hole", square(30, 30, 40), 1, 1, 1, 1, 10000, 8400, 400, 1200},
        {"in the hole", square(45, 45, 10), 2, 1, 1, 0, 9700, 9600, 100, 0},
        {"in the material", square(10, 10, 10), 1, 1, 0, 1, 9600, 9500, 0, 100},
        {"far away", square(200, 0, 10), 2, 1, 1, 0, 9700, 9600, 100, 0},
        {"round everything", square(-50, -50, 200), 1, 0, 2, 1, 40000, 0, 30400, 9600},
    };
    for (const ApartCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetHolder b(polygon_set(c.b));
        expect_sets("union", gk_contour_set_union(a.get(), b.get(), nullptr), c.union_sets,
                    c.union_area);
        expect_sets("a - b", gk_contour_set_difference(a.get(), b.get(), nullptr),
                    c.difference_sets, c.difference_area);
        expect_sets("b - a", gk_contour_set_difference(b.get(), a.get(), nullptr),
                    c.reverse_sets, c.reverse_area);
        expect_sets("intersection", gk_contour_set_intersection(a.get(), b.get(), nullptr),
                    c.intersection_sets, c.intersection_area);
    }
}

// Many contours are sided through an index of the other operand's edges.
TEST(GkBoolean, OperandsApartWithManyHolesKeepEachOnItsSide)
{
    // 100 x 100 with a 5 x 5 grid of 4 x 4 holes; the square covers four of
    // them, its outline passing between holes.
    std::vector<Polygon> holes;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            holes.push_back(square(10 + 20 * i, 10 + 20 * j, 4));
    SetHolder a(polygon_set(square(0, 0, 100), holes));
    SetHolder b(polygon_set(square(5, 5, 35)));
    expect_sets("union", gk_contour_set_union(a.get(), b.get(), nullptr), 1, 9664);
    expect_sets("a - b", gk_contour_set_difference(a.get(), b.get(), nullptr), 1, 8439);
    expect_sets("b - a", gk_contour_set_difference(b.get(), a.get(), nullptr), 4, 64);
    expect_sets("intersection", gk_contour_set_intersection(a.get(), b.get(), nullptr), 1, 1161);
    Sets d(gk_contour_set_difference(a.get(), b.get(), nullptr));
    ASSERT_EQ(d.count(), 1);
    EXPECT_EQ(d.contours(0), 23);
}

TEST(GkBoolean, ResultIsAppendedToTheGivenList)
{
    SetHolder a(polygon_set(square(0, 0, 10)));
    SetHolder b(polygon_set(square(5, 5, 10)));
    Sets all(gk_contour_set_union(a.get(), b.get(), nullptr));
    EXPECT_EQ(gk_contour_set_intersection(a.get(), b.get(), all.list()), all.list());
    EXPECT_EQ(all.count(), 2);
}

TEST(GkBoolean, InputsAreLeftAsTheyWere)
{
    SetHolder a(polygon_set(square(0, 0, 10)));
    // B touching A, and B inside A apart from its outline.
    for (const Polygon& other : {square(10, 0, 10), square(2, 3, 4)}) {
        SetHolder b(polygon_set(other));
        const int32_t edges_before = gk_edge_live_count();
        const int32_t curves_before = gk_curve_live_count();
        {
            Sets u(gk_contour_set_union(a.get(), b.get(), nullptr));
            Sets d(gk_contour_set_difference(a.get(), b.get(), nullptr));
        }
        EXPECT_EQ(gk_edge_live_count(), edges_before);
        EXPECT_EQ(gk_curve_live_count(), curves_before);
        for (const GK_CONTOUR_SET* set : {a.get(), b.get()}) {
            ASSERT_EQ(outer(set)->edges->count, 4);
            for (GK_NODE* n = outer(set)->edges->first; n; n = n->next)
                EXPECT_NE(static_cast<GK_EDGE*>(n->data)->curve, nullptr);
        }
        GK_POINT p;
        gk_edge_start_point(static_cast<GK_EDGE*>(outer(b.get())->edges->first->data), &p);
        EXPECT_EQ(p.x, other[0].x);
        EXPECT_EQ(p.y, other[0].y);
    }
}

// The bytes of every contour, edge, curve and line record of a set.
std::string set_bytes(const GK_CONTOUR_SET* set)
{
    std::string out;
    const auto add = [&](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
    for (GK_NODE* cn = set->contours->first; cn; cn = cn->next) {
        const auto* c = static_cast<const GK_CONTOUR*>(cn->data);
        add(c, sizeof *c);
        for (GK_NODE* en = c->edges->first; en; en = en->next) {
            const auto* e = static_cast<const GK_EDGE*>(en->data);
            add(e, sizeof *e);
            add(e->curve, sizeof *e->curve);
            add(e->curve->data, sizeof(GK_LINE));
        }
    }
    return out;
}

// Every record a set's contours reach: contours, edges, curves and their data.
std::set<const void*> set_records(const GK_CONTOUR_SET* set)
{
    std::set<const void*> out;
    for (GK_NODE* cn = set->contours->first; cn; cn = cn->next) {
        const auto* c = static_cast<const GK_CONTOUR*>(cn->data);
        out.insert({c, c->edges});
        for (GK_NODE* en = c->edges->first; en; en = en->next) {
            const auto* e = static_cast<const GK_EDGE*>(en->data);
            out.insert({e, e->curve, e->curve->data});
        }
    }
    return out;
}

// The operations read their operands without changing a byte of them, even
// where snapping moves edges, and the results share no record with them: a
// result outlives its operands.
TEST(GkBoolean, ResultsShareNothingWithTheOperandsAndLeaveThemByteForByte)
{
    struct Case {
        const char* name;
        Polygon a;
        std::vector<Polygon> a_holes;
        Polygon b;
    };
    const std::vector<Case> cases = {
        {"a vertex snapped onto the other's edge",
         {{98.843204507925, 15.106872067664},
          {98.493323501813, 17.244816261346},
          {98.101075899, 19.375456228},
          {-100, 19.4},
          {-100, 15.1}},
         {},
         {{98.589102311961, 16.724143960829},
          {98.197017696655, 18.854826292935},
          {-99, 18.9},
          {-99, 16.7}}},
        {"overlapping squares", square(0, 0, 10), {}, square(5, 5, 10)},
        {"apart, with a hole", square(0, 0, 10), {square(2, 2, 2)}, square(20, 0, 5)},
        {"inside the other's material", square(0, 0, 10), {square(1, 1, 2)}, square(5, 5, 3)},
    };
    using Operation = GK_LIST* (*)(const GK_CONTOUR_SET*, const GK_CONTOUR_SET*, GK_LIST*,
                                   GK_STATUS*);
    for (const Case& c : cases) {
        for (const Operation op :
             {Operation{gk_contour_set_union}, Operation{gk_contour_set_intersection},
              Operation{gk_contour_set_difference}}) {
            SCOPED_TRACE(c.name);
            auto a = std::make_unique<SetHolder>(polygon_set(c.a, c.a_holes));
            auto b = std::make_unique<SetHolder>(polygon_set(c.b));
            const std::string a_before = set_bytes(a->get());
            const std::string b_before = set_bytes(b->get());
            Sets result(op(a->get(), b->get(), nullptr, nullptr));
            EXPECT_EQ(set_bytes(a->get()), a_before);
            EXPECT_EQ(set_bytes(b->get()), b_before);
            std::set<const void*> operands = set_records(a->get());
            operands.merge(set_records(b->get()));
            const double area = result.area();
            for (int i = 0; i < result.count(); ++i)
                for (const void* r : set_records(result.set(i)))
                    EXPECT_EQ(operands.count(r), 0u);
            a.reset();
            b.reset();
            EXPECT_EQ(result.area(), area);
        }
    }
}

TEST(GkBoolean, EdgeFlagsComeBackOnUnchangedPieces)
{
    SetHolder a(polygon_set(square(0, 0, 10)));
    uint32_t bit = 1;
    for (GK_NODE* n = outer(a.get())->edges->first; n; n = n->next, bit <<= 1)
        static_cast<GK_EDGE*>(n->data)->flags = bit;
    // B overlapping A, and B inside A apart from its outline.
    for (const Polygon& other : {square(5, 5, 10), square(2, 2, 3)}) {
        SetHolder b(polygon_set(other));
        Sets u(gk_contour_set_union(a.get(), b.get(), nullptr));
        ASSERT_EQ(u.count(), 1);
        // Every side of A keeps a piece outside B, and B's edges carry no flags.
        uint32_t seen = 0;
        int flagged = 0;
        for (GK_NODE* n = outer(u.set(0))->edges->first; n; n = n->next) {
            const uint32_t f = static_cast<GK_EDGE*>(n->data)->flags;
            seen |= f;
            flagged += f != 0;
        }
        EXPECT_EQ(seen, 0xFu);
        EXPECT_EQ(flagged, 4);
    }
}

// The result's outline runs along A, jumps to the notch's sides and back:
// every edge of A still finds its flags after the jumps.
TEST(GkBoolean, EdgeFlagsComeBackRoundANotchInALongOutline)
{
    constexpr int kSides = 64;
    Polygon ring;
    for (int i = 0; i < kSides; ++i) {
        const double a = 2.0 * std::numbers::pi * i / kSides;
        ring.push_back(GK_POINT{10.0 * std::cos(a), 10.0 * std::sin(a)});
    }
    SetHolder a(polygon_set(ring));
    uint32_t flag = 1;
    for (GK_NODE* n = outer(a.get())->edges->first; n; n = n->next)
        static_cast<GK_EDGE*>(n->data)->flags = flag++;
    SetHolder notch(polygon_set({{-11, -0.5}, {-9, -0.5}, {-9, 0.5}, {-11, 0.5}}));
    Sets d(gk_contour_set_difference(a.get(), notch.get(), nullptr));
    ASSERT_EQ(d.count(), 1);
    std::set<uint32_t> seen;
    int unflagged = 0;
    for (GK_NODE* n = outer(d.set(0))->edges->first; n; n = n->next) {
        const uint32_t f = static_cast<GK_EDGE*>(n->data)->flags;
        if (f)
            seen.insert(f);
        else
            ++unflagged;
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(kSides));
    EXPECT_EQ(unflagged, 3);  // the notch's three sides
}

TEST(GkBoolean, IdenticalSquares)
{
    SetHolder a(polygon_set(square(0, 0, 10)));
    SetHolder b(polygon_set(square(0, 0, 10)));
    Sets u(gk_contour_set_union(a.get(), b.get(), nullptr));
    ASSERT_EQ(u.count(), 1);
    EXPECT_NEAR(u.area(), 100.0, 1e-9);
    Sets i(gk_contour_set_intersection(a.get(), b.get(), nullptr));
    ASSERT_EQ(i.count(), 1);
    EXPECT_NEAR(i.area(), 100.0, 1e-9);
    Sets d(gk_contour_set_difference(a.get(), b.get(), nullptr));
    EXPECT_EQ(d.count(), 0);
}

// A circle as a contour of two half arcs.
GK_CONTOUR_SET* circle_set(GK_POINT centre, double r)
{
    GK_LIST* edges = gk_list_new();
    gk_list_append(edges,
                   gk_edge_new(nullptr, gk_arc_new(&centre, r, 0.0, std::numbers::pi, 1), 1));
    gk_list_append(
        edges,
        gk_edge_new(nullptr, gk_arc_new(&centre, r, std::numbers::pi, std::numbers::pi, 1), 1));
    GK_LIST* contours = gk_list_new();
    gk_list_append(contours, gk_contour_new(nullptr, edges));
    return gk_contour_set_new(contours);
}

TEST(GkBoolean, OverlappingCirclesMatchTheLensFormula)
{
    const double d = 1.2;
    SetHolder a(circle_set(GK_POINT{0, 0}, 1.0));
    SetHolder b(circle_set(GK_POINT{d, 0.1}, 1.0));
    const double dist = std::hypot(d, 0.1);
    const double lens = 2 * std::acos(dist / 2) - dist / 2 * std::sqrt(4 - dist * dist);
    Sets u(gk_contour_set_union(a.get(), b.get(), nullptr));
    ASSERT_EQ(u.count(), 1);
    EXPECT_NEAR(u.area(), 2 * std::numbers::pi - lens, 1e-9);
    Sets i(gk_contour_set_intersection(b.get(), a.get(), nullptr));
    EXPECT_NEAR(i.area(), lens, 1e-9);
    Sets diff(gk_contour_set_difference(a.get(), b.get(), nullptr));
    EXPECT_NEAR(diff.area(), std::numbers::pi - lens, 1e-9);
}

TEST(GkBoolean, CirclesTouchingAtASeamUniteWithoutAHole)
{
    // The left circle's seam is the point where the two touch.
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        SetHolder a(circle_set(GK_POINT{0, 0}, 10.0));
        SetHolder b(circle_set(GK_POINT{20, 0}, 10.0));
        Sets u(gk_contour_set_union(swapped ? b.get() : a.get(), swapped ? a.get() : b.get(),
                                    nullptr));
        EXPECT_NEAR(u.area(), 200 * std::numbers::pi, 1e-9);
        for (int i = 0; i < u.count(); ++i)
            for (GK_NODE* n = u.set(i)->contours->first; n; n = n->next)
                EXPECT_GT(gk_contour_area(static_cast<GK_CONTOUR*>(n->data)), 0.0);
    }
}

// A w x h rectangle at (x, y) with quarter-circle corners of radius r.
GK_CONTOUR_SET* rounded_rectangle_set(double x, double y, double w, double h, double r)
{
    const std::vector<GK_POINT> p{{x + r, y},     {x + w - r, y}, {x + w, y + r}, {x + w, y + h - r},
                                  {x + w - r, y + h}, {x + r, y + h}, {x, y + h - r}, {x, y + r},
                                  {x + r, y}};
    GK_CURVE* outline = gk_pline_new_from(p.data(), static_cast<int32_t>(p.size()));
    auto* pline = static_cast<GK_PLINE*>(outline->data);
    for (int i = 1; i < 8; i += 2)
        pline->vertices[i].bulge = std::tan(std::numbers::pi / 8);
    gk_curve_update_box(outline);
    GK_LIST* curves = gk_list_new();
    gk_list_append(curves, outline);
    gk_curve_list_normalize(curves);
    GK_CONTOUR_SET* set = gk_contour_set_from_curves(curves, nullptr, 0.0);
    gk_list_free(curves, gk_curve_free);
    return set;
}

// Arc spans that meet and lie along each other, circles tangent inside:
// the results hold whatever unit scale the caller has left set.
TEST(GkBoolean, ResultsDoNotHangOnTheCallerScale)
{
    const double rounded = 100.0 - (4.0 - std::numbers::pi) * 4.0;  // 10 x 10, radius 2
    struct Case {
        const char* name;
        GK_CONTOUR_SET* (*a)();
        GK_CONTOUR_SET* (*b)();
        double union_area;
        double intersection_area;
    };
    const Case cases[] = {
        {"RoundedSquaresSharingASide", [] { return rounded_rectangle_set(0, 0, 10, 10, 2); },
         [] { return rounded_rectangle_set(0, 10, 10, 10, 2); }, 2 * rounded, 0.0},
        {"RoundedSquaresHalfOver", [] { return rounded_rectangle_set(0, 0, 10, 10, 2); },
         [] { return rounded_rectangle_set(5, 0, 10, 10, 2); }, 146.56637061435917,
         46.56637061435917},
        {"CircleTangentInside", [] { return circle_set(GK_POINT{0, 0}, 10.0); },
         [] { return circle_set(GK_POINT{5, 0}, 5.0); }, 100 * std::numbers::pi,
         25 * std::numbers::pi},
    };
    for (double scale : {1e-12, 1e-9, 1e-6, 1e-4}) {
        const GkToleranceScope scope(10.0, scale);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(scale));
            SetHolder a(c.a());
            SetHolder b(c.b());
            Sets u(gk_contour_set_union(a.get(), b.get(), nullptr));
            EXPECT_NEAR(u.area(), c.union_area, 1e-9);
            Sets i(gk_contour_set_intersection(a.get(), b.get(), nullptr));
            EXPECT_NEAR(i.area(), c.intersection_area, 1e-9);
        }
        EXPECT_DOUBLE_EQ(gk_get_unit_scale(), scale);
    }
}

TEST(GkBoolean, StatusTellsAnEmptyResultFromAFailedOne)
{
    SetHolder a(polygon_set(square(0, 0, 10)));
    SetHolder apart(polygon_set(square(20, 0, 10)));
    SetHolder same(polygon_set(square(0, 0, 10)));
    struct Case {
        const char* name;
        GK_LIST* (*op)(const GK_CONTOUR_SET*, const GK_CONTOUR_SET*, GK_LIST*, GK_STATUS*);
        const GK_CONTOUR_SET* b;
        int sets;
        GK_STATUS status;
    };
    const Case cases[] = {
        {"UnionApart", gk_contour_set_union, apart.get(), 2, GK_STATUS_DONE},
        {"IntersectionApart", gk_contour_set_intersection, apart.get(), 0, GK_STATUS_VANISHED},
        {"DifferenceOfTheSame", gk_contour_set_difference, same.get(), 0, GK_STATUS_VANISHED},
        {"DifferenceApart", gk_contour_set_difference, apart.get(), 1, GK_STATUS_DONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GK_STATUS status = -1;
        Sets r(c.op(a.get(), c.b, nullptr, &status));
        EXPECT_EQ(r.count(), c.sets);
        EXPECT_EQ(status, c.status) << gk_status_text(status);
    }
    SetHolder broken(polygon_set({{0, 0}, {10, 0}, {10, std::nan("")}}));
    GK_STATUS status = -1;
    Sets none(gk_contour_set_union(a.get(), broken.get(), nullptr, &status));
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(status, GK_STATUS_NON_FINITE);
}

// --- List forms ---------------------------------------------------------------------------

// Owns a list of input sets.
GK_LIST* sets_of(const std::vector<Polygon>& polygons)
{
    GK_LIST* list = gk_list_new();
    for (const Polygon& p : polygons)
        gk_list_append(list, polygon_set(p));
    return list;
}

TEST(GkBooleanList, ChainOfOverlappingSquaresMergesIntoOne)
{
    GK_LIST* input = sets_of({square(0, 0, 10), square(20, 0, 10), square(8, 2, 14)});
    Sets merged(gk_contour_set_list_union(input, nullptr));
    EXPECT_EQ(input->count, 0);
    gk_list_delete(input);
    ASSERT_EQ(merged.count(), 1);
    // 100 + 100 + 196 less the two 2 x 8 overlaps.
    EXPECT_NEAR(merged.area(), 364.0, 1e-9);
}

TEST(GkBooleanList, SeparateSquaresStaySeparate)
{
    GK_LIST* input = sets_of({square(0, 0, 1), square(5, 0, 1), square(10, 0, 1)});
    Sets merged(gk_contour_set_list_union(input, nullptr));
    gk_list_delete(input);
    EXPECT_EQ(merged.count(), 3);
    EXPECT_NEAR(merged.area(), 3.0, 1e-12);
}

TEST(GkBooleanList, SubtractingTwoInnerSquaresLeavesTwoHoles)
{
    SetHolder a(polygon_set(square(0, 0, 10)));
    Sets holes(sets_of({square(1, 1, 2), square(6, 6, 2)}));
    Sets d(gk_contour_set_subtract_list(a.get(), holes.list(), nullptr));
    ASSERT_EQ(d.count(), 1);
    EXPECT_EQ(d.contours(0), 3);
    EXPECT_NEAR(d.area(), 92.0, 1e-9);
    // The caller's list is left whole.
    EXPECT_EQ(holes.count(), 2);
}

// Every edge's kind, direction, ends and limits, set by set and contour by
// contour, as the exact bits of their doubles.
std::vector<uint64_t> exact_edges(const GK_LIST* sets)
{
    std::vector<uint64_t> out;
    const auto add = [&out](double value) { out.push_back(std::bit_cast<uint64_t>(value)); };
    for (GK_NODE* sn = sets->first; sn; sn = sn->next) {
        const auto* set = static_cast<const GK_CONTOUR_SET*>(sn->data);
        out.push_back(1);
        for (GK_NODE* cn = set->contours->first; cn; cn = cn->next) {
            out.push_back(2);
            for (GK_NODE* en = static_cast<GK_CONTOUR*>(cn->data)->edges->first; en; en = en->next) {
                const auto* edge = static_cast<const GK_EDGE*>(en->data);
                GK_POINT s{}, e{};
                gk_curve_start_point(edge->curve, &s);
                gk_curve_end_point(edge->curve, &e);
                out.push_back(static_cast<uint64_t>(edge->curve->tag * 4 + edge->direction + 1));
                for (double v : {s.x, s.y, e.x, e.y, edge->curve->start.t, edge->curve->end.t})
                    add(v);
            }
        }
    }
    return out;
}

// One union of the cuts serves many minuends: each comes out as subtracting
// the whole list gives it, to the bit, whether lent or given up, and the
// union is left as it was.
TEST(GkBooleanList, SubtractingOneMergedUnionMatchesSubtractingTheList)
{
    Sets cuts(sets_of({square(2, -1, 3), square(4, 2, 3), square(12, 3, 2), square(-1, 8, 30)}));
    gk_list_append(cuts.list(), circle_set(GK_POINT{16, 5}, 1.5));
    Sets merged(gk_contour_set_list_merged(cuts.list()));
    ASSERT_EQ(cuts.count(), 5);
    ASSERT_LT(merged.count(), cuts.count());
    const std::vector<uint64_t> unionBefore = exact_edges(merged.list());
    const std::vector<std::pair<const char*, GK_CONTOUR_SET*>> minuends = {
        {"square across two cuts", polygon_set(square(0, 0, 10))},
        {"square with a hole", polygon_set(square(10, 0, 10), {square(13, 1, 2)})},
        {"circle", circle_set(GK_POINT{6, 4}, 3.0)},
        {"square under the wide cut", polygon_set(square(0, 9, 5))}};
    for (const auto& [name, a] : minuends) {
        SCOPED_TRACE(name);
        Sets whole(gk_contour_set_subtract_list(a, cuts.list(), nullptr));
        Sets once(gk_contour_set_subtract_merged(a, merged.list(), nullptr));
        EXPECT_EQ(exact_edges(once.list()), exact_edges(whole.list()));
        Sets taken(gk_contour_set_subtract_merged_taking(gk_contour_set_copy(a), merged.list(), nullptr));
        EXPECT_EQ(exact_edges(taken.list()), exact_edges(whole.list()));
        // A merge that failed gives a failure, not A unchanged.
        GK_STATUS status = GK_STATUS_DONE;
        EXPECT_EQ(gk_contour_set_subtract_merged(a, nullptr, nullptr, &status), nullptr);
        EXPECT_EQ(status, GK_STATUS_NO_MEMORY);
        status = GK_STATUS_DONE;
        EXPECT_EQ(gk_contour_set_subtract_merged_taking(gk_contour_set_copy(a), nullptr, nullptr, &status),
                  nullptr);
        EXPECT_EQ(status, GK_STATUS_NO_MEMORY);
        gk_contour_set_free(a);
    }
    EXPECT_EQ(exact_edges(merged.list()), unionBefore);
}

// A minuend far from every cut, on any side of them (the cuts right of it
// lie across the ray along +x from its edges), comes out of the subtraction
// as its own contours nested, contour by contour and edge by edge, to the
// bit: none is cut, moved or chained again.
TEST(GkBooleanList, MinuendApartFromEveryCutComesOutAsItsOwnContoursNested)
{
    Sets cuts(sets_of({square(40, 2, 5), square(-30, 0, 4), square(3, 30, 6), square(4, -25, 2)}));
    gk_list_append(cuts.list(), circle_set(GK_POINT{60, 6}, 3.0));
    Sets merged(gk_contour_set_list_merged(cuts.list()));
    const std::vector<std::pair<const char*, GK_CONTOUR_SET*>> minuends = {
        {"square", polygon_set(square(0, 0, 10))},
        {"square with two holes", polygon_set(square(0, 0, 12), {square(2, 2, 3), square(7, 6, 2)})},
        {"circle", circle_set(GK_POINT{6, 5}, 4.0)}};
    for (const auto& [name, a] : minuends) {
        SCOPED_TRACE(name);
        GK_CONTOUR_SET* copy = gk_contour_set_copy(a);
        const GkContourList contours(copy->contours);
        copy->contours = gk_list_new();
        gk_contour_set_free(copy);
        for (GK_NODE* n = contours->first; n; n = n->next)
            static_cast<GK_CONTOUR*>(n->data)->owner = nullptr;
        Sets nested(gk_contour_list_nest(contours.get(), gk_list_new()));
        GK_STATUS status = GK_STATUS_FAILED;
        Sets left(gk_contour_set_subtract_merged(a, merged.list(), nullptr, &status));
        EXPECT_EQ(status, GK_STATUS_DONE);
        EXPECT_EQ(exact_edges(left.list()), exact_edges(nested.list()));
        gk_contour_set_free(a);
    }
}

TEST(GkBooleanList, UniteAndIntersectWithAList)
{
    SetHolder a(polygon_set(square(0, 0, 10)));
    Sets others(sets_of({square(5, 0, 10), square(-5, 5, 10)}));
    Sets u(gk_contour_set_unite_list(a.get(), others.list(), nullptr));
    ASSERT_EQ(u.count(), 1);
    // 150 for A with the first, then 100 more less their 25 overlap.
    EXPECT_NEAR(u.area(), 225.0, 1e-9);
    Sets i(gk_contour_set_intersect_list(a.get(), others.list(), nullptr));
    EXPECT_EQ(i.count(), 2);
    EXPECT_NEAR(i.area(), 50.0 + 25.0, 1e-9);
}

// --- Ray rule ----------------------------------------------------------------------------

GK_LIST* polygon_curves(const Polygon& p)
{
    GK_LIST* curves = gk_list_new();
    for (size_t i = 0; i < p.size(); ++i) {
        const GK_POINT a = p[i];
        const GK_POINT b = p[(i + 1) % p.size()];
        gk_list_append(curves, gk_line_new(&a, &b));
    }
    return curves;
}

struct RayCase {
    const char* name;
    GK_POINT point;
    int32_t expected;
};

class GkBooleanRay : public ::testing::TestWithParam<RayCase> {};

TEST_P(GkBooleanRay, DiamondAgainstPointsLevelWithItsVertices)
{
    GK_LIST* curves = polygon_curves({{0, -1}, {1, 0}, {0, 1}, {-1, 0}});
    const RayCase& c = GetParam();
    EXPECT_EQ(gk_curves_classify_point(curves, &c.point), c.expected);
    gk_list_free(curves, gk_curve_free);
}

INSTANTIATE_TEST_SUITE_P(Points, GkBooleanRay,
                         ::testing::Values(RayCase{"InsideLevelWithVertex", {-0.5, 0}, 0},
                                           RayCase{"OutsideThroughTwoVertices", {-2, 0}, 1},
                                           RayCase{"OutsideRight", {2, 0}, 1},
                                           RayCase{"OnAnEdge", {0.5, 0.5}, 2},
                                           RayCase{"InsideOffAxis", {0.1, 0.2}, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GkBooleanRay, EveryDirectionAmbiguousEndsUndecided)
{
    // A polygon round the point with a vertex in every direction the re-cast
    // ray takes, so no cast is ever clean.
    const double step = 0.03665191429188093;
    Polygon p;
    for (int k = 0; k * step < 2 * std::numbers::pi - 1e-6; ++k)
        p.push_back(GK_POINT{std::cos(-k * step), std::sin(-k * step)});
    GK_LIST* curves = polygon_curves(p);
    const GK_POINT centre{0.0, 0.0};
    EXPECT_EQ(gk_curves_classify_point(curves, &centre), 3);
    gk_list_free(curves, gk_curve_free);
}

// --- Agreement with an independent implementation -----------------------------------------

class Geos {
public:
    Geos() : h_(GEOS_init_r()) {}
    ~Geos() { GEOS_finish_r(h_); }
    Geos(const Geos&) = delete;
    Geos& operator=(const Geos&) = delete;

    GEOSGeometry* polygon(const Polygon& p) const
    {
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h_, static_cast<unsigned>(p.size() + 1), 2);
        for (size_t i = 0; i <= p.size(); ++i)
            GEOSCoordSeq_setXY_r(h_, seq, static_cast<unsigned>(i), p[i % p.size()].x,
                                 p[i % p.size()].y);
        return GEOSGeom_createPolygon_r(h_, GEOSGeom_createLinearRing_r(h_, seq), nullptr, 0);
    }

    enum class Op { Union, Intersection, Difference };

    double area(const Polygon& a, const Polygon& b, Op op) const
    {
        GEOSGeometry* ga = polygon(a);
        GEOSGeometry* gb = polygon(b);
        GEOSGeometry* r = op == Op::Union          ? GEOSUnion_r(h_, ga, gb)
                          : op == Op::Intersection ? GEOSIntersection_r(h_, ga, gb)
                                                   : GEOSDifference_r(h_, ga, gb);
        double value = -1.0;
        if (r)
            GEOSArea_r(h_, r, &value);
        GEOSGeom_destroy_r(h_, r);
        GEOSGeom_destroy_r(h_, ga);
        GEOSGeom_destroy_r(h_, gb);
        return value;
    }

private:
    GEOSContextHandle_t h_;
};

// A star-shaped polygon round a centre that lies in its kernel (every
// angular gap below half a turn): always simple and counter-clockwise, often
// not convex.
Polygon random_polygon(std::mt19937& rng, GK_POINT centre)
{
    std::uniform_int_distribution<int> count(4, 12);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const int n = count(rng);
    Polygon p;
    for (int k = 0; k < n; ++k) {
        const double a = (k + 0.5 * unit(rng)) * 2 * std::numbers::pi / n;
        const double r = 0.5 + 1.5 * unit(rng);
        p.push_back(GK_POINT{centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return p;
}

// Union, intersection (both orders) and both differences against GEOS.
void expect_areas_agree(const Geos& geos, const Polygon& pa, const Polygon& pb,
                        const std::string& where, double tol = 1e-7)
{
    SetHolder a(polygon_set(pa));
    SetHolder b(polygon_set(pb));
    ASSERT_GT(gk_contour_area(outer(a.get())), 0.0) << where;
    ASSERT_GT(gk_contour_area(outer(b.get())), 0.0) << where;
    for (bool swapped : {false, true}) {
        const GK_CONTOUR_SET* first = swapped ? b.get() : a.get();
        const GK_CONTOUR_SET* second = swapped ? a.get() : b.get();
        Sets u(gk_contour_set_union(first, second, nullptr));
        EXPECT_NEAR(u.area(), geos.area(pa, pb, Geos::Op::Union), tol)
            << where << " swapped " << swapped;
        Sets i(gk_contour_set_intersection(first, second, nullptr));
        EXPECT_NEAR(i.area(), geos.area(pa, pb, Geos::Op::Intersection), tol)
            << where << " swapped " << swapped;
    }
    Sets dab(gk_contour_set_difference(a.get(), b.get(), nullptr));
    EXPECT_NEAR(dab.area(), geos.area(pa, pb, Geos::Op::Difference), tol) << where;
    Sets dba(gk_contour_set_difference(b.get(), a.get(), nullptr));
    EXPECT_NEAR(dba.area(), geos.area(pb, pa, Geos::Op::Difference), tol) << where;
}

// A's vertex lies a few tolerances off B's edge, which runs along A's next
// side and crosses the side before just short of the vertex (from two
// nearly round stars). Snapping moves the vertex onto B's edge, and both of
// A's sides that meet there go with it: the outline stays closed. B's short
// side snaps onto A's (within a hundred unit scales), which turns B's long
// sides a little: the areas shift by a few thousandths.
TEST(GkBooleanRandom, SnappedVertexKeepsBothSidesJoined)
{
    const Polygon a{{98.843204507925, 15.106872067664},
                    {98.493323501813, 17.244816261346},
                    {98.101075899, 19.375456228},
                    {-100, 19.4},
                    {-100, 15.1}};
    const Polygon b{{98.589102311961, 16.724143960829},
                    {98.197017696655, 18.854826292935},
                    {-99, 18.9},
                    {-99, 16.7}};
    expect_areas_agree(Geos(), a, b, "vertex near an edge", 1e-2);
}

// Pairs of a random polygon round the origin and one round a random centre
// within `spread`, shrunk about that centre by `shrink`.
void random_pairs_agree(unsigned seed, double spread, double shrink)
{
    Geos geos;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> place(-spread, spread);
    for (int round = 0; round < 60; ++round) {
        const Polygon pa = random_polygon(rng, GK_POINT{0.0, 0.0});
        const GK_POINT c{place(rng), place(rng)};
        Polygon pb = random_polygon(rng, c);
        if (shrink != 1.0)
            for (GK_POINT& p : pb)
                p = GK_POINT{c.x + shrink * (p.x - c.x), c.y + shrink * (p.y - c.y)};
        expect_areas_agree(geos, pa, pb, "round " + std::to_string(round));
    }
}

TEST(GkBooleanRandom, StarPolygonsAgreeWithGeos)
{
    random_pairs_agree(20240611, 1.5, 1.0);
}

// Small polygons strewn round a larger one: inside it apart from its
// outline, outside it, or across it.
TEST(GkBooleanRandom, SmallPolygonsRoundALargeOneAgreeWithGeos)
{
    random_pairs_agree(1234, 2.5, 0.1);
}

// Rectangles on a coarse grid share sides, overlap along them and meet at
// corners: the cases that need snapping and boundary pieces.
TEST(GkBooleanRandom, GridRectanglesAgreeWithGeos)
{
    Geos geos;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> corner(0, 4);
    std::uniform_int_distribution<int> side(1, 4);
    auto rectangle = [&]() {
        const double x = corner(rng), y = corner(rng), w = side(rng), h = side(rng);
        return Polygon{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    };
    for (int round = 0; round < 60; ++round) {
        const Polygon pa = rectangle();
        const Polygon pb = rectangle();
        expect_areas_agree(geos, pa, pb, "round " + std::to_string(round));
    }
}

// Star polygons of 50 to 2,000 vertices turned against each other: their
// outlines cross hundreds of times, at glancing angles and next to
// vertices, and their differences fall into hundreds of slivers. The fuzz
// build runs thousands of these pairs (tests/fuzz/boolean_star_pairs.cpp).
TEST(GkBooleanRandom, StarPolygonsTurnedAgainstEachOtherAgreeWithGeos)
{
    const gk_test::GeosOracle geos;
    for (uint32_t seed = 1; seed <= 24; ++seed)
        EXPECT_EQ(gk_test::star_pair_faults(gk_test::random_star_pair(seed, 50, 2000), geos), "");
}

// The pieces of an edge that runs backwards follow each other along its
// contour backwards too.
TEST(GkBooleanRandom, StarPolygonsWithEdgesRunningBackwardsAgreeWithGeos)
{
    const gk_test::GeosOracle geos;
    for (uint32_t seed = 101; seed <= 108; ++seed)
        EXPECT_EQ(gk_test::star_pair_faults(gk_test::random_star_pair(seed, 50, 500), geos,
                                            gk_test::StarEdges::Backwards),
                  "");
}

// Every span an arc: the pieces' sides step across arc crossings too.
TEST(GkBooleanRandom, StarPolygonsOfArcsAgreeWithGeos)
{
    const gk_test::GeosOracle geos;
    for (uint32_t seed = 201; seed <= 206; ++seed)
        EXPECT_EQ(gk_test::star_pair_faults(gk_test::random_star_pair(seed, 50, 150), geos,
                                            gk_test::StarEdges::Arcs),
                  "");
}

}  // namespace

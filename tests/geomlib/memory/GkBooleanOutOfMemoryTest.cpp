// Each allocation of a contour-set Boolean fails in turn: the operation
// gives its whole result or reports the failure, and every contour of the
// result belongs to it alone.

#include "geomlib/gk_boolean.h"

#include "geomlib/gk_contour.h"
#include "geomlib/gk_contour_build.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_status.h"

#include "support/AllocationFailure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Rect {
    double x0, y0, x1, y1;
};

GK_CONTOUR* rect_contour(const Rect& r, bool clockwise)
{
    std::vector<GK_POINT> p{{r.x0, r.y0}, {r.x1, r.y0}, {r.x1, r.y1}, {r.x0, r.y1}};
    if (clockwise)
        std::swap(p[1], p[3]);
    GK_LIST* edges = gk_list_new();
    for (size_t i = 0; i < p.size(); ++i)
        gk_list_append(edges, gk_edge_new(nullptr, gk_line_new(&p[i], &p[(i + 1) % p.size()]), 1));
    return gk_contour_new(nullptr, edges);
}

// An outer rectangle with rectangular holes.
GK_CONTOUR_SET* rect_set(const Rect& outer, const std::vector<Rect>& holes = {})
{
    GK_LIST* contours = gk_list_new();
    gk_list_append(contours, rect_contour(outer, false));
    for (const Rect& h : holes)
        gk_list_append(contours, rect_contour(h, true));
    return gk_contour_set_new(contours);
}

double area_of(const GK_LIST* sets)
{
    double area = 0.0;
    for (GK_NODE* s = sets->first; s; s = s->next)
        for (GK_NODE* c = static_cast<GK_CONTOUR_SET*>(s->data)->contours->first; c; c = c->next)
            area += gk_contour_area(static_cast<GK_CONTOUR*>(c->data));
    return area;
}

int32_t contours_of(const GK_LIST* sets)
{
    int32_t count = 0;
    for (GK_NODE* s = sets->first; s; s = s->next)
        count += static_cast<GK_CONTOUR_SET*>(s->data)->contours->count;
    return count;
}

using Operation = GK_LIST* (*)(const GK_CONTOUR_SET*, const GK_CONTOUR_SET*, GK_LIST*, GK_STATUS*);

struct Case {
    const char* name;
    Operation operation;
    Rect a;
    std::vector<Rect> aHoles;
    Rect b;
};

} // namespace

// Results of several sets, some with holes: the nesting places contours in
// sets one after another, and a failure between two must not leave a
// contour both in a set and among those still waiting.
TEST(GkBooleanOutOfMemory, EachFailedAllocationGivesTheWholeResultOrAFailure)
{
    const std::vector<Case> cases{
        {"a strip cut out of a holed plate", gk_contour_set_difference,
         {0, 0, 60, 40}, {{5, 5, 20, 35}, {40, 5, 55, 35}}, {28, -5, 32, 45}},
        {"a plate with holes clipped by a bar", gk_contour_set_intersection,
         {0, 0, 60, 40}, {{5, 5, 20, 35}, {40, 5, 55, 35}}, {-5, 10, 65, 30}},
        {"two holed plates united", gk_contour_set_union,
         {0, 0, 60, 40}, {{5, 5, 20, 35}, {40, 5, 55, 35}}, {50, 10, 90, 30}},
    };
    for (const Case& c : cases) {
        GK_CONTOUR_SET* a = rect_set(c.a, c.aHoles);
        GK_CONTOUR_SET* b = rect_set(c.b);
        GK_LIST* normal = c.operation(a, b, nullptr, nullptr);
        const double normalArea = area_of(normal);
        const int32_t normalContours = contours_of(normal);
        ASSERT_GT(normalContours, 1) << c.name;
        gk_list_free(normal, gk_contour_set_free);

        int failed = 0;
        bool fired = true;
        for (long n = 1; fired; ++n) {
            GK_STATUS status = GK_STATUS_DONE;
            GK_LIST* result = gk_list_new();
            {
                AllocationFailure failure(n);
                EXPECT_EQ(c.operation(a, b, result, &status), result) << c.name << ", allocation " << n;
                fired = AllocationFailure::Fired();
            }
            if (status == GK_STATUS_DONE) {
                EXPECT_EQ(contours_of(result), normalContours) << c.name << ", allocation " << n;
                EXPECT_NEAR(area_of(result), normalArea, 1e-9) << c.name << ", allocation " << n;
            } else {
                ++failed;
            }
            gk_list_free(result, gk_contour_set_free);
        }
        EXPECT_GT(failed, 0) << c.name << ": no failed allocation was reported";
        gk_contour_set_free(a);
        gk_contour_set_free(b);
    }
}

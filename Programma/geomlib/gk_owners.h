#pragma once
// Owners of the library's records for the code that works with them under
// exceptions: what an owner holds is freed when the work throws.

#include "geomlib/gk_contour.h"
#include "geomlib/gk_intersection.h"
#include "geomlib/gk_list.h"
#include "geomlib/gk_record.h"

#include <memory>

struct GkCurveFree {
    void operator()(GK_CURVE* c) const { gk_curve_free(c); }
};
using GkCurvePtr = std::unique_ptr<GK_CURVE, GkCurveFree>;

struct GkContourFree {
    void operator()(GK_CONTOUR* c) const { gk_contour_free(c); }
};
using GkContourPtr = std::unique_ptr<GK_CONTOUR, GkContourFree>;

struct GkContourSetFree {
    void operator()(GK_CONTOUR_SET* s) const { gk_contour_set_free(s); }
};
using GkContourSetPtr = std::unique_ptr<GK_CONTOUR_SET, GkContourSetFree>;

// Lists freed with what they hold.
struct GkCurveListFree {
    void operator()(GK_LIST* l) const { gk_list_free(l, gk_curve_free); }
};
using GkCurveList = std::unique_ptr<GK_LIST, GkCurveListFree>;

struct GkContourListFree {
    void operator()(GK_LIST* l) const { gk_list_free(l, gk_contour_free); }
};
using GkContourList = std::unique_ptr<GK_LIST, GkContourListFree>;

struct GkContourSetListFree {
    void operator()(GK_LIST* l) const { gk_list_free(l, gk_contour_set_free); }
};
using GkContourSetList = std::unique_ptr<GK_LIST, GkContourSetListFree>;

struct GkIntersectionListFree {
    void operator()(GK_LIST* l) const { gk_list_free(l, gk_intersection_free); }
};
using GkIntersectionList = std::unique_ptr<GK_LIST, GkIntersectionListFree>;

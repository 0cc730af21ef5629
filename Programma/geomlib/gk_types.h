#pragma once
// Plain records of the curve library. Every record is allocated with the
// standard allocator (gk_mem_alloc) and released by the library's own free
// functions; no record has methods. Operations branch on GK_CURVE::tag.
//
// Includes run one way: a header and its sources include only headers of
// their own step or of the steps before it, and no circle of includes runs
// through them. The steps, lowest first:
//   1. records, tolerances, raw memory (gk_types, gk_tolerance, gk_memory)
//   2. points, boxes, lists, pairs of indices, the data records of the tags,
//      the polynomial and spline kernels (gk_vector, gk_list, gk_pair_index,
//      gk_typedata, gk_nurbs)
//   3. arcs and polylines, their closed-form intersections, the curve
//      record's life (gk_bulge, gk_pline, gk_linearc_intersect, gk_record)
//   4. spline transforms, measures and intersections (gk_nurbs_*)
//   5. the entry points over curve records (gk_curve, gk_limits,
//      gk_intersect, gk_curve_offset), the DXF reader
//   6. contours, their gaps, edge indexes and Booleans (gk_contour, gk_gap)
//   7. crossings, trims and contour offsets (gk_crossing*, gk_kept_spans,
//      gk_offset_*, gk_set_trim, gk_contour_offset)

#include <cstdint>

struct GK_POINT {
    double x;
    double y;
};

// Started from one point (min = max = point) and grown point by point.
struct GK_BOX {
    double xmin;
    double ymin;
    double xmax;
    double ymax;
};

// A position on a curve: the parameter and the index of the piece (span)
// in which it lies. The meaning of both depends on the record's tag.
struct GK_PARAM {
    double t;
    int32_t span;
};
using GK_CURVE_POS = GK_PARAM;

// Curve tags. Every tag other than line, arc, polyline and corner is treated
// as a NURBS record (ellipse and spline, and a stray 5 the same way).
//   line     t in [0, 1]; new: start (0, span 1), end (1, span 2)
//   arc      t in [0, 1] on the stored arc, (1, 2] on its complement;
//            a full circle is a half arc with range 0..2
//   polyline t in [0, n - 1]; span = segment index
//   ellipse  t in [0, 2]; start span 2, end span 8 (9-point order-3 form)
//   spline   t in [knot[order - 1], knot[n]]; spans order - 1 .. n - 1
//   corner   t in [0, 1]; spans 0
constexpr int32_t GK_TAG_LINE = 0;
constexpr int32_t GK_TAG_ARC = 1;
constexpr int32_t GK_TAG_PLINE = 2;
constexpr int32_t GK_TAG_ELLIPSE = 3;
constexpr int32_t GK_TAG_SPLINE = 4;
constexpr int32_t GK_TAG_CORNER = 6;

struct GK_CURVE {
    int32_t tag;
    void* data;      // owned data record of the tag; never null when finished
    GK_BOX box;      // box of the part between start and end
    GK_PARAM start;
    GK_PARAM end;
    int32_t user;    // caller's word: carried by copies and offsets
};

struct GK_LINE {
    GK_POINT start;
    GK_POINT end;
};

// Five values (start point, bulge, end point) then the degenerate flag.
// A polyline span is read in place from the vertex storage in the same
// layout, so code on a span must never touch `degenerate`.
// bulge = tan(sweep / 4), positive counter-clockwise.
struct GK_ARC {
    double x0;
    double y0;
    double bulge;
    double x1;
    double y1;
    unsigned char degenerate;  // built with a radius not above the tolerance
};

// The bulge belongs to the span that starts at the vertex.
struct GK_VERTEX {
    double x;
    double y;
    double bulge;
};

struct GK_LIST;

// Polyline chunk. Storage for capacity c holds 3c - 1 doubles: the last
// vertex of a chunk has no bulge slot. A head chunk may own a list of
// continuation chunks (GK_PLINE each, `cont` null), each starting at the
// last vertex of the chunk before it.
struct GK_PLINE {
    GK_VERTEX* vertices;
    int32_t count;
    int32_t capacity;
    GK_LIST* cont;
};

// One curvature extreme of a spline.
struct GK_SIDE_ENTRY {
    double value;
    double t;
    int32_t span;
};

// Rational B-spline. Control points are homogeneous triples (x w, y w, w).
// A nonzero offset distance makes the record stand for the curve offset by
// it; its box is then the control-point box grown by |offset|.
struct GK_NURBS {
    double* points;        // 3 * n doubles
    double* knots;         // n + order doubles
    GK_SIDE_ENTRY* side;   // curvature extremes, built on first request
    double offset;
    int32_t n;
    int32_t order;
    int32_t side_count;    // -1 while the side table is not built
};

// A corner has no length: evaluating it gives the point, with the incoming
// direction as tangent at t = 0 and the outgoing one at t = 1.
struct GK_CORNER {
    GK_POINT point;
    GK_POINT incoming;
    GK_POINT outgoing;
};

// Lists never own their data.
struct GK_NODE {
    GK_NODE* prev;
    GK_NODE* next;
    void* data;
};

struct GK_LIST {
    GK_NODE* first;
    GK_NODE* last;
    int32_t count;
};

// Maps (x, y) to (m0 x + m1 y + m2, m3 x + m4 y + m5).
struct GK_MATRIX {
    double m[6];
};

#pragma once
// Back half of the contour offset: the crossings between and within the
// offset pieces are recorded on both pieces as twin records in contour
// order, each record decides whether the stretch before and after it is
// kept, records that separate nothing are discarded, and the kept stretches
// are assembled into result contours. The set trim does the same between
// the results of several contours of one set, deciding by inside and
// outside instead of by the offset distance.

#include "geomlib/gk_contour.h"
#include "geomlib/gk_types.h"

#include <cstdint>

// One crossing record on a contour's crossing list (sorted in contour
// order); a gk_mem_alloc block owning nothing.
struct GK_CROSSING {
    double x;
    double y;
    GK_CROSSING* twin;  // the record on the other edge, null for an end record
    GK_LOCATION location;
    uint32_t flags;
    int32_t spare;  // -1 when made
};

// Crossing flags: the stretch before (after) the record is dropped or kept.
// Under the set rule the same bits mean inside the other contour's
// material (0x2, 0x8) and outside it (0x4, 0x10).
constexpr uint32_t GK_CROSS_UNCLASSIFIED = 0x1;
constexpr uint32_t GK_CROSS_BEFORE_DROPPED = 0x2;
constexpr uint32_t GK_CROSS_BEFORE_KEPT = 0x4;
constexpr uint32_t GK_CROSS_AFTER_DROPPED = 0x8;
constexpr uint32_t GK_CROSS_AFTER_KEPT = 0x10;
constexpr uint32_t GK_CROSS_SAME_START = 0x20;
constexpr uint32_t GK_CROSS_SAME_END = 0x40;
constexpr uint32_t GK_CROSS_OPPOSITE_START = 0x80;
constexpr uint32_t GK_CROSS_OPPOSITE_END = 0x100;
constexpr uint32_t GK_CROSS_DISCARDED = 0x200;

// A kept stretch of a contour between two places.
struct GK_KEPT_SPAN {
    GK_LOCATION from;
    GK_LOCATION to;
    GK_POINT from_point;
    GK_POINT to_point;
};

using GK_SPAN_RULE = bool (*)(const GK_CROSSING* s, const GK_CROSSING* r);

// Makes a record on edge a (and its twin on b when given) with the flags of
// the type (1, 2, 4, 8, 16, 32, 64, 128, 256), the point (or each edge's
// own point at its position) and inserts each into its contour's list in
// order. Returns the record on a, null when it cannot be made.
GK_CROSSING* gk_crossing_new(GK_EDGE* a, const GK_PARAM* pa, GK_EDGE* b, const GK_PARAM* pb,
                             int32_t type, const GK_POINT* point);
// Order of two records of one contour: negative, 0 (same place) or positive.
int32_t gk_crossing_compare(const GK_CROSSING* a, const GK_CROSSING* b);
// Finds the crossings between the contours of the list (and within each
// one when self pairs are included). False when a record cannot be made or
// more than 200000 records would be needed (degenerate input).
bool gk_contour_list_crossings(GK_LIST* contours, bool include_self, bool closed);
// Whether the last crossing search of this thread stopped at the record cap.
bool gk_crossing_cap_reached();
// Discards records that duplicate each other; repeated until stable.
void gk_contour_crossings_prune(GK_CONTOUR* contour);
// Removes the discarded records of the contour (and their twins as well
// when asked; otherwise the twins lose their twin pointer).
void gk_contour_crossings_purge(GK_CONTOUR* contour, bool with_twins);
// Frees every record of the contour's list and the list.
void gk_contour_crossings_free(GK_CONTOUR* contour);

// Appends the intersections of two offset edges' curves, as the trim finds
// them (at a concave join nearly parallel lines still cross); false on
// allocation failure.
bool gk_offset_edge_hits(const GK_EDGE* p, const GK_EDGE* q, bool concave_join, GK_LIST* hits);
// True when the point lies at the offset distance from C.
bool gk_offset_point_is_valid(GK_CONTOUR* C, double x, const GK_OFFSET_OPTIONS* options,
                              const GK_POINT* point);
// Whether the result lies at the offset distance from C (within the offset
// gap, gk_offset_gap), judged at the middle of its longest edge.
bool gk_offset_result_at_distance(GK_CONTOUR* C, const GK_CONTOUR* result, double x,
                                  const GK_OFFSET_OPTIONS* options);
// False when C is closed and the result open; else whether the result lies
// at the offset distance.
bool gk_offset_result_is_valid(GK_CONTOUR* C, GK_CONTOUR* result, double x,
                               const GK_OFFSET_OPTIONS* options);
// Classifies one record by the single-contour rule.
void gk_crossing_classify(GK_CROSSING* record, GK_CONTOUR* C, double x,
                          const GK_OFFSET_OPTIONS* options);
// End records of a piece at its first and last edge that is not a cap.
bool gk_offset_open_end_crossings(GK_CONTOUR* piece, GK_CONTOUR* C, double x,
                                  const GK_OFFSET_OPTIONS* options);
// Keeping rules for consecutive records s then r of one list.
bool gk_span_rule_offset(const GK_CROSSING* s, const GK_CROSSING* r);
bool gk_span_rule_set(const GK_CROSSING* s, const GK_CROSSING* r);

// 0 inside the contour's material, 1 outside, 2 on it, 3 undecided; an open
// contour answers by the side of its nearest point (right is outside).
int32_t gk_contour_side_of_point(GK_CONTOUR* contour, const GK_POINT* point);

// Appends the spans the rule keeps between consecutive records (no wrap).
bool gk_contour_collect_spans(GK_CONTOUR* contour, GK_SPAN_RULE rule, GK_LIST* spans);
// Copies of the edges from one place to another in contour order (wrapping
// round to the first edge when the to place comes first), cut to the
// places. Edges whose flags share a bit with mask are left out. A copy's
// origin is its source's origin (null when the source has none), never the
// source itself, which may be a working edge. Appends to result; false when
// a copy cannot be made.
bool gk_contour_collect_edges_between(const GK_LOCATION* from, const GK_LOCATION* to,
                                      uint32_t mask, GK_LIST* result);
// Assembles the spans (consumed) into contours appended to result.
bool gk_span_list_assemble(GK_LIST* spans, GK_LIST* result);

// Single-contour trim of the offset pieces of C (crossings, pruning,
// classification, end records). False when a record cannot be made.
bool gk_offset_trim(GK_CONTOUR* C, double x, const GK_OFFSET_OPTIONS* options, GK_LIST* pieces);
// Assembles the kept stretches of the pieces into contours appended to
// result, joining consecutive open results that meet tangentially. The
// pieces' crossing lists are freed, and the edges wholly inside a kept
// stretch move to the results: the pieces are left only to be freed.
bool gk_offset_merge_results(GK_LIST* pieces, GK_LIST* result);
// Trims the contours of the list against each other as one body and
// appends the reassembled contours to result (made when null); returns it,
// null when it cannot be made. The input list is left as it is.
GK_LIST* gk_offset_trim_contours(GK_LIST* contours, GK_LIST* result);

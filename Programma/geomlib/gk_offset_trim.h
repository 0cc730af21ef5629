#pragma once
// Back half of the contour offset: the crossings between and within the
// offset pieces (gk_crossing_search.h) are pruned (gk_crossing_prune.h),
// each record decides by a test point on either side whether the stretch
// before and after it lies at the offset distance and is kept, records
// that separate nothing are discarded, and the kept stretches are assembled
// into result contours (gk_kept_spans.h). The set trim (gk_set_trim.h) does
// the same between the results of several contours of one set.

#include "geomlib/gk_contour.h"
#include "geomlib/gk_crossing.h"
#include "geomlib/gk_types.h"

// The point between the record at node and the distinct record before it
// (after it when forward), on the edges between them. False when there is
// none.
bool gk_crossing_test_point(const GK_NODE* node, bool forward, GK_POINT* out);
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
// Keeping rule for consecutive records s then r of one list.
bool gk_span_rule_offset(const GK_CROSSING* s, const GK_CROSSING* r);

// Single-contour trim of the offset pieces of C (crossings, pruning,
// classification, end records). False when a record cannot be made.
bool gk_offset_trim(GK_CONTOUR* C, double x, const GK_OFFSET_OPTIONS* options, GK_LIST* pieces);
// Assembles the kept stretches of the pieces into contours appended to
// result, joining consecutive open results that meet tangentially. The
// pieces' crossing lists are freed, and the edges wholly inside a kept
// stretch move to the results: the pieces are left only to be freed.
bool gk_offset_merge_results(GK_LIST* pieces, GK_LIST* result);

#pragma once
// Union, intersection and difference of regions given as contour sets, and
// their forms over lists of sets. Split and classify: both boundaries are
// snapped together where they nearly touch, every edge is cut at the other
// operand into pieces, each piece is classified against the other operand,
// the operation selects the pieces that bound the result, and those are
// chained and nested into new sets. Inputs are never changed; result sets
// belong to the caller (gk_contour_set_free). Edge flags survive into the
// result edges that stem from unchanged pieces.

#include "geomlib/gk_status.h"
#include "geomlib/gk_types.h"

struct GK_CONTOUR_SET;
struct GK_EDGE;

// Kinds of a split event.
constexpr int32_t GK_SPLIT_END = 1;    // an end of the edge close to the other edge
constexpr int32_t GK_SPLIT_ALONG = 2;  // the edge lying along the other edge

struct GK_SPLIT_EVENT {
    int32_t kind;
    double t;         // on the edge
    GK_PARAM second;  // second end on the edge (kind 2); t -1.0, span 0 otherwise
    GK_EDGE* edge;
    GK_EDGE* other;
    double other_t;       // on the other edge
    double other_second;  // second parameter on the other edge (kind 2), else -1.0
    GK_POINT point;
    GK_POINT second_point;
    GK_SPLIT_EVENT* next;  // next event of a chain of kind-2 events
};

// The basic operations append the resulting sets to `result` (made when
// null) and return it; null only when no list could be made. They work at
// a unit scale taken from the operands' size, whatever the caller has set.
// The status (optional): done; vanished (an intersection or difference with
// nothing left); failed (pieces that could not be classified or chained
// were left out, or a union came out empty); non-finite input (nothing
// appended); no memory.
GK_LIST* gk_contour_set_union(const GK_CONTOUR_SET* A, const GK_CONTOUR_SET* B, GK_LIST* result,
                              GK_STATUS* status = nullptr);
GK_LIST* gk_contour_set_intersection(const GK_CONTOUR_SET* A, const GK_CONTOUR_SET* B,
                                     GK_LIST* result, GK_STATUS* status = nullptr);
// A minus B.
GK_LIST* gk_contour_set_difference(const GK_CONTOUR_SET* A, const GK_CONTOUR_SET* B,
                                   GK_LIST* result, GK_STATUS* status = nullptr);

// The list forms append their sets to `result` (made when null) and return
// it. When a step runs out of memory they append nothing, free what they
// built (and a result list they made) and return null; the status
// (optional) is then no memory, else done. A step that gives up for another
// reason leaves its pieces out, as the basic operation does.

// A united with the sets of the list one after the other.
GK_LIST* gk_contour_set_unite_list(const GK_CONTOUR_SET* A, const GK_LIST* sets, GK_LIST* result,
                                   GK_STATUS* status = nullptr);
// A ∩ S for each set S of the list.
GK_LIST* gk_contour_set_intersect_list(const GK_CONTOUR_SET* A, const GK_LIST* sets,
                                       GK_LIST* result, GK_STATUS* status = nullptr);
// A minus the union of the list.
GK_LIST* gk_contour_set_subtract_list(const GK_CONTOUR_SET* A, const GK_LIST* sets,
                                      GK_LIST* result, GK_STATUS* status = nullptr);
// The union that gk_contour_set_subtract_list takes away, of copies of the
// sets (which stay the caller's); null when memory ran out. Free it with its
// sets.
GK_LIST* gk_contour_set_list_merged(const GK_LIST* sets);
// A minus a union from gk_contour_set_list_merged, which stays as it was:
// one union serves many sets as gk_contour_set_subtract_list would. A null
// union (a merge that ran out of memory) is a failure.
GK_LIST* gk_contour_set_subtract_merged(const GK_CONTOUR_SET* A, const GK_LIST* merged,
                                        GK_LIST* result, GK_STATUS* status = nullptr);
// The same for a set the caller gives up, which goes with it (on a failure
// too): the first difference works on it instead of a copy.
GK_LIST* gk_contour_set_subtract_merged_taking(GK_CONTOUR_SET* A, const GK_LIST* merged,
                                               GK_LIST* result, GK_STATUS* status = nullptr);
// Merges the sets of L where they overlap into `result`; L is consumed (left
// empty, still allocated), on a failure too.
GK_LIST* gk_contour_set_list_union(GK_LIST* L, GK_LIST* result, GK_STATUS* status = nullptr);

// Ray rule against loose curves: 0 inside, 1 outside, 2 on one of them,
// 3 undecided (the re-cast ray turned a full circle without a clear answer).
// Not gk_contour_classify_point: the Boolean operations classify against
// the cut pieces of the other operand, which form no contour (no order, no
// orientation, holes among them); on a closed outline the two agree.
int32_t gk_curves_classify_point(const GK_LIST* curves, const GK_POINT* point);

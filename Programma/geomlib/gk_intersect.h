#pragma once
// Intersection entry points over curve records: the array form for two line
// or arc records and the list form for any pair (or one record with itself),
// with the result records, their merging and the clean-up of hits at closing
// points, span boundaries and just outside the curves' ranges.

#include <cstdint>

#include "geomlib/gk_intersection.h"
#include "geomlib/gk_types.h"

// Two line or arc records, unbounded (lines infinite, arcs whole circles).
// Arrays of 2; near flags optional. Returns the count or a code above.
int32_t gk_curve_intersect(const GK_CURVE* a, const GK_CURVE* b, double* ta, double* tb,
                           GK_POINT* points, int32_t* kinds, uint8_t* near_flags);

// Where the carriers of two curves that meet at the joint meet again: the
// other point of a line through it on a circle through it, or the joint
// mirrored in the line of two circles' centres. False for two lines, or
// circles about one centre.
bool gk_carriers_meet_again(const GK_CURVE* a, const GK_CURVE* b, const GK_POINT* joint,
                            GK_POINT* X);

// Appends GK_INTERSECTION records to list; returns how many, or a negative
// code (then nothing is appended).
int32_t gk_curve_intersect_general(const GK_CURVE* a, const GK_CURVE* b, GK_LIST* list);
// As above, limited to the records' ranges and cleaned at their ends.
int32_t gk_curve_intersect_list(const GK_CURVE* a, const GK_CURVE* b, GK_LIST* list);
// Polylines and splines only (0 for other tags); the closing point of a
// closed record is not counted.
int32_t gk_curve_self_intersect(const GK_CURVE* record, GK_LIST* list);

// --- Building blocks of the list form ------------------------------------------

// Adds a hit unless a duplicate (both parameters within the kind tolerance)
// is kept; a duplicate is overwritten by an overlap end or a smaller error.
// True when a record was appended.
bool gk_isect_add(GK_LIST* list, const GK_PARAM* first, const GK_PARAM* second,
                  const GK_POINT* point, double error, int32_t kind, int32_t near);
// Among the last n records, removes those of positive kind lying at param
// on curve `which` (1 first, 2 second); returns how many went.
int32_t gk_isect_remove_at_param(GK_LIST* list, const GK_PARAM* param, int32_t which, int32_t n);
// Snaps a parameter of the record onto its natural breaks within d.
void gk_param_snap(const GK_CURVE* record, double d, GK_PARAM* param);
// Snaps both parameters of the last n records.
void gk_isect_snap(GK_LIST* list, const GK_CURVE* a, const GK_CURVE* b, int32_t n);
// Exchanges first and second of the last n records.
void gk_isect_swap(GK_LIST* list, int32_t n);
// Reconciles near-flagged pairs among the last n records; returns how many
// were removed.
int32_t gk_isect_merge_pairs(GK_LIST* list, const GK_CURVE* a, const GK_CURVE* b, int32_t n);
// Drops or moves onto the curves' ends the last n records that lie outside
// the ranges; returns how many records remain of those n.
int32_t gk_isect_clean_ends(GK_LIST* list, const GK_CURVE* a, const GK_CURVE* b, int32_t n);

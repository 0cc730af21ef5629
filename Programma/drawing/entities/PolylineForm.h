#pragma once

#include "drawing/entities/GkCurvePtr.h"

#include <cstdint>

class CArchive;

// The stored form of a polyline record inside entity streams: the first
// vertex (2 doubles), the vertex count (int32), x, y and bulge of every
// vertex (3 doubles each), then the record's box (4 doubles).

// The least bytes one stored polyline takes.
constexpr uint64_t kPolylineFormMinBytes = 16 + 4 + 32;

// The record must be a polyline with at least one vertex.
void WritePolylineForm(CArchive& ar, const GK_CURVE* record);
// A new polyline of the stored vertices with its box recomputed. A count the
// bytes left cannot hold throws CArchiveException before anything is made.
GkCurvePtr ReadPolylineForm(CArchive& ar);
// True when the record can be written in the polyline form.
bool HasPolylineForm(const GK_CURVE* record);

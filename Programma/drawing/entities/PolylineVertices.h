#pragma once

#include "geomlib/gk_types.h"

#include <vector>

// A polyline record read and rewritten as one flat vertex list.

// Every vertex with the bulge of the span it starts (0 for the last); empty
// for other records or when a span cannot be read.
std::vector<GK_VERTEX> GetPolylineVertices(const GK_CURVE* record);

// The vertices of a line, an arc or a polyline record in the same form;
// empty for other records.
std::vector<GK_VERTEX> GetCurveVertices(const GK_CURVE* record);

// The same appended to out; false, out as it was, when none are read.
bool AppendPolylineVertices(const GK_CURVE* record, std::vector<GK_VERTEX>& out);
bool AppendCurveVertices(const GK_CURVE* record, std::vector<GK_VERTEX>& out);

// The same spans travelled from the other end (bulges negated).
std::vector<GK_VERTEX> ReversedVertices(const std::vector<GK_VERTEX>& vertices);

// Appends the piece after its first vertex, which the chain's last vertex
// stands for; the span leaving the joint takes the piece's first bulge.
void AppendChainPiece(std::vector<GK_VERTEX>& chain, const std::vector<GK_VERTEX>& piece);

// A new polyline record (owned by the caller) of a line, arc or polyline
// record; null for other records.
GK_CURVE* NewPolylineFromCurve(const GK_CURVE* record);

// The record takes the vertices as its only chunk, over its whole range,
// and its box is recomputed. False (record unchanged) for an empty list or
// when memory cannot be had.
bool SetPolylineVertices(GK_CURVE* record, const std::vector<GK_VERTEX>& vertices);

// The same with the last vertex moved onto the first; false (record
// unchanged) for fewer than two vertices, a last vertex already holding
// the first's bits, or when memory cannot be had.
bool SnapPolylineEnd(GK_CURVE* record);

// A new polyline record of the vertices; null for an empty list.
GK_CURVE* NewPolylineFromVertices(const std::vector<GK_VERTEX>& vertices);

// The closed rectangle (left, bottom), (right, bottom), (right, top),
// (left, top), (left, bottom) as a new polyline record.
GK_CURVE* NewBoxOutline(double left, double bottom, double right, double top);

// Every vertex that coincides with the next (within 1e-7 in x and in y) is
// removed, the last of a run keeping its bulge. 1 when one went.
int RemoveDuplicateVertices(GK_CURVE* record);

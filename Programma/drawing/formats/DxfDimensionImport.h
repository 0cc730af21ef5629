#pragma once
// DXF DIMENSION and LEADER entities as the drawing's own dimensions and
// leaders, laid out again from their definition points.

#include "drawing/formats/DxfEntityRecords.h"

class CDimStyle;
class CDimStyleArray;
class CTLXCurve;

// The style a DIMENSION is drawn in: the drawing's style of its style name
// (else the drawing's first, else the defaults) with the overrides the
// DIMENSION carries.
CDimStyle DxfDimensionStyle(const CDimStyleArray& styles, const DxfDimensionRecord& dimension);

// Makes the entity the dimension of the DIMENSION's type (bit 32, which
// marks a block of this dimension only, and bit 128, a text placed by the
// user, do not matter); false, the entity left as it was, for a type that
// cannot be built or points that give no dimension.
bool DxfMakeDimension(CTLXCurve& entity, const DxfDimensionRecord& dimension, const CDimStyle& style);

// Makes the entity a leader along the LEADER's vertices; false with fewer
// than two vertices or no arrow size (the leader's own, else the drawing's).
bool DxfMakeLeader(CTLXCurve& entity, const DxfLeaderRecord& leader, double drawingArrowSize);

#pragma once

#include <cstdint>

class CFile;
class CTLXCurve;
class CTLXCurves;

// The geometry cache's two encodings of the finished outlines: one curve,
// or a list of curves, each an entity record followed by a 32-bit value and
// the entity's name as a counted string. Entities carry no attached value
// here, so the value is always written as 0.
constexpr int32_t kCacheCurveMarker = 12345600;
constexpr int32_t kCacheEmptyCurveMarker = 12345601;
constexpr int32_t kCacheListMarker = 12345602;
constexpr int32_t kCacheEmptyListMarker = 12345603;

// Writing: a curve of no kind or without geometry is written as empty.
// Reading: an empty curve leaves the curve as it was. 1, or 0 for a write
// the entity record refuses or a read of a damaged or short stream, which
// is reported once and leaves the curve as it was and the file where the
// curve began.
int SerializeCacheCurve(CFile& file, bool storing, CTLXCurve& curve);
// Writing first drops the entities of no kind or without geometry from the
// list; an empty list is written as such. Reading appends to the list: a
// damaged or short stream (also an entry whose outline, made again where
// the list keeps it, is not finite) is reported once, keeps the curves read before
// the damaged entry, leaves the file where that entry began (where the
// list began for a damaged marker or count) and answers 0.
int SerializeCacheCurveArray(CFile& file, bool storing, CTLXCurves& list);

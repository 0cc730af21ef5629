#pragma once

#include "geomlib/gk_record.h"

#include <memory>

// Owning handle of a curve-library record; the record is released with the
// library's own free function.
struct GkCurveFree
{
    void operator()(GK_CURVE* record) const { gk_curve_free(record); }
};
using GkCurvePtr = std::unique_ptr<GK_CURVE, GkCurveFree>;

// A deep copy of the record in a handle (empty for a null record).
inline GkCurvePtr CopyCurveRecord(const GK_CURVE* record)
{
    return GkCurvePtr(record ? gk_curve_copy(record) : nullptr);
}

#pragma once

#include "geomlib/gk_owners.h"
#include "geomlib/gk_record.h"

// A deep copy of the record in a handle (empty for a null record).
inline GkCurvePtr CopyCurveRecord(const GK_CURVE* record)
{
    return GkCurvePtr(record ? gk_curve_copy(record) : nullptr);
}

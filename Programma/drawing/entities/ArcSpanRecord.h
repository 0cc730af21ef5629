#pragma once

#include "geomlib/gk_types.h"

// The arc of a kind-4 geometry, which is either an arc record or a
// polyline whose first span is an arc.
struct ArcSpanRecord
{
    GK_POINT centre{};
    GK_POINT start{};
    GK_POINT end{};
    double radius = 0.0;
    bool counterClockwise = true;
};

// False for any other record, a straight first span or no radius.
bool ReadArcSpanRecord(GK_CURVE* record, ArcSpanRecord& out);

// Signed sweep from the start angle round to the end angle in the given
// sense, in (0, 2 pi] counter-clockwise and [-2 pi, 0) clockwise.
double SweepBetween(double startAngle, double endAngle, bool counterClockwise);

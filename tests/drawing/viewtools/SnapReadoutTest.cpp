/*
 * Pins the wording and placement of the snap readouts by comparing whole strings and coordinates.
 * Table rows set flags through With, and SnapTooltipText turns flags, base and cursor into text.
 * SnapTooltipPlace and StatusReadoutText are called with plain values, so no state passes between
 * the tests.
 */
#include "drawing/viewtools/SnapReadout.h"

#include "drawing/interact/SnapCandidate.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct TooltipCase
{
    CSnapReadoutFlags flags;
    CPoint2D cursor;
    const char* expect;
};

// Each lambda here captures nothing, so it converts to a plain function pointer. A row states only
// the flags that differ from a default CSnapReadoutFlags.
CSnapReadoutFlags With(void (*set)(CSnapReadoutFlags&))
{
    CSnapReadoutFlags flags;
    set(flags);
    return flags;
}

TEST(SnapTooltip, NamesTheSnapThenDistanceAndAngle)
{
    // The base is the origin, so the numbers are the cursor's own polar form: (3, 4) gives 5.0000
    // at 53.13 degrees. A NaN coordinate must read as zeros, never as "nan".
    const TooltipCase cases[] = {
        {With([](CSnapReadoutFlags& f) { f.orthoApplied = true; }), CPoint2D(12.0, 0.0),
         "Ortho Snap : 12.0000 < 0.00\xC2\xB0"},
        {With([](CSnapReadoutFlags& f) { f.polarSnapped = true; }), CPoint2D(0.0, 2.0),
         "Polar Snap : 2.0000 < 90.00\xC2\xB0"},
        {With([](CSnapReadoutFlags& f) { f.radialSnapped = true; }), CPoint2D(10.0, 0.0),
         "Radial Snap : 10.0000 < 0.00\xC2\xB0"},
        {With([](CSnapReadoutFlags& f) {
             f.radialSnapped = true;
             f.orthoApplied = true;
         }),
         CPoint2D(10.0, 0.0), "Radial Snap / Ortho Snap : 10.0000 < 0.00\xC2\xB0"},
        {With([](CSnapReadoutFlags& f) {
             f.smartPolarSnapped = true;
             f.trackingTip = "Inters: Ortho/Perp.";
         }),
         CPoint2D(-1.0, 0.0), "Smart Polar Snap (Inters: Ortho/Perp.) : 1.0000 < 180.00\xC2\xB0"},
        {With([](CSnapReadoutFlags& f) { f.smartPolarSnapped = true; }), CPoint2D(1.0, 0.0),
         "Smart Polar Snap : 1.0000 < 0.00\xC2\xB0"},
        {With([](CSnapReadoutFlags& f) { f.parallelSnapped = true; }), CPoint2D(1.0, 0.0),
         "Parallel Object Snap : 1.0000 < 0.00\xC2\xB0"},
        {With([](CSnapReadoutFlags& f) {
             f.objectSnapType = kSnapEndPoint;
             f.orthoApplied = true;  // an object snap names itself first
         }),
         CPoint2D(1.0, 0.0), "End point Snap : 1.0000 < 0.00\xC2\xB0"},
        {With([](CSnapReadoutFlags& f) {
             // With both fields set the name appears twice, joined by a dash.
             f.deferredPerpendicular = true;
             f.objectSnapType = kSnapDeferredPerpendicular;
         }),
         CPoint2D(1.0, 0.0), "Deferred Perpendicular Snap - Deferred Perpendicular Snap : 1.0000 < 0.00\xC2\xB0"},
        {CSnapReadoutFlags(), CPoint2D(3.0, 4.0), "5.0000 < 53.13\xC2\xB0"},
        {CSnapReadoutFlags(), CPoint2D(std::numeric_limits<double>::quiet_NaN(), 4.0), "0.0000 < 0.00\xC2\xB0"},
    };
    for (const TooltipCase& c : cases)
        EXPECT_STREQ(SnapTooltipText(c.flags, CPoint2D(), c.cursor).c_str(), c.expect);
}

TEST(SnapTooltip, FlipsLeftNearTheRightEdge)
{
    const CLabelPlace right = SnapTooltipPlace(100, 50, 20, 600, 1000);
    EXPECT_EQ(right.x, 110);
    EXPECT_EQ(right.y, 60);
    // Only the fourth argument differs from the call above. The label moves from x = 110 to x =
    // -40 while y stays 60, so a negative x is a valid result.
    const CLabelPlace left = SnapTooltipPlace(100, 50, 20, 900, 1000);
    EXPECT_EQ(left.x, 100 - 140);
    EXPECT_EQ(left.y, 60);
}

TEST(StatusReadout, PositionAloneWithoutATrackingBase)
{
    EXPECT_STREQ(StatusReadoutText(CPoint2D(1.5, -2.0), "mm", false, CPoint2D(), CString()).c_str(),
                 "x = 1.5000 mm, y = -2.0000 mm");
    EXPECT_STREQ(StatusReadoutText(CPoint2D(3.0, 4.0), "mm", true, CPoint2D(), CString()).c_str(),
                 "x = 3.0000 mm, y = 4.0000 mm; dx = 3.0000 mm, dy = 4.0000 mm, d = 5.0000 mm, alpha = 53.13\xC2\xB0");
    // A non-empty last argument takes the place of the whole dx, dy, d and alpha part, even though
    // the tracking flag is true.
    EXPECT_STREQ(StatusReadoutText(CPoint2D(3.0, 4.0), "in", true, CPoint2D(), CString("; R = 2")).c_str(),
                 "x = 3.0000 in, y = 4.0000 in; R = 2");
}

}  // namespace

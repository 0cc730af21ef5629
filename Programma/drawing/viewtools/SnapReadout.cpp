/*
 * Composes the text beside the cursor and the position pane's text from the snap flags and points,
 * and places the cursor's label. Both text functions register the default strings before loading a
 * format, and SnapName relies on its caller having done so. Distances and angles are worked out
 * here from the two points given, with angles in degrees.
 */
#include "drawing/viewtools/SnapReadout.h"

#include "drawing/interact/SnapCandidate.h"

#include "platform/StringTable.h"

#include <cmath>
#include <mutex>
#include <numbers>

namespace {

enum : unsigned {
    kOrthoSnap = 64600,
    kPolarSnap,
    kSmartPolarSnap,
    kSmartPolarSnapOf,
    kParallelSnap,
    kRadialSnap,
    kTooltip,
    kStatusPosition,
    kStatusDistance,
};
constexpr unsigned kDeferredTangent = 64023;
constexpr unsigned kDeferredPerpendicular = 64024;

void RegisterTexts()
{
    // The flag makes repeated calls cheap and lets several threads ask for texts at once; the rows
    // go in a single time.
    static std::once_flag once;
    static constexpr StringRow kRows[] = {
        {kOrthoSnap, "Ortho Snap"},
        {kPolarSnap, "Polar Snap"},
        {kSmartPolarSnap, "Smart Polar Snap"},
        {kSmartPolarSnapOf, "Smart Polar Snap (%s)"},
        {kParallelSnap, "Parallel Object Snap"},
        {kRadialSnap, "Radial Snap"},
        {kTooltip, "%s%s%.4lf < %.2lf\xC2\xB0"},
        {kStatusPosition, "x = %.4f %s, y = %.4f %s"},
        {kStatusDistance, "; dx = %.4f %s, dy = %.4f %s, d = %.4f %s, alpha = %.2f\xC2\xB0"},
    };
    std::call_once(once, [] { RegisterDefaultStrings(kRows, std::size(kRows)); });
}

constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

CString SnapName(const CSnapReadoutFlags& flags)
{
    // One main snap is named, the first that applies in the order below. A deferred snap's text
    // stays when no other applies and goes before an object snap with " - " between them; a
    // direction snap replaces it.
    CString text;
    if (flags.deferredPerpendicular)
        text = LoadResString(kDeferredPerpendicular);
    else if (flags.deferredTangent)
        text = LoadResString(kDeferredTangent);
    if (flags.objectSnapType >= 1) {
        if (!text.IsEmpty())
            text += " - ";
        text += GetSnapTypeName(flags.objectSnapType);
    } else if (flags.orthoApplied) {
        text = LoadResString(kOrthoSnap);
    } else if (flags.polarSnapped) {
        text = LoadResString(kPolarSnap);
    } else if (flags.smartPolarSnapped) {
        if (flags.trackingTip.IsEmpty())
            text = LoadResString(kSmartPolarSnap);
        else
            text.Format(LoadResString(kSmartPolarSnapOf).c_str(), flags.trackingTip.c_str());
    } else if (flags.parallelSnapped) {
        text = LoadResString(kParallelSnap);
    }
    return text;
}

}  // namespace

CString SnapTooltipText(const CSnapReadoutFlags& flags, const CPoint2D& reference, const CPoint2D& cursor)
{
    RegisterTexts();
    double d = std::hypot(cursor.x - reference.x, cursor.y - reference.y);
    if (!std::isfinite(d))
        d = 0.0;
    // atan2 gives -180 to 180 degrees, so a cursor straight below the reference reads -90.
    // Coinciding points read 0.
    double angle = std::atan2(cursor.y - reference.y, cursor.x - reference.x) * kDegreesPerRadian;
    if (!std::isfinite(angle))
        angle = 0.0;
    CString snap = SnapName(flags);
    CString radial;
    if (flags.radialSnapped) {
        radial = LoadResString(kRadialSnap);
        if (!snap.IsEmpty())
            radial += " / ";
    }
    // The separator is added to snap even when only the radial text is set, because the format
    // puts radial first. From (0,0) to (3,4) with radial and ortho the label reads "Radial Snap /
    // Ortho Snap : 5.0000 < 53.13°"; with no snap it starts at the distance.
    if (!snap.IsEmpty() || !radial.IsEmpty())
        snap += " : ";
    CString text;
    text.Format(LoadResString(kTooltip).c_str(), radial.c_str(), snap.c_str(), d, angle);
    return text;
}

CLabelPlace SnapTooltipPlace(int cursorX, int cursorY, int characters, int cursorScreenX, int viewScreenRight)
{
    // For 20 characters the width is 140. With the cursor at screen x 1000 and the view's right
    // edge at 1100, 1000 + 140 + 10 passes the edge, so the label starts 140 left of the cursor.
    // The edge test uses screen pixels, the result client pixels; the two must not be mixed.
    const int width = 7 * characters;
    CLabelPlace place;
    place.x = cursorScreenX + width + 10 > viewScreenRight ? cursorX - width : cursorX + 10;
    place.y = cursorY + 10;
    return place;
}

CString StatusReadoutText(const CPoint2D& cursor, const char* unitSymbol, bool trackingBase,
                          const CPoint2D& stepPoint, const CString& gripInfo)
{
    RegisterTexts();
    CString text;
    text.Format(LoadResString(kStatusPosition).c_str(), cursor.x, unitSymbol, cursor.y, unitSymbol);
    // Grip information takes precedence over the tracking base, so the two never appear together.
    if (!gripInfo.IsEmpty()) {
        text += gripInfo;
    } else if (trackingBase) {
        // From a step point (1,1) to a cursor at (4,5) this reads dx 3, dy 4, d 5 and alpha 53.13.
        const double dx = cursor.x - stepPoint.x;
        const double dy = cursor.y - stepPoint.y;
        double angle = std::atan2(dy, dx) * kDegreesPerRadian;
        if (!std::isfinite(angle))
            angle = 0.0;
        text.AppendFormat(LoadResString(kStatusDistance).c_str(), dx, unitSymbol, dy, unitSymbol,
                          std::hypot(dx, dy), unitSymbol, angle);
    }
    return text;
}

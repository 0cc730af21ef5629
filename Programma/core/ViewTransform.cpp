/*
 * Converts lengths and boxes between world and device coordinates, and works out the scales and
 * offsets that fit a box into a rectangle. FitBox builds its result in a separate transform and
 * takes it over only if it is usable, since the conversions back to world coordinates divide by
 * the scales.
 */
#include "core/ViewTransform.h"

#include "core/Tolerances.h"

#include <algorithm>
#include <cmath>

namespace {

int32_t ToDeviceLength(double length, double scale)
{
    // A length of 10 at scale 0.25 gives 2.5 + 0.4999 and truncates to 2; at -0.25 it gives -2.
    return CViewTransform::TruncToDevice(length * scale + (scale >= 0.0 ? 0.4999 : -0.4999));
}

bool IsUsable(const CViewTransform& t)
{
    return std::isfinite(t.scaleX) && std::isfinite(t.scaleY) && std::isfinite(t.offsetX) &&
           std::isfinite(t.offsetY) && !ExactlyEqual(t.scaleX, 0.0) && !ExactlyEqual(t.scaleY, 0.0);
}

} // namespace

int32_t CViewTransform::ToDeviceLengthX(double length) const
{
    return ToDeviceLength(length, scaleX);
}

int32_t CViewTransform::ToDeviceLengthY(double length) const
{
    return ToDeviceLength(length, scaleY);
}

CDeviceRect CViewTransform::BoxToRect(const CBoundingBox& box) const
{
    // The order of the two depends on the sign of scaleY, but a rectangle needs top above bottom.
    const int32_t y1 = ToDeviceY(box.top);
    const int32_t y2 = ToDeviceY(box.bottom);
    return {ToDeviceX(box.left), std::min(y1, y2), ToDeviceX(box.right), std::max(y1, y2)};
}

void CViewTransform::RectToBox(const CDeviceRect& rect, CBoundingBox& box) const
{
    box.SetFromCorners(ToWorldX(rect.left), ToWorldY(rect.bottom), ToWorldX(rect.right), ToWorldY(rect.top));
}

void CViewTransform::FitBox(const CDeviceRect& rect, CBoundingBox box, bool keepAspect, int shift)
{
    const double width = box.Width();
    const double height = box.Height();
    if (ExactlyEqual(width, 0.0) && ExactlyEqual(height, 0.0))   // a box of no size cannot be fitted
        return;
    // A box without width borrows its height, about its own middle: left and right at 4 with
    // height 10 become -1 and 9.
    if (ExactlyEqual(width, 0.0)) {
        box.left -= height / 2.0;
        box.right += height / 2.0;
    }
    if (ExactlyEqual(box.Height(), 0.0)) {
        box.bottom -= box.Width() / 2.0;
        box.top += box.Width() / 2.0;
    }

    // In doubles: the differences of extreme int32 values overflow.
    const double rectWidth = static_cast<double>(rect.right) - rect.left;
    const double rectHeight = static_cast<double>(rect.bottom) - rect.top;
    CViewTransform fit;
    const double sx = rectWidth / (box.right - box.left);
    // Top minus bottom, as device y runs down; this makes the scale negative for an upright box.
    const double sy = (static_cast<double>(rect.top) - rect.bottom) / (box.top - box.bottom);
    fit.scaleX = sx;
    fit.scaleY = sy;
    if (keepAspect) {
        double m = 0.0;
        double o = 0.0;
        // The smaller scale serves both axes. A 10 by 10 box in a rectangle 200 wide and 100 high
        // has scales 20 and -10; x takes 10, m is (20 - 10) / 2 = 5, and the box covers pixels 50
        // to 150.
        if (std::fabs(sx) > std::fabs(sy)) {
            fit.scaleX = std::copysign(std::fabs(sy), sx);
            m = (std::fabs(rectWidth / fit.scaleX) - std::fabs(box.Width())) / 2.0;
            o = shift / sy;
        } else {
            fit.scaleY = std::copysign(std::fabs(sx), sy);
            o = (std::fabs(rectHeight / fit.scaleY) - std::fabs(box.Height())) / 2.0;
        }
        fit.offsetX = box.left - rect.left / fit.scaleX - m;
        fit.offsetY = box.bottom - rect.bottom / fit.scaleY - o;
    } else {
        // A rectangle with next to no width or height borrows the other axis's scale.
        if (std::fabs(sx) < kViewScaleTol)
            fit.scaleX = std::fabs(sy);
        if (std::fabs(sy) < kViewScaleTol)
            fit.scaleY = -std::fabs(fit.scaleX);
        fit.offsetX = box.left - rect.left / fit.scaleX;
        fit.offsetY = box.bottom - rect.bottom / fit.scaleY;
    }
    if (IsUsable(fit))
        *this = fit;
}

/*
 * Draws an airfoil as one continuous line, scaled from chord units to pixels.
 */
#include "airfoils/ui/AirfoilOutline.h"

#include "airfoils/Profilo.h"

#include "platform/gui/CDC.h"

namespace {

// Truncates after adding just under a half: 2.6 gives 3, but 2.5 gives 2.
int Pixels(double value) { return int(value + 0.499); }

}  // namespace

void DrawAirfoilOutline(CDC& dc, const CProfilo& airfoil, const CRect& frame, int inset)
{
    const int upper = airfoil.m_upper.GetSize();
    const int lower = airfoil.m_lower.GetSize();
    if (upper == 0 && lower == 0)
        return;
    // Pixels per unit of a chord of 100, used for x and y alike to keep the proportions: a width
    // of 220 with an inset of 10 gives 2, so x = 50 lies 110 pixels from the left.
    const double k = (frame.Width() - 2 * inset) * 0.01;
    const int x0 = frame.left + inset;
    const int ym = frame.top + frame.Height() / 2;
    const auto at = [&](const CPointArray& points, int i) {
        const CPoint2D& p = *points.GetAt(i);
        return CPoint{x0 + Pixels(k * p.x), ym - Pixels(k * p.y)};
    };
    const CPen old = dc.SelectObject(CPen(PS_SOLID, 1, RgbColor(0, 0, 0)));
    bool first = true;
    const auto through = [&](CPoint point) {
        if (first)
            dc.MoveTo(point);
        else
            dc.LineTo(point);
        first = false;
    };
    for (int i = 0; i < upper; ++i)
        through(at(airfoil.m_upper, i));
    for (int i = lower - 1; i >= 0; --i)
        through(at(airfoil.m_lower, i));
    dc.SelectObject(old);
}

/*
 * Draws arrowheads from a style number. DrawArrowhead checks its input, sets up an ArrowPainter
 * with the tip, the backward direction and the size, and picks a shape; the shape helpers describe
 * their corners as polar points about the tip. The painter turns these drawing coordinates into
 * device points through the context's view and sends them to its device context.
 */
#include "drawing/render/Arrowhead.h"

#include "drawing/render/DrawContext.h"

#include "core/BoundingBox.h"
#include "core/Point2D.h"
#include "core/ViewTransform.h"
#include "platform/gui/CDC.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The angles are in radians. Nine degrees to either side of the shaft make a closed head 18
// degrees wide at the tip; 40 and 50 degrees lie 5 degrees either side of the 45 degree slash.
constexpr double kAngle9 = 0.15707963267948966;
constexpr double kAngle15 = 0.2617993877991494;
constexpr double kAngle40 = kPi / 4 - 0.08726646259971647;
constexpr double kAngle45 = 0.7853981633974483;
constexpr double kAngle50 = 0.8726646259971648;
constexpr double kAngle90 = 1.570796326794897;

// An outlined circle leaves what lies beneath it visible, while a blank shape is painted over it
// in the background colour.
enum Fill { kOutline, kFilled, kBlank };

class ArrowPainter
{
public:
    ArrowPainter(CDrawContext& context, const CPoint2D& tip, double back, double size, COLORREF color)
        : m_context(context), m_tip(tip), m_back(back), m_size(size), m_color(color)
    {
    }

    // tip + factor x size x dir(back + angle)
    CPoint2D Along(double factor, double angle) const
    {
        // With direction 0 the back angle is pi, so for tip (10, 5) and size 2, Along(1, 0) is (8,
        // 5): positive factors lead from the tip towards the shaft.
        return CPoint2D(m_tip.x + factor * m_size * std::cos(m_back + angle),
                        m_tip.y + factor * m_size * std::sin(m_back + angle));
    }
    // The negative factor mirrors the point through the tip, which gives shapes centred on the tip
    // their far corners.
    CPoint2D Opposite(double factor, double angle) const { return Along(-factor, angle); }
    const CPoint2D& Tip() const { return m_tip; }

    void Polygon(const std::vector<CPoint2D>& points, Fill fill)
    {
        std::vector<CPoint> device;
        for (const CPoint2D& p : points)
            device.push_back(Device(p));
        WithBrush(fill, [&](CDC& dc) { dc.Polygon(device.data(), int(device.size())); });
    }
    void Polyline(const std::vector<CPoint2D>& points)
    {
        std::vector<CPoint> device;
        for (const CPoint2D& p : points)
            device.push_back(Device(p));
        m_context.Settings().dc->Polyline(device.data(), int(device.size()));
    }
    void Line(const CPoint2D& a, const CPoint2D& b) { Polyline({a, b}); }
    void Circle(const CPoint2D& centre, double radius, Fill fill)
    {
        const CDeviceRect r = Box(centre, radius);
        if (fill == kOutline) {
            // Start and end rays coincide at the middle of the right side, which makes the arc run
            // the full circle without touching the interior.
            m_context.Settings().dc->Arc(r.left, r.top, r.right, r.bottom, r.right, (r.top + r.bottom) / 2, r.right,
                                 (r.top + r.bottom) / 2);
            return;
        }
        WithBrush(fill, [&](CDC& dc) { dc.Ellipse(r.left, r.top, r.right, r.bottom); });
    }
    // The arc of the circle about centre from the ray towards toward to the
    // tip, in the device's arc direction.
    void ArcToTip(const CPoint2D& centre, double radius, const CPoint2D& toward)
    {
        const CDeviceRect r = Box(centre, radius);
        const CPoint from = Device(toward);
        const CPoint to = Device(m_tip);
        m_context.Settings().dc->Arc(r.left, r.top, r.right, r.bottom, from.x, from.y, to.x, to.y);
    }

private:
    CPoint Device(const CPoint2D& p) const
    {
        return CPoint{m_context.Settings().view->ToDeviceX(p.x), m_context.Settings().view->ToDeviceY(p.y)};
    }
    CDeviceRect Box(const CPoint2D& centre, double radius) const
    {
        CBoundingBox box;
        box.SetFromCorners(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
        return m_context.Settings().view->BoxToRect(box);
    }
    // Selects the brush for the fill, runs the shape and selects the previous brush again, so that
    // later drawing on the same device context is not filled by accident.
    template <typename Shape>
    void WithBrush(Fill fill, Shape shape)
    {
        CDC& dc = *m_context.Settings().dc;
        if (fill == kOutline) {
            const CBrush previous = dc.SelectObject(CBrush());
            shape(dc);
            dc.SelectObject(previous);
            return;
        }
        const COLORREF blank = m_context.IsPrinting() ? RgbColor(255, 255, 255) : m_context.Settings().backgroundColor;
        const CBrush previous = dc.SelectObject(CBrush(fill == kFilled ? m_color : blank));
        shape(dc);
        dc.SelectObject(previous);
    }

    CDrawContext& m_context;
    CPoint2D m_tip;
    double m_back;
    double m_size;
    COLORREF m_color;
};

void ClosedTriangle(ArrowPainter& a, Fill fill)
{
    // At size 10 the rear corners lie 10 from the tip, about 9.88 back along the shaft and 3.13
    // apart.
    a.Polygon({a.Tip(), a.Along(1, kAngle9), a.Along(1, -kAngle9), a.Tip()}, fill);
}

void OpenArrow(ArrowPainter& a, double angle)
{
    a.Polyline({a.Along(1, angle), a.Tip(), a.Along(1, -angle)});
}

void Box(ArrowPainter& a, Fill fill)
{
    // The corners lie 0.714 sizes from the tip, a little over half the square root of 2, so the
    // square is centred on the tip with sides of about 1.01 sizes. The order back + 45, - 45, +
    // 225 and + 135 degrees goes round the square; swapping two corners would cross its sides.
    a.Polygon({a.Along(0.714, kAngle45), a.Along(0.714, -kAngle45), a.Opposite(0.714, kAngle45),
               a.Opposite(0.714, -kAngle45), a.Along(0.714, kAngle45)},
              fill);
}

void Datum(ArrowPainter& a, Fill fill)
{
    // The base lies across the tip and the apex one size behind it. A half base of 0.577, the
    // tangent of 30 degrees, makes the triangle equilateral.
    a.Polygon({a.Along(1, 0), a.Along(0.577, -kAngle90), a.Along(0.577, kAngle90), a.Along(1, 0)}, fill);
}

void Integral(ArrowPainter& a, double size, double back)
{
    // Both circles have half the size as radius and pass through the tip, one centred ahead of it
    // and one behind. Seen from its centre, each arc starts nearly at a right angle to the tip;
    // the second is the first turned by a half turn about the tip, so together they form an S.
    const CPoint2D first(a.Tip().x - 0.5 * size * std::cos(back), a.Tip().y - 0.5 * size * std::sin(back));
    const CPoint2D second(a.Tip().x + 0.5 * size * std::cos(back), a.Tip().y + 0.5 * size * std::sin(back));
    a.ArcToTip(first, 0.5 * size, a.Opposite(0.714, kAngle45));
    a.ArcToTip(second, 0.5 * size, a.Along(0.714, kAngle45));
}

}  // namespace

void DrawArrowhead(CDrawContext& context, int style, double size, const CPoint2D& tip, double direction,
                   COLORREF color)
{
    // The painter uses the device context and the view without testing them, so both must be
    // present before it is made.
    if (style < 0 || style > 18 || !context.Settings().dc || !context.Settings().view)
        return;
    const double back = direction + kPi;
    ArrowPainter a(context, tip, back, size, color);
    switch (style) {
    case 0: ClosedTriangle(a, kFilled); break;
    case 1: ClosedTriangle(a, kBlank); break;
    case 2: a.Polyline({a.Tip(), a.Along(1, kAngle9), a.Along(1, -kAngle9), a.Tip()}); break;
    case 3: a.Circle(tip, 0.5 * size, kFilled); break;
    case 4:
        // Corners 10 degrees apart on either side of the tip form a thin slanted bar, about 1.4
        // sizes long and 0.12 wide.
        a.Polygon({a.Along(0.7, kAngle50), a.Along(0.7, kAngle40), a.Opposite(0.7, kAngle50),
                   a.Opposite(0.7, kAngle40), a.Along(0.7, kAngle50)},
                  kFilled);
        break;
    case 5: a.Line(a.Along(0.7, kAngle50), a.Opposite(0.7, kAngle50)); break;
    case 6: OpenArrow(a, kAngle9); break;
    case 7: a.Circle(tip, 0.5 * size, kOutline); break;
    case 8:
        a.Circle(tip, 0.25 * size, kOutline);
        a.Circle(tip, 0.5 * size, kOutline);
        break;
    case 9: break;  // "Right angle" shows nothing
    case 10: OpenArrow(a, kAngle15); break;
    case 11: a.Circle(tip, 0.1 * size, kFilled); break;
    case 12: a.Circle(tip, 0.5 * size, kBlank); break;
    case 13: a.Circle(tip, 0.1 * size, kBlank); break;
    case 14: Box(a, kBlank); break;
    case 15: Box(a, kFilled); break;
    case 16: Datum(a, kBlank); break;
    case 17: Datum(a, kFilled); break;
    case 18: Integral(a, size, back); break;
    default: break;
    }
}

/*
 * Draws one arrowhead into a DXF drawing by looking up a shape function by style index and running
 * it on an Arrow. The shapes place their points in polar form around the tip, as a multiple of the
 * size and an angle measured from the backward direction, so one formula serves any position,
 * scale and rotation. Each drawing helper adds to the count of entities that the drawing accepted,
 * and that count is the result.
 */
#include "drawing/formats/DxfArrowhead.h"

#include "drawing/formats/DxfDrawing.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kPi = std::numbers::pi;
// Half the opening of the closed and plain open arrows, whose sides thus stand 18 degrees apart.
constexpr double kDeg9 = 0.15707963267948966;
constexpr double kDeg15 = 0.2617993877991494;
// 45 degrees less 5; with kDeg50 it bounds a band 10 degrees wide around the diagonal.
constexpr double kDeg40 = kPi / 4 - 0.08726646259971647;
constexpr double kDeg45 = 0.7853981633974483;
constexpr double kDeg50 = 0.8726646259971648;
constexpr double kDeg90 = 1.570796326794897;
// A filled circle is a fan of this many SOLID triangles.
constexpr int kDotSectors = 16;

double Degrees(double radians)
{
    return radians * 180.0 / kPi;
}

// One arrowhead being written: its tip, size and the direction from the tip
// towards the tail (b).
struct Arrow {
    CDxfDrawing& dxf;
    CPoint2D tip;
    double size;
    double back;
    int written = 0;

    // For a tip at (0, 0), size 10 and an arrow pointing along +x, back is 180 degrees and At(1,
    // back) gives (-10, 0), the middle of the tail.
    CPoint2D At(double factor, double angle) const
    {
        return CPoint2D(tip.x + factor * size * std::cos(angle), tip.y + factor * size * std::sin(angle));
    }
    // A negative factor mirrors the point through the tip, the same as turning the angle by 180
    // degrees.
    CPoint2D Opposite(double factor, double angle) const { return At(-factor, angle); }

    // A filled triangle or quadrilateral given in outline order.
    void Fill(const CPoint2D& a, const CPoint2D& b, const CPoint2D& c, const CPoint2D& d)
    {
        // A SOLID takes its third and fourth corners crosswise, so c and d change places; in
        // outline order a quadrilateral would come out as a bow tie. For a triangle both are the
        // same point.
        written += dxf.AddSolid(a, b, d, c) ? 1 : 0;
    }
    void Fill(const CPoint2D& a, const CPoint2D& b, const CPoint2D& c) { Fill(a, b, c, c); }

    void Outline(std::initializer_list<CPoint2D> points, bool closed)
    {
        std::vector<DxfVertex> vertices;
        for (const CPoint2D& p : points)
            vertices.push_back({p.x, p.y, 0.0, 0.0});
        written += dxf.AddPolyline(vertices.data(), static_cast<uint32_t>(vertices.size()), closed ? 1 : 0, 0.0)
                       ? 1
                       : 0;
    }
    void Line(const CPoint2D& a, const CPoint2D& b) { written += dxf.AddLine(a.x, a.y, b.x, b.y) ? 1 : 0; }
    void Circle(double factor) { written += dxf.AddCircle(tip.x, tip.y, factor * size) ? 1 : 0; }
    void Dot(double factor)
    {
        const double radius = factor * size;
        for (int i = 0; i < kDotSectors; ++i) {
            // Each sector spans 22.5 degrees. The end angle of one is computed just as the start
            // of the next, so neighbours share exact corners and leave no gap.
            const double a0 = 2.0 * kPi * i / kDotSectors;
            const double a1 = 2.0 * kPi * (i + 1) / kDotSectors;
            Fill(tip, CPoint2D(tip.x + radius * std::cos(a0), tip.y + radius * std::sin(a0)),
                 CPoint2D(tip.x + radius * std::cos(a1), tip.y + radius * std::sin(a1)));
        }
    }
    // The arc about centre from the ray towards from, counter-clockwise, to the tip.
    void ArcToTip(const CPoint2D& centre, const CPoint2D& from)
    {
        // Only the direction of from counts, not its distance: the radius is fixed at half the
        // size, so centre must lie that far from the tip for the arc to reach it.
        const double start = std::atan2(from.y - centre.y, from.x - centre.x);
        const double end = std::atan2(tip.y - centre.y, tip.x - centre.x);
        written += dxf.AddArc(centre.x, centre.y, 0.5 * size, Degrees(start), Degrees(end)) ? 1 : 0;
    }
};

void ClosedFilled(Arrow& a) { a.Fill(a.tip, a.At(1, a.back + kDeg9), a.At(1, a.back - kDeg9)); }
void ClosedBlank(Arrow& a) { a.Outline({a.tip, a.At(1, a.back + kDeg9), a.At(1, a.back - kDeg9)}, true); }
// The same triangle as ClosedBlank, closed by repeating the tip instead of by the closed flag.
void Closed(Arrow& a) { a.Outline({a.tip, a.At(1, a.back + kDeg9), a.At(1, a.back - kDeg9), a.tip}, false); }
void DotFilled(Arrow& a) { a.Dot(0.5); }

void ArchitecturalTick(Arrow& a)
{
    // A thin bar centred on the tip: its corners lie 0.7 of the size away, making it about 1.4
    // sizes long and 0.12 wide.
    a.Fill(a.At(0.7, a.back + kDeg50), a.At(0.7, a.back + kDeg40), a.Opposite(0.7, a.back + kDeg50),
           a.Opposite(0.7, a.back + kDeg40));
}

void Oblique(Arrow& a) { a.Line(a.At(0.7, a.back + kDeg50), a.Opposite(0.7, a.back + kDeg50)); }

void OpenBy(Arrow& a, double half)
{
    // The tip is the middle point, so the two strokes meet there; half is the angle of each to the
    // axis, and 15 degrees opens the arrow by 30.
    a.Outline({a.At(1, a.back + half), a.tip, a.At(1, a.back - half)}, false);
}

void Open(Arrow& a) { OpenBy(a, kDeg9); }
void Origin(Arrow& a) { a.Circle(0.5); }
void Origin2(Arrow& a)
{
    a.Circle(0.25);
    a.Circle(0.5);
}
// The right angle the style is named after: an open arrow of 90 degrees.
void Open90(Arrow& a) { OpenBy(a, kDeg45); }
void Open30(Arrow& a) { OpenBy(a, kDeg15); }
void DotSmall(Arrow& a) { a.Dot(0.1); }
void DotBlank(Arrow& a) { a.Circle(0.5); }
void SmallBlank(Arrow& a) { a.Circle(0.1); }

void BoxBlank(Arrow& a)
{
    // A square centred on the tip. Its half diagonal of 0.714 gives a side of about 1.01 sizes.
    a.Outline({a.At(0.714, a.back + kDeg45), a.At(0.714, a.back - kDeg45), a.Opposite(0.714, a.back + kDeg45),
               a.Opposite(0.714, a.back - kDeg45)},
              true);
}

void BoxFilled(Arrow& a)
{
    a.Fill(a.At(0.714, a.back + kDeg45), a.At(0.714, a.back - kDeg45), a.Opposite(0.714, a.back + kDeg45),
           a.Opposite(0.714, a.back - kDeg45));
}

void DatumBlank(Arrow& a)
{
    // The base passes through the tip and the apex points back along the tail. Since 0.577 is
    // about 1 / sqrt(3), a height of 1 makes the triangle equilateral.
    a.Outline({a.At(1, a.back), a.At(0.577, a.back - kDeg90), a.At(0.577, a.back + kDeg90)}, true);
}

void DatumFilled(Arrow& a) { a.Fill(a.At(1, a.back), a.At(0.577, a.back - kDeg90), a.At(0.577, a.back + kDeg90)); }

void Integral(Arrow& a)
{
    // Two quarter circles on opposite sides of the tip join there into an S. Seen from its centre,
    // each from point lies at nearly a right angle to the axis.
    a.ArcToTip(a.Opposite(0.5, a.back), a.Opposite(0.714, a.back + kDeg45));
    a.ArcToTip(a.At(0.5, a.back), a.At(0.714, a.back + kDeg45));
}

using Shape = void (*)(Arrow&);

// By arrowhead index; "NONE" (19) has no shape.
const Shape kShapes[] = {ClosedFilled, ClosedBlank, Closed,    DotFilled, ArchitecturalTick, Oblique, Open,
                         Origin,       Origin2,     Open90,    Open30,    DotSmall,          DotBlank, SmallBlank,
                         BoxBlank,     BoxFilled,   DatumBlank, DatumFilled, Integral};

}  // namespace

int WriteArrowheadSolid(CDxfDrawing& dxf, int style, double size, const CPoint2D& tip, double direction)
{
    // The table holds 19 shapes, 0 to 18, so style 19 is turned away here too. A shape's place in
    // the table is its style number, so reordering the table changes what existing indices draw.
    if (style < 0 || style >= static_cast<int>(std::size(kShapes)))
        return 0;
    // The shapes measure from the tip towards the tail, hence the half turn.
    Arrow arrow{dxf, tip, size, direction + kPi};
    kShapes[style](arrow);
    return arrow.written;
}

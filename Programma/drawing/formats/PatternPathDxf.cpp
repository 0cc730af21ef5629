/*
 * Walks a pattern path segment by segment and adds the matching entities to a DXF drawing. The
 * writer object carries two things from one segment to the next: the colour in force and the point
 * where the last stroke ended. The segments must therefore be written in path order, since a
 * line-to segment or one without a colour depends on those before it.
 */
#include "drawing/formats/PatternPathDxf.h"

#include "drawing/formats/DxfDrawing.h"
#include "drawing/formats/DxfExport.h"

#include "drawing/entities/PatternPath.h"
#include "drawing/styles/TextStyle.h"

#include "platform/TextCodec.h"

#include <cmath>

namespace {

// A character's height from its style's, as the drawn glyphs have it.
constexpr double kCharacterHeightFactor = 0.6666666666666666;
constexpr int16_t kCentredJustification = 1;

class PatternWriter
{
public:
    PatternWriter(const CPatternPath& path, CDxfDrawing& dxf, int16_t defaultColor,
                  const CTextStyle* style)
        : m_path(path), m_dxf(dxf), m_default(defaultColor), m_inForce(defaultColor), m_style(style),
          m_lastX(path.GetOriginX()), m_lastY(path.GetOriginY())
    {
    }

    // The meaning of the values depends on the type: a line has its two ends in 0 to 3; an arc its
    // centre in 0 and 1, start angle in 2, sweep in 3 and radius in 4.
    void Write(const CPatternSegment& s)
    {
        const double x1 = m_path.GetOriginX() + s.m_values[0];
        const double y1 = m_path.GetOriginY() + s.m_values[1];
        const double x2 = m_path.GetOriginX() + s.m_values[2];
        const double y2 = m_path.GetOriginY() + s.m_values[3];
        switch (s.m_type) {
        case CPatternSegment::kLine:
        case CPatternSegment::kLineNoBorder:
            SelectColor(s);
            Line(x1, y1, x2, y2);
            break;
        case CPatternSegment::kLineTo:
            // No colour is selected here, so the line keeps the colour of the stroke it continues.
            Line(m_lastX, m_lastY, x2, y2);
            break;
        case CPatternSegment::kArc:
        case CPatternSegment::kArcNoBorder:
            SelectColor(s);
            Arc(x1, y1, s.m_values[4], s.m_values[2], s.m_values[3]);
            break;
        case CPatternSegment::kCircle:
            SelectColor(s);
            m_dxf.AddCircle(x1, y1, s.m_values[4]);
            // A circle counts as ending at angle zero, its rightmost point.
            m_lastX = x1 + s.m_values[4];
            m_lastY = y1;
            break;
        case CPatternSegment::kColorChange:
            ChangeColorAndWeight(s);
            break;
        case CPatternSegment::kFillSeed:
            break;
        default:
            Character(s, x1, y1);
            break;
        }
    }

private:
    // A negative colour means that the segment has none of its own.
    void SelectColor(const CPatternSegment& s) { m_dxf.SetCurrentColor(s.m_color < 0 ? m_inForce : s.m_color); }

    void Line(double ax, double ay, double bx, double by)
    {
        const double tolerance = m_path.GetTolerance();
        // A line shorter than the tolerance in both directions gives no entity, but the end point
        // still moves on for a following line-to.
        if (std::fabs(bx - ax) > tolerance || std::fabs(by - ay) > tolerance)
            m_dxf.AddLine(ax, ay, bx, by);
        m_lastX = bx;
        m_lastY = by;
    }

    void Arc(double cx, double cy, double radius, double start, double sweep)
    {
        // Angles are in radians. A clockwise sweep is written with its ends exchanged: start 90
        // and sweep -90 degrees give end 0, written as the arc from 0 to 90, while the last point
        // stays at angle 0.
        const double end = start + sweep;
        if (sweep < 0.0)
            m_dxf.AddArc(cx, cy, radius, DxfDegrees(end), DxfDegrees(start));
        else
            m_dxf.AddArc(cx, cy, radius, DxfDegrees(start), DxfDegrees(end));
        // A following line starts where the arc really ends.
        m_lastX = cx + radius * std::cos(end);
        m_lastY = cy + radius * std::sin(end);
    }

    void ChangeColorAndWeight(const CPatternSegment& s)
    {
        // A change to a negative colour returns to the default given at the start, not to the
        // colour before.
        m_inForce = s.m_color < 0 ? m_default : s.m_color;
        m_dxf.SetCurrentColor(m_inForce);
        const double weight = s.m_values[4];
        // A negative weight changes the colour alone.
        if (weight < 0.0)
            return;
        m_dxf.SetCurrentLineWeight(static_cast<int16_t>(weight));
        m_dxf.SetCurrentThickness(weight * kDxfMillimetresPerWeight);
    }

    void Character(const CPatternSegment& s, double x, double y)
    {
        if (!m_style || s.m_type < CPatternSegment::kFirstCharacter)
            return;
        SelectColor(s);
        // The segment type itself is the character's code in Windows-1252.
        const char code = static_cast<char>(s.m_type);
        const CString text = Cp1252ToUtf8(std::string_view(&code, 1));
        // Insertion and alignment point are the same. A style height of 3 gives a text height of
        // 2.
        m_dxf.AddText(text.c_str(), x, y, x, y, m_style->m_height * kCharacterHeightFactor,
                      kCentredJustification, DxfDegrees(s.m_values[4]), m_style->m_widthFactor);
    }

    const CPatternPath& m_path;
    CDxfDrawing& m_dxf;
    int16_t m_default;
    int16_t m_inForce;
    const CTextStyle* m_style;
    double m_lastX;
    double m_lastY;
};

}  // namespace

void WritePatternPathToDxf(const CPatternPath& path, CDxfDrawing& dxf, int16_t defaultColor,
                           const CTextStyle* style)
{
    PatternWriter writer(path, dxf, defaultColor, style);
    for (int i = 0; i < path.GetCount(); ++i)
        writer.Write(*path.GetAt(i));
}

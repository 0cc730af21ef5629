/*
 * Replays a pattern path on the context's device, one segment after another. Segments other than
 * line continuations and fill seeds first offer their colour to the pen; then the segment type
 * selects the drawing method. Order matters: a continuation starts where the previous drawing left
 * the current position, and a fill seed floods up to the colour of the line, arc or circle drawn
 * last. A segment that reports false suppresses the fill seeds after it, while the other segments
 * are still drawn.
 */
#include "drawing/render/PatternPathDrawing.h"

#include "drawing/render/DrawContext.h"

#include "drawing/styles/ColorPalette.h"
#include "drawing/entities/DrawingGlobals.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/styles/TextStyle.h"

#include "core/Tolerances.h"
#include "core/ViewTransform.h"
#include "platform/TextCodec.h"
#include "platform/gui/CDC.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

constexpr double kFullTurn = 6.283185307179586;
constexpr double kLargestStep = 0.785;   // radians
// The smallest step as a share of the whole sweep: a full turn advances at least 0.00628 radians a
// chord, which bounds the chord count at any zoom.
constexpr double kFewestChordsPerRadian = 0.001;

// A colour one step off its red, so that a fill bounded by the original
// colour runs through lines drawn in it.
COLORREF NudgeColourRed(COLORREF color)
{
    // Red 0 steps up, because stepping down would wrap to 255: (0, 10, 20) becomes (1, 10, 20),
    // while (255, 0, 0) becomes (254, 0, 0).
    const uint8_t red = GetRValue(color);
    return RgbColor(red == 0 ? 1 : uint8_t(red - 1), GetGValue(color), GetBValue(color));
}

// State carried from segment to segment. borderColor is the pen colour of the latest line, arc or
// circle, and penStyle is the style the pen had when the replay began.
struct Replay
{
    CDrawContext& context;
    const CPatternPath& path;
    const CTLXCurve* entity;
    CColorPalette& palette;
    COLORREF borderColor;
    int32_t penStyle;
    bool wroteCharacters = false;

    // Segment values are relative to the path's origin. The index is the slot in m_values, so a
    // line's start is X(s, 0), Y(s, 1) and its end X(s, 2), Y(s, 3).
    double X(const CPatternSegment& s, int i) const { return path.GetOriginX() + s.m_values[i]; }
    double Y(const CPatternSegment& s, int i) const { return path.GetOriginY() + s.m_values[i]; }

    // The pen colour of a segment, or false to keep the pen.
    bool SegmentColor(const CPatternSegment& s, COLORREF& color) const
    {
        // The order decides: a forced colour wins even over kKeepPen, and kKeepPen, itself
        // negative, must be tested before the general test for negative indices.
        if (context.Settings().forcedColor != kNoColor)
            color = context.Settings().forcedColor;
        else if (s.m_color == CPatternSegment::kKeepPen)
            return false;
        else if (s.m_color < 0)
            color = context.GetOverrideColor();
        else
            color = palette.GetColor(s.m_color);
        return true;
    }

    void SelectPen(const CPatternSegment& s)
    {
        COLORREF color;
        if (!SegmentColor(s, color))
            return;
        // Starting from the style at entry, not from the current pen, stops the solid style of a
        // borderless segment from passing to the next coloured one. The width does come from the
        // current pen, so a width set by a colour change stays in force.
        int32_t style = penStyle;
        if (s.m_type == CPatternSegment::kLineNoBorder || s.m_type == CPatternSegment::kArcNoBorder) {
            color = NudgeColourRed(color);
            if (style != PS_SOLID)
                style = PS_SOLID;
        }
        context.SetPen(style, context.GetPenWidth(), color);
    }

    bool Line(const CPatternSegment& s)
    {
        CDC& dc = *context.Settings().dc;
        const CViewTransform& view = *context.Settings().view;
        borderColor = context.GetPenColor();
        const int x1 = view.ToDeviceX(X(s, 0));
        const int y1 = view.ToDeviceY(Y(s, 1));
        // The sum of both extents is never less than the true length: extents 3 and 4 count as 7,
        // not 5. It is cheap and errs towards drawing the line.
        const double length = std::fabs(s.m_values[2] - s.m_values[0]) + std::fabs(s.m_values[3] - s.m_values[1]);
        if (context.GetPenWidth() < 2 && view.ToDeviceLengthX(length) < 2) {
            dc.SetPixel(x1, y1, context.GetPenColor());
            // SetPixel does not move the current position, which a following kLineTo starts from.
            dc.MoveTo(x1, y1);
            return s.m_type == CPatternSegment::kLine;
        }
        dc.MoveTo(x1, y1);
        dc.LineTo(view.ToDeviceX(X(s, 2)), view.ToDeviceY(Y(s, 3)));
        return true;
    }

    bool Fill(const CPatternSegment& s)
    {
        CDC& dc = *context.Settings().dc;
        const CViewTransform& view = *context.Settings().view;
        // The flood stops at pixels of exactly borderColor, and only a plain copy mode leaves the
        // pen's own colour on the surface. The early returns here give true, so a skipped fill
        // does not suppress later ones.
        if (!context.Settings().floodFill || dc.GetROP2() != R2_COPYPEN)
            return true;
        if (view.ToDeviceLengthX(s.m_values[2]) <= 3 || view.ToDeviceLengthX(s.m_values[3]) <= 3)
            return true;
        const int x = view.ToDeviceX(X(s, 0));
        const int y = view.ToDeviceY(Y(s, 1));
        // A seed that lands on the border has no interior to flood from.
        if (dc.GetPixel(x, y) == borderColor)
            return true;
        const COLORREF fill = s.m_color < 0 ? borderColor : palette.GetColor(s.m_color);
        const CBrush previous = dc.SelectObject(CBrush(fill));
        dc.FloodFill(x, y, borderColor);
        dc.SelectObject(previous);
        return true;
    }

    bool ColorChange(const CPatternSegment& s)
    {
        const COLORREF color = s.m_color < 0 ? context.GetOverrideColor() : palette.GetColor(s.m_color);
        const double weight = s.m_values[4];
        // Weights are hundredths of a drawing unit: 25 becomes the device length of 0.25. A
        // negative weight takes the entity's own width when there is an entity; the clamp below
        // keeps the pen width from going negative.
        const int width = weight < 0 && entity ? context.GetEntityLineWidth(*entity)
                                               : context.Settings().view->ToDeviceLengthX(weight * 0.01);
        context.SetPen(context.GetPenStyle(), std::max(0, width), color);
        return true;
    }

    bool Character(const CPatternSegment& s)
    {
        CDC& dc = *context.Settings().dc;
        // Characters are kept by their Windows-1252 code.
        const char code = char(s.m_type);
        const CString text = Cp1252ToUtf8(std::string_view(&code, 1));
        // The transform carries the position, so the text itself is written at (0, 0). It stays in
        // force until DrawPatternPath puts the view's transform back.
        context.SetTextStyleTransform(X(s, 0), Y(s, 1), s.m_values[4]);
        wroteCharacters = true;
        const int engraving = context.GetTextStyle() ? context.GetTextStyle()->IsEngraving() : 0;
        if (engraving == 0) {
            dc.TextOut(0, 0, text);
            return true;
        }
        // Engraved text is recorded as a path of glyph outlines: value 2 fills them, any other
        // nonzero value strokes them. For a selected entity WidenPath first replaces the outlines
        // by the contours of their strokes.
        const int saved = dc.SaveDC();
        dc.BeginPath();
        dc.TextOut(0, 0, text);
        dc.EndPath();
        if (engraving == 2) {
            dc.FillPath();
        } else {
            if (entity && entity->IsSelected())
                dc.WidenPath();
            dc.StrokePath();
        }
        dc.RestoreDC(saved);
        return true;
    }

    bool Segment(const CPatternSegment& s)
    {
        switch (s.m_type) {
        case CPatternSegment::kLine:
        case CPatternSegment::kLineNoBorder: return Line(s);
        case CPatternSegment::kLineTo:
            context.Settings().dc->LineTo(context.Settings().view->ToDeviceX(X(s, 2)),
                                  context.Settings().view->ToDeviceY(Y(s, 3)));
            return true;
        // Arcs and circles bound fills as lines do.
        case CPatternSegment::kArcNoBorder:
        case CPatternSegment::kArc:
            borderColor = context.GetPenColor();
            return DrawPatternArc(context, X(s, 0), Y(s, 1), s.m_values[4], s.m_values[2], s.m_values[3]);
        case CPatternSegment::kCircle:
            borderColor = context.GetPenColor();
            return DrawPatternArc(context, X(s, 0), Y(s, 1), s.m_values[4], 0.0, kFullTurn);
        case CPatternSegment::kFillSeed: return Fill(s);
        case CPatternSegment::kColorChange: return ColorChange(s);
        // Any type not named above is taken as a character code, so a new segment type needs its
        // own case here.
        default: return Character(s);
        }
    }
};

}  // namespace

bool DrawPatternArc(CDrawContext& context, double cx, double cy, double radius, double startAngle,
                    double sweep)
{
    CDC& dc = *context.Settings().dc;
    const CViewTransform& view = *context.Settings().view;
    const int deviceRadius = view.ToDeviceLengthX(radius);
    const double endAngle = startAngle + sweep;
    auto deviceX = [&](double angle) { return view.ToDeviceX(cx + radius * std::cos(angle)); };
    auto deviceY = [&](double angle) { return view.ToDeviceY(cy + radius * std::sin(angle)); };
    // Too small means a radius under 2 pixels, or a negligible sweep with a thin pen. Past this
    // test the acos argument below is at least 1 - 0.5 / 2 = 0.75.
    if (!((context.GetPenWidth() >= 2 || std::fabs(sweep) >= kAngleTolRad) && deviceRadius >= 2)) {
        dc.SetPixel(deviceX(startAngle), deviceY(startAngle), context.GetPenColor());
        dc.MoveTo(deviceX(startAngle), deviceY(startAngle));
        return false;
    }
    // A chord over angle a strays from its arc by r * (1 - cos(a / 2)); setting that to half a
    // pixel gives this step. Radius 100 gives about 0.2 radians, 32 chords for a circle; radius 2
    // would give 1.45 and is cut to 0.785.
    double step = std::min(2.0 * std::acos(1.0 - 0.5 / deviceRadius), kLargestStep);
    // For a full circle this lower limit takes over at a radius of roughly 100000 pixels.
    if (std::fabs(sweep) * kFewestChordsPerRadian >= step)
        step = std::fabs(sweep) * kFewestChordsPerRadian;
    step = std::copysign(step, sweep);
    dc.MoveTo(deviceX(startAngle), deviceY(startAngle));
    for (double angle = startAngle + step; sweep > 0 ? angle < endAngle : angle > endAngle; angle += step)
        dc.LineTo(deviceX(angle), deviceY(angle));
    // The last chord goes to the exact end angle, whatever remainder or rounding the steps left.
    dc.LineTo(deviceX(endAngle), deviceY(endAngle));
    return true;
}

void DrawPatternPath(CDrawContext& context, const CPatternPath& path, const CTLXCurve* entity)
{
    if (!context.Settings().dc || !context.Settings().view)
        return;
    CColorPalette& palette = context.Resources().palette ? *context.Resources().palette : g_ColorTable;
    Replay replay{context, path, entity, palette, context.GetPenColor(), context.GetPenStyle()};
    bool drawn = true;
    for (int i = 0; i < path.GetCount(); ++i) {
        const CPatternSegment& s = *path.GetAt(i);
        if (s.m_type != CPatternSegment::kLineTo && s.m_type != CPatternSegment::kFillSeed)
            replay.SelectPen(s);
        // An outline that was not fully drawn may not hold the flood in, so the seed is passed
        // over.
        if (s.m_type == CPatternSegment::kFillSeed && !drawn)
            continue;
        // Segment must stand first: with the operands swapped, && would stop drawing everything
        // after the first false.
        drawn = replay.Segment(s) && drawn;
    }
    if (replay.wroteCharacters)
        context.ApplyWorldTransform();
}

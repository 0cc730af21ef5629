/*
 * Records drawing primitives relative to an origin and cuts lines and arcs into the dashes of a
 * line type. A dashed run needs BuildDashes first, then StartRun, then LineTo or ArcTo for each
 * stretch; the AddStyled functions do this for one entity. WalkDashes divides a stretch into
 * pieces and hands them to a callback that adds segments, while m_dashIndex and m_consumed carry
 * the phase to the next stretch. Spend limits the repetitions, and AppendAsEntities turns the
 * stored segments into curves.
 */
#include "drawing/entities/PatternPath.h"

#include "drawing/entities/LineType.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Point2D.h"
#include "core/Tolerances.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kFullTurn = 6.283185307179586;

}  // namespace

// --- Storage ---------------------------------------------------------------

int CPatternPath::AddSegment(const CPatternSegment& segment)
{
    return m_segments.Add(std::make_unique<CPatternSegment>(segment));
}

// The origin is kept, so segments added afterwards are still relative to the old one.
void CPatternPath::RemoveAll()
{
    m_segments.RemoveAll();
    m_repetitionsLeft = kRepetitionBudget;
    m_overflowed = false;
}

// The self check matters because RemoveAll would empty the source before it is read. The dash
// table, the tolerance and the state of a run are not taken over.
void CPatternPath::CopyFrom(const CPatternPath& other)
{
    if (&other == this)
        return;
    RemoveAll();
    for (int i = 0; i < other.GetCount(); ++i)
        AddSegment(*other.GetAt(i));
    m_originX = other.m_originX;
    m_originY = other.m_originY;
    m_originSet = other.m_originSet;
    m_drawable = other.m_drawable;
}

// Later calls change nothing: moving the origin would shift the segments already stored relative
// to it.
void CPatternPath::SetOriginOnce(double x, double y)
{
    if (m_originSet)
        return;
    m_originX = x;
    m_originY = y;
    m_originSet = true;
}

void CPatternPath::Add(uint8_t type, int16_t color, double v1, double v2, double v3, double v4,
                       double v5)
{
    CPatternSegment segment;
    segment.m_type = type;
    segment.m_color = color;
    const double values[5] = {v1, v2, v3, v4, v5};
    // Narrowing to float is the reason for the relative coordinates. Near 500000 neighbouring
    // floats lie 0.03125 apart, whereas small offsets from the origin keep fine detail.
    for (int i = 0; i < 5; ++i)
        segment.m_values[i] = float(values[i]);
    AddSegment(segment);
}

void CPatternPath::AddLine(double x1, double y1, double x2, double y2, int16_t color, bool noBorder)
{
    SetOriginOnce(x1, y1);
    Add(noBorder ? CPatternSegment::kLineNoBorder : CPatternSegment::kLine, color, x1 - m_originX,
        y1 - m_originY, x2 - m_originX, y2 - m_originY, 0.0);
}

// Stores only the end point, in values 3 and 4; the start is wherever the preceding segment ended,
// so the order of segments matters.
void CPatternPath::AddLineTo(double x, double y)
{
    SetOriginOnce(x, y);
    Add(CPatternSegment::kLineTo, 0, 0.0, 0.0, x - m_originX, y - m_originY, 0.0);
}

void CPatternPath::AddLineToIfStarted(double x, double y)
{
    if (GetCount() > 0)
        AddLineTo(x, y);
}

void CPatternPath::AddArc(double cx, double cy, double radius, double startAngle, double sweep,
                          int16_t color, bool noBorder)
{
    SetOriginOnce(cx, cy);
    Add(noBorder ? CPatternSegment::kArcNoBorder : CPatternSegment::kArc, color, cx - m_originX,
        cy - m_originY, startAngle, sweep, radius);
}

void CPatternPath::AddCircle(double cx, double cy, double radius, int16_t color)
{
    SetOriginOnce(cx, cy);
    Add(CPatternSegment::kCircle, color, cx - m_originX, cy - m_originY, 0.0, 0.0, radius);
}

void CPatternPath::AddFillPoint(double x, double y, int16_t color, double width, double height)
{
    SetOriginOnce(x, y);
    Add(CPatternSegment::kFillSeed, color, x - m_originX, y - m_originY, width, height, 0.0);
}

// Carries no coordinates and so leaves the origin unset.
void CPatternPath::AddColorChange(int16_t color, double weight)
{
    Add(CPatternSegment::kColorChange, color, 0.0, 0.0, 0.0, 0.0, weight);
}

// Codes below kFirstCharacter are segment types, and storing one here would make the segment read
// as a line or an arc.
void CPatternPath::AddTypedPoint(uint8_t code, double x, double y, double rotation)
{
    if (code < CPatternSegment::kFirstCharacter)
        return;
    SetOriginOnce(x, y);
    Add(code, CPatternSegment::kKeepPen, x - m_originX, y - m_originY, 0.0, 0.0, rotation);
}

// --- Dash table and runs -------------------------------------------------------

void CPatternPath::BuildDashes(const CLineType& lineType, double fittedLength, double scale)
{
    const double pattern = lineType.m_patternLength;
    const double scaled = scale * lineType.m_scale;
    double factor = scaled;
    m_unitLength = scaled * pattern;
    if (lineType.m_adjustPatternLength && fittedLength > kLengthTolMm && m_unitLength > kLengthTolMm) {
        // At least one repetition is kept, so a length shorter than half the pattern squeezes the
        // whole pattern into it.
        const double repeats = std::max(1.0, std::round(fittedLength / m_unitLength));
        if (std::isfinite(repeats)) {
            m_unitLength = fittedLength / repeats;
            factor = m_unitLength / pattern;
        }
    }
    m_dashes.clear();
    const CPointArray& points = lineType.m_dashPoints;
    for (int i = 0; i < points.GetSize(); ++i) {
        const CPoint2D& p = *points.GetAt(i);
        m_dashes.push_back(Dash{p.x * factor, p.y * factor, p.kind != 0});
    }
}

// Judges the table built last together with the line type given, so BuildDashes must have run for
// the same type. At the default tolerance of 0.02 a unit shorter than 0.2 counts as not dashed.
bool CPatternPath::IsDashed(const CLineType* lineType) const
{
    return lineType && !lineType->m_solid && lineType->m_patternLength > kLengthTolMm &&
           m_dashes.size() >= 2 && m_unitLength >= 10.0 * m_tolerance && std::isfinite(m_unitLength);
}

void CPatternPath::StartRun(double x, double y, int16_t color)
{
    m_currentX = m_dashStartX = x;
    m_currentY = m_dashStartY = y;
    m_consumed = 0.0;
    // Index -1 makes NextDash return element 0, so the run begins with the start of the pattern.
    m_dashIndex = -1;
    m_runColor = color;
    m_firstPiece = true;
    m_previousPenDown = false;
    m_dashOpen = false;
}

const CPatternPath::Dash& CPatternPath::NextDash() const
{
    return m_dashes[size_t(m_dashIndex + 1) % m_dashes.size()];
}

void CPatternPath::AdvanceDash()
{
    m_dashIndex = int((size_t(m_dashIndex + 1)) % m_dashes.size());
}

// Charges the stretch before any piece is made, fractions included. With a unit of 0.5 the budget
// of 200000 covers a total length of 100000. A refused stretch adds no segments and marks the path
// as overflowed.
bool CPatternPath::Spend(double length)
{
    const double repetitions = length / m_unitLength;
    // Written as a negation so that a NaN quotient is refused too.
    if (!(repetitions <= m_repetitionsLeft)) {
        m_overflowed = true;
        return false;
    }
    m_repetitionsLeft -= repetitions;
    return true;
}

template <typename Piece>
void CPatternPath::WalkDashes(double length, Piece piece)
{
    double walked = 0.0;
    // First finishes the element left open by the previous stretch. A remainder within the
    // tolerance counts as nothing used, and the element then starts afresh.
    if (m_consumed > kLengthTolMm) {
        const Dash& dash = NextDash();
        const double rest = dash.length - m_consumed;
        // The stretch ends inside the open element: only m_consumed grows and the element stays
        // the next one.
        if (length < rest) {
            piece(dash, 0.0, length, true, false);
            m_consumed += length;
            return;
        }
        piece(dash, 0.0, rest, true, true);
        walked = rest;
        m_consumed = 0.0;
        AdvanceDash();
    }
    // The strict comparison leaves an element that ends exactly at the stretch's end to the call
    // below. With elements 6 and 4 and a length of 20, the pieces are 6, 4, 6 and a last 4
    // reported as incomplete with m_consumed = 4. The next stretch then completes it with a piece
    // of size 0.
    while (NextDash().length < length - walked) {
        const Dash& dash = NextDash();
        piece(dash, walked, dash.length, false, true);
        walked += dash.length;
        AdvanceDash();
    }
    piece(NextDash(), walked, length - walked, false, false);
    m_consumed = length - walked;
}

// Joins the end points of successive offset elements. Consecutive pen-down pieces are chained with
// AddLineTo; after a pen-up piece, or at the start of the run, a new line begins at the previous
// point. That point is also moved on pen-up, so the next line starts after the gap.
void CPatternPath::OffsetPiece(double x, double y, bool penDown)
{
    if (penDown) {
        if (m_firstPiece || !m_previousPenDown)
            AddLine(m_dashStartX, m_dashStartY, x, y, m_runColor);
        else
            AddLineTo(x, y);
        m_firstPiece = false;
    }
    m_previousPenDown = penDown;
    m_dashStartX = x;
    m_dashStartY = y;
    m_dashOpen = true;
}

// The offset callbacks act only on completed elements, so the rest of a run would stay undrawn
// without this step. It goes straight to the end point, without an offset, and needs at least one
// piece placed before.
void CPatternPath::FinishOffsets(double x, double y, bool finish)
{
    if (finish && NextDash().penDown && m_dashOpen)
        OffsetPiece(x, y, true);
}

void CPatternPath::LineTo(double x, double y, bool hasOffsets, bool finish)
{
    if (m_dashes.empty() || std::fabs(x - m_currentX) + std::fabs(y - m_currentY) < kLengthTolMm)
        return;
    const double fromX = m_currentX;
    const double fromY = m_currentY;
    const double length = std::hypot(x - fromX, y - fromY);
    // The current point moves even when the budget refuses the stretch, so a following call still
    // starts from the right place.
    m_currentX = x;
    m_currentY = y;
    if (!Spend(length))
        return;
    const double ux = (x - fromX) / length;
    const double uy = (y - fromY) / length;
    if (hasOffsets) {
        // Offsets lie to the left of the direction of travel.
        WalkDashes(length, [&](const Dash& dash, double from, double size, bool, bool complete) {
            if (complete)
                OffsetPiece(fromX + ux * (from + size) - uy * dash.offset,
                            fromY + uy * (from + size) + ux * dash.offset, dash.penDown);
        });
        // Must follow WalkDashes, because NextDash then names the element left unfinished at the
        // end point.
        FinishOffsets(x, y, finish);
        return;
    }
    WalkDashes(length, [&](const Dash& dash, double from, double size, bool continuing, bool) {
        if (!dash.penDown)
            return;
        const double endX = fromX + ux * (from + size);
        const double endY = fromY + uy * (from + size);
        // The first part of this dash was the last segment added, so it is extended rather than
        // started anew. This keeps a dash whole around a polyline corner.
        if (continuing) {
            AddLineTo(endX, endY);
            return;
        }
        AddLine(fromX + ux * from, fromY + uy * from, endX, endY, m_runColor);
        m_firstPiece = false;
    });
}

// The caller supplies the end point, which must match the centre, radius and angles: the next
// LineTo starts from it. It is stored before the early returns, so a skipped arc still moves the
// current point.
void CPatternPath::ArcTo(double cx, double cy, double radius, double startAngle, double sweep,
                         double endX, double endY, bool hasOffsets, bool finish)
{
    const double length = std::fabs(sweep) * radius;
    m_currentX = endX;
    m_currentY = endY;
    if (m_dashes.empty() || length < kLengthTolMm || !Spend(length))
        return;
    // Dividing the signed sweep by the positive length keeps the direction, so lengths along the
    // arc turn into angles for both senses. A sweep of -2 at radius 5 has length 10 and gives -0.2
    // per unit.
    const double perLength = sweep / length;  // radians per unit length, signed
    if (hasOffsets) {
        // Left of the direction of travel: inwards on a counter-clockwise arc.
        const double side = sweep > 0.0 ? -1.0 : 1.0;
        WalkDashes(length, [&](const Dash& dash, double from, double size, bool, bool complete) {
            if (!complete)
                return;
            const double angle = startAngle + perLength * (from + size);
            const double r = radius + side * dash.offset;
            OffsetPiece(cx + r * std::cos(angle), cy + r * std::sin(angle), dash.penDown);
        });
        FinishOffsets(endX, endY, finish);
        return;
    }
    // Pen-down pieces stay true arcs. A continued dash is a separate arc here, since each arc
    // stores its own centre and angles.
    WalkDashes(length, [&](const Dash& dash, double from, double size, bool continuing, bool) {
        if (!dash.penDown || size <= 0.0)
            return;
        AddArc(cx, cy, radius, startAngle + perLength * from, perLength * size, m_runColor);
        if (!continuing)
            m_firstPiece = false;
    });
}

// Continues a run with the dash table already built; a plain type just extends the previous
// segment.
void CPatternPath::LineToStyled(double x, double y, const CLineType* lineType)
{
    if (IsDashed(lineType))
        LineTo(x, y, lineType->m_hasOffsets != 0, true);
    else
        AddLineTo(x, y);
}

// --- Styled entities -----------------------------------------------------

void CPatternPath::AddStyledLine(double x1, double y1, double x2, double y2,
                                 const CLineType* lineType, double scale, int16_t color)
{
    if (lineType && lineType->m_patternLength > kLengthTolMm)
        BuildDashes(*lineType, lineType->m_adjustPatternLength ? std::hypot(x2 - x1, y2 - y1) : -1.0,
                    scale);
    // A type that is not solid but has fewer than two elements adds nothing at all.
    if (lineType && !lineType->m_solid && lineType->m_dashPoints.GetSize() < 2)
        return;
    if (IsDashed(lineType)) {
        StartRun(x1, y1, color);
        LineTo(x2, y2, lineType->m_hasOffsets != 0, true);
    } else {
        AddLine(x1, y1, x2, y2, color);
    }
}

// The phase is the distance from the start point to the next start of the pattern. It is reduced
// to one unit first, so negative phases and phases of many units are accepted.
void CPatternPath::AddStyledLinePhased(double x1, double y1, double x2, double y2,
                                       const CLineType* lineType, double scale, int16_t color,
                                       double phase)
{
    const double length = std::hypot(x2 - x1, y2 - y1);
    if (lineType && lineType->m_patternLength > kLengthTolMm)
        BuildDashes(*lineType, lineType->m_adjustPatternLength ? length : -1.0, scale);
    if (!IsDashed(lineType) || length < kLengthTolMm || !std::isfinite(phase)) {
        AddLine(x1, y1, x2, y2, color);
        return;
    }
    const bool hasOffsets = lineType->m_hasOffsets != 0;
    // Offset patterns are drawn one whole unit beyond both ends. A shift by exactly one unit
    // leaves the phase as it was.
    if (hasOffsets) {
        const double ux = (x2 - x1) / length * m_unitLength;
        const double uy = (y2 - y1) / length * m_unitLength;
        x1 -= ux;
        y1 -= uy;
        x2 += ux;
        y2 += uy;
    }
    double reduced = phase - m_unitLength * std::trunc(phase / m_unitLength);
    if (reduced < 0.0)
        reduced += m_unitLength;
    // How far into the pattern the line starts. With elements 6 and 4 (unit 10) and phase 3 this
    // is 7: the loop below stops at the second element with m_dashIndex = 0 and m_consumed = 1, so
    // 3 units of it remain before the pattern begins again. Phase 0 gives the full unit, and the
    // pattern starts at its beginning.
    const double into = m_unitLength - std::fabs(reduced);
    StartRun(x1, y1, color);
    double cumulated = 0.0;
    for (size_t i = 0; i < m_dashes.size(); ++i) {
        if (cumulated + m_dashes[i].length > into) {
            m_dashIndex = int(i) - 1;
            m_consumed = into - cumulated;
            break;
        }
        cumulated += m_dashes[i].length;
    }
    // If the line starts inside a dash, the first piece is added with AddLineTo; this zero-length
    // line gives it the start point to continue from.
    AddLine(x1, y1, x1, y1, color);
    LineTo(x2, y2, hasOffsets, true);
}

void CPatternPath::AddStyledCircle(double cx, double cy, double radius, const CLineType* lineType,
                                   double scale, int16_t color)
{
    // Fits the pattern to the circumference so that types allowing adjustment close without a
    // broken dash. AddStyledArc below builds the same table again from the full sweep.
    if (lineType && lineType->m_patternLength > kLengthTolMm)
        BuildDashes(*lineType, kFullTurn * radius, scale);
    if (lineType && !lineType->m_solid && lineType->m_dashPoints.GetSize() < 2)
        return;
    if (IsDashed(lineType))
        AddStyledArc(cx, cy, radius, 0.0, kFullTurn, lineType, scale, color);
    else
        AddCircle(cx, cy, radius, color);
}

void CPatternPath::AddStyledArc(double cx, double cy, double radius, double startAngle,
                                double sweep, const CLineType* lineType, double scale,
                                int16_t color)
{
    if (lineType && lineType->m_patternLength > kLengthTolMm)
        BuildDashes(*lineType, std::fabs(sweep) * radius, scale);
    if (lineType && !lineType->m_solid && lineType->m_dashPoints.GetSize() < 2)
        return;
    if (!IsDashed(lineType)) {
        AddArc(cx, cy, radius, startAngle, sweep, color);
        return;
    }
    const double endAngle = startAngle + sweep;
    // The run starts on the arc itself and not at its centre, as the first offset piece is drawn
    // from this point.
    StartRun(cx + radius * std::cos(startAngle), cy + radius * std::sin(startAngle), color);
    ArcTo(cx, cy, radius, startAngle, sweep, cx + radius * std::cos(endAngle),
          cy + radius * std::sin(endAngle), lineType->m_hasOffsets != 0, true);
}

// --- Conversion ------------------------------------------------------------

void CPatternPath::AppendSegment(CTLXCurves& target, const CPatternSegment& s, int16_t color,
                                 int16_t layer, int16_t weight, double& lastX, double& lastY) const
{
    const double x1 = m_originX + s.m_values[0];
    const double y1 = m_originY + s.m_values[1];
    const double x2 = m_originX + s.m_values[2];
    const double y2 = m_originY + s.m_values[3];
    auto added = [&]() {
        CTLXCurve* entity = target.AddNew();
        entity->SetColor(color);
        entity->SetLayer(layer);
        entity->SetLineWeight(weight);
        return entity;
    };
    // Drops lines that stay within the tolerance on both axes, among them zero-length start lines
    // and dots. The caller still moves the last point, so a following line-to keeps its start.
    auto line = [&](double ax, double ay, double bx, double by) {
        if (std::fabs(bx - ax) <= m_tolerance && std::fabs(by - ay) <= m_tolerance)
            return;
        CTLXCurve* entity = added();
        entity->SetLine(CPoint2D(ax, ay), CPoint2D(bx, by), CTLXCurve::kLine);
    };
    switch (s.m_type) {
    case CPatternSegment::kLine:
    case CPatternSegment::kLineNoBorder:
        line(x1, y1, x2, y2);
        lastX = x2;
        lastY = y2;
        break;
    case CPatternSegment::kLineTo:
        line(lastX, lastY, x2, y2);
        lastX = x2;
        lastY = y2;
        break;
    case CPatternSegment::kArc:
    case CPatternSegment::kArcNoBorder: {
        const double radius = s.m_values[4];
        const double sweep = s.m_values[3];
        // The sign of the sweep is also passed as the direction, -1 for a negative sweep and 1
        // otherwise.
        added()->SetArc(CPoint2D(x1, y1), radius, s.m_values[2], sweep, sweep < 0.0 ? -1 : 1);
        // A following line starts where the arc really ends.
        lastX = x1 + radius * std::cos(s.m_values[2] + sweep);
        lastY = y1 + radius * std::sin(s.m_values[2] + sweep);
        break;
    }
    case CPatternSegment::kCircle:
        added()->SetCircle(x1, y1, s.m_values[4]);
        // A line-to after a circle starts at angle 0 on its rim.
        lastX = x1 + s.m_values[4];
        lastY = y1;
        break;
    // Fill seeds and characters have no curve to become and leave the last point unchanged.
    default: break;
    }
}

// Colour and weight come from the arguments until a colour change replaces them; the colours
// stored in the line, arc and circle segments are not used. The last point starts at the origin,
// which is where a leading line-to begins.
void CPatternPath::AppendAsEntities(CTLXCurves& target, int16_t color, int16_t layer,
                                    int16_t weight) const
{
    int16_t colorInForce = color;
    int16_t weightInForce = weight;
    double lastX = m_originX;
    double lastY = m_originY;
    for (int i = 0; i < GetCount(); ++i) {
        const CPatternSegment& s = *GetAt(i);
        if (s.m_type == CPatternSegment::kColorChange) {
            // Negative values return to the caller's colour or weight, not to those in force
            // before the change.
            colorInForce = s.m_color < 0 ? color : s.m_color;
            weightInForce = s.m_values[4] < 0 ? weight : int16_t(s.m_values[4]);
            continue;
        }
        AppendSegment(target, s, colorInForce, layer, weightInForce, lastX, lastY);
    }
}

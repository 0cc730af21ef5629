/*
 * Draws an entity in its line type by building a path of dashes and symbols, which the entity
 * keeps for later draws at the same scale. BuildPattern lays the dashes first and then asks the
 * path for its unit length, from which the size and spacing of the symbols follow. Circles take a
 * route of their own; other outlines are broken into straight and arc spans that dashes and
 * symbols both walk. Any failure while building leaves the path empty and undrawable, and a false
 * result tells the caller to draw the entity plainly.
 */
#include "drawing/render/LinePatternDrawing.h"

#include "drawing/render/CollectionDrawing.h"
#include "drawing/render/DrawContext.h"
#include "drawing/render/PatternPathDrawing.h"

#include "drawing/entities/LineType.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include "core/Tolerances.h"
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
constexpr double kFullTurn = 6.283185307179586;
constexpr int kSymbolBudget = 10000;  // symbols one entity may place
constexpr int16_t kPatternColor = -1;

// One span of a polyline record.
struct Span
{
    GK_POINT start;
    GK_POINT end;
    // Centre, radius, start angle and sweep are used only when this is set; start and end hold for
    // both forms.
    bool arc = false;
    GK_POINT centre{0.0, 0.0};
    double radius = 0.0;
    double startAngle = 0.0;
    double sweep = 0.0;  // signed

    double Length() const
    {
        return arc ? std::fabs(sweep) * radius : std::hypot(end.x - start.x, end.y - start.y);
    }
    // The point and direction at a distance from the start.
    void At(double distance, double& x, double& y, double& direction) const
    {
        if (arc) {
            const double turn = sweep < 0 ? -1.0 : 1.0;
            // Distance over radius is the angle travelled, on the side given by the sweep's sign.
            // With centre (0, 0), radius 10, start angle 0 and a negative sweep, a distance of
            // 15.708 leads to (0, -10), with the direction half a turn from zero, along negative
            // x.
            const double angle = startAngle + turn * distance / radius;
            x = centre.x + radius * std::cos(angle);
            y = centre.y + radius * std::sin(angle);
            direction = angle + turn * kQuarterTurn;
            return;
        }
        const double length = Length();
        // A span of no length yields its start point instead of a division by zero.
        const double t = length > 0 ? distance / length : 0.0;
        x = start.x + t * (end.x - start.x);
        y = start.y + t * (end.y - start.y);
        direction = std::atan2(end.y - start.y, end.x - start.x);
    }
};

// Gives an empty list for a null record, an unreadable start or a record that is neither line nor
// polyline.
std::vector<Span> SpansOf(const GK_CURVE* record)
{
    std::vector<Span> spans;
    GK_POINT from;
    if (!record || !gk_curve_start_point(record, &from))
        return spans;
    if (record->tag == GK_TAG_LINE) {
        GK_POINT to;
        if (gk_curve_end_point(record, &to))
            spans.push_back(Span{from, to});
        return spans;
    }
    if (record->tag != GK_TAG_PLINE)
        return spans;
    // Five vertices make four spans. The record supplies the end of a span but not its start, so
    // the end is carried over as the start of the next one. A span that cannot be read ends the
    // list, keeping those before it.
    const int32_t count = gk_pline_vertex_count(record) - 1;
    for (int32_t i = 0; i < count; ++i) {
        Span span;
        span.start = from;
        if (!gk_pline_get_span(record, i, &span.arc, &span.centre, &span.end, &span.radius, &span.startAngle,
                               &span.sweep, nullptr))
            break;
        spans.push_back(span);
        from = span.end;
    }
    return spans;
}

double PatternScale(const CDrawContext& context, const CTLXCurve& entity)
{
    // Scales of 2 and 3 over a unit factor of 10 give 0.6 at width factor 1. A zero unit factor
    // gives a value that is not finite, which DrawWithLinePattern turns away.
    return entity.GetLineTypeScale() * context.Resources().lineTypeScale / context.Resources().unitFactor * context.Resources().widthMagnification;
}

const GK_CURVE* OutlineOf(const CTLXCurve& entity)
{
    // These kinds use the approximation in slot 0, because SpansOf can walk only lines and
    // polylines.
    switch (entity.GetKind()) {
    case CTLXCurve::kSpline:
    case CTLXCurve::kEllipse:
    case CTLXCurve::kEllipticalArc:
    case CTLXCurve::kSmartShape: return entity.GetGeometry(0);
    default: return entity.GetGeometry(1);
    }
}

bool CircleOf(const CTLXCurve& entity, GK_POINT& centre, double& radius)
{
    return entity.GetKind() == CTLXCurve::kCircle &&
           gk_arc_read(entity.GetGeometry(1), &centre, &radius, nullptr, nullptr, nullptr);
}

// Places the line type's symbols along the entity; false when an entry has
// no symbol or too many would be placed.
class SymbolPlacer
{
public:
    SymbolPlacer(CPatternPath& path, const CLineType& lineType, double k) : m_path(path), m_lineType(lineType), m_k(k) {}

    bool AlongSpans(const std::vector<Span>& spans)
    {
        for (int e = 0; e < m_lineType.m_symbols.GetSize(); ++e) {
            const CLineTypeSymbol& entry = *m_lineType.m_symbols.GetAt(e);
            if (!Usable(entry))
                return false;
            // Offset and spacing are measured along the whole outline, not from each vertex. With
            // spans of 10 and 5, offset 2 and spacing 6, symbols fall at 2 and 8 on the first span
            // and at 4 on the second, which is 14 in all.
            double next = entry.m_offset * m_k;
            const double spacing = entry.m_spacing * m_k;
            double walked = 0.0;
            for (const Span& span : spans) {
                const double length = span.Length();
                // A symbol exactly on a joint goes to the earlier span and takes its direction;
                // the next place then lies beyond it, so the joint is not used twice.
                while (next <= walked + length) {
                    double x, y, direction;
                    span.At(next - walked, x, y, direction);
                    if (!Place(entry, x, y, direction))
                        return false;
                    if (spacing <= kLengthTolMm)
                        return true;
                    next += spacing;
                }
                walked += length;
            }
        }
        return true;
    }

    bool AroundCircle(GK_POINT centre, double radius)
    {
        for (int e = 0; e < m_lineType.m_symbols.GetSize(); ++e) {
            const CLineTypeSymbol& entry = *m_lineType.m_symbols.GetAt(e);
            if (!Usable(entry) || radius <= kLengthTolMm)
                return false;
            // Lengths along the circle become angles: at radius 10 a spacing of 5 is a step of
            // 0.5, which from offset 0 places 13 symbols, the last at angle 6.
            const double step = entry.m_spacing * m_k / radius;
            for (double angle = entry.m_offset * m_k / radius; angle <= kFullTurn; angle += step) {
                if (!Place(entry, centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle),
                           angle + kQuarterTurn))
                    return false;
                // Tested after placing, so the entry still gets one symbol. Without it a zero step
                // would pile symbols on one spot until the budget ran out.
                if (step <= kLengthTolMm)
                    break;
            }
        }
        return true;
    }

private:
    static bool Usable(const CLineTypeSymbol& entry)
    {
        return entry.m_symbol.GetCurves().GetCount() > 0 && std::isfinite(entry.m_spacing) &&
               std::isfinite(entry.m_offset);
    }

    bool Place(const CLineTypeSymbol& entry, double x, double y, double direction)
    {
        // The count runs over all entries of the line type together, and the symbol after the
        // ten-thousandth makes the whole build fail.
        if (++m_placed > kSymbolBudget)
            return false;
        CPatternPlacement placement;
        placement.offsetX = x;
        placement.offsetY = y;
        placement.scale = entry.m_scale * m_k;
        placement.rotation = entry.m_angle + (entry.m_align ? direction : 0.0);
        AppendCurvesToPatternPath(entry.m_symbol.GetCurves(), m_path, placement);
        return true;
    }

    CPatternPath& m_path;
    const CLineType& m_lineType;
    double m_k;
    int m_placed = 0;
};

bool BuildPattern(CDrawContext& context, const CTLXCurve& entity, const CLineType& lineType, CPatternPath& path,
                  double scale)
{
    path.SetTolerance(context.Resources().drawingTolerance);
    GK_POINT centre;
    double radius = 0.0;
    const bool circle = CircleOf(entity, centre, radius);
    if (circle)
        path.AddStyledCircle(centre.x, centre.y, radius, &lineType, scale, kPatternColor);
    else
        AddDashedRecord(path, OutlineOf(entity), &lineType, scale, kPatternColor);
    if (path.IsOverflowed())
        return false;
    if (lineType.m_symbols.GetSize() == 0)
        return true;
    const double unit = path.GetUnitLength();
    // Symbols stretch with the dashes: a pattern of length 10 laid at a unit length of 12 gives
    // 1.2. When either length is practically zero there is no ratio to take, and symbols keep
    // their own measures.
    const double k = unit < kLengthTolMm || lineType.m_patternLength < kLengthTolMm ? 1.0 : unit / lineType.m_patternLength;
    SymbolPlacer placer(path, lineType, k);
    return circle ? placer.AroundCircle(centre, radius) : placer.AlongSpans(SpansOf(OutlineOf(entity)));
}

}  // namespace

void AddDashedRecord(CPatternPath& path, const GK_CURVE* record, const CLineType* lineType, double scale,
                     int16_t color)
{
    const std::vector<Span> spans = SpansOf(record);
    if (spans.empty())
        return;
    double length = 0.0;
    for (const Span& span : spans)
        length += span.Length();
    // The outline's total length is handed over only when the line type adjusts its pattern to it;
    // otherwise -1 stands in its place.
    if (lineType && lineType->m_patternLength > kLengthTolMm)
        path.BuildDashes(*lineType, lineType->m_adjustPatternLength ? length : -1.0, scale);
    // Such a line type has no line to draw, but BuildPattern can still place its symbols after
    // this return.
    if (lineType && !lineType->m_solid && lineType->m_dashPoints.GetSize() < 2)
        return;
    if (path.IsDashed(lineType)) {
        const bool offsets = lineType->m_hasOffsets != 0;
        // One run covers the outline from its first span to its last, so dashes continue across
        // vertices instead of starting afresh at each.
        path.StartRun(spans.front().start.x, spans.front().start.y, color);
        for (size_t i = 0; i < spans.size(); ++i) {
            const Span& s = spans[i];
            const bool last = i + 1 == spans.size();
            if (s.arc)
                path.ArcTo(s.centre.x, s.centre.y, s.radius, s.startAngle, s.sweep, s.end.x, s.end.y, offsets, last);
            else
                path.LineTo(s.end.x, s.end.y, offsets, last);
        }
        return;
    }
    // Neighbouring straight spans extend one piece, while an arc breaks it. Line, line, arc, line
    // becomes a new line, an extension, an arc and another new line.
    bool joined = false;
    for (const Span& s : spans) {
        if (s.arc) {
            path.AddArc(s.centre.x, s.centre.y, s.radius, s.startAngle, s.sweep, color);
            joined = false;
        } else if (joined) {
            path.AddLineTo(s.end.x, s.end.y);
        } else {
            path.AddLine(s.start.x, s.start.y, s.end.x, s.end.y, color);
            joined = true;
        }
    }
}

bool DrawWithLinePattern(CDrawContext& context, const CTLXCurve& entity, const CLineType& lineType)
{
    const double scale = PatternScale(context, entity);
    if (!std::isfinite(scale))
        return false;
    // The path is kept for the scale it was built at, exactly; one that
    // could not be built is kept empty for that scale, and the entity is
    // drawn plainly.
    const CPatternPath* path = entity.GetPatternPath();
    // Only the scale is compared, so after a change of geometry or line type the kept path must
    // have been dropped before this call, or the old pieces are drawn.
    if (!path || !ExactlyEqual(path->m_builtScale, scale)) {
        auto built = std::make_unique<CPatternPath>();
        built->m_builtScale = scale;
        if (!BuildPattern(context, entity, lineType, *built, scale)) {
            // Pieces laid before the failure are thrown away. The scale was recorded beforehand,
            // so the failed build is not repeated at each redraw.
            built->RemoveAll();
            built->m_drawable = false;
        }
        // Ownership of the new path passes to the entity, and the pointer is replaced by the
        // returned one because the old path may no longer exist.
        path = entity.RemakePatternPath(path, std::move(built));
    }
    if (!path->m_drawable)
        return false;
    DrawPatternPath(context, *path, &entity);
    return true;
}

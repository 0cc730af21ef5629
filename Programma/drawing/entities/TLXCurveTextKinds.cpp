// Texts laid along a path (kind 14) and rich-text boxes (kind 15) set as a
// whole.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/EntityOptions.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/PolylineRecordBuild.h"
#include "drawing/entities/TextControlCodes.h"
#include "drawing/entities/TextMetrics.h"

#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Sets path texts and rich-text boxes as a whole and keeps a path text matched to its path.
// SetText14 stores the record, SetText14Path turns the given path into the entity's own polyline,
// FitText14 matches the text to that polyline's length, and RebuildText14 works out the distance
// from the path. The last two can be repeated whenever the path, style or content changes, in that
// order. Measured widths refer to a text height of 100.
constexpr double kReferenceHeight = 100.0;

// Nominal metrics stand in when MeasureText gives no result, so the fit still has a width to work
// with.
CTextMetrics MeasureOrEstimate(const CString& text, const CTextStyle& style)
{
    return MeasureText(text, style).value_or(NominalTextMetrics(text));
}

// Keeps zero, negative, infinite and NaN values out of the fit's divisions.
bool IsUsable(double value)
{
    return std::isfinite(value) && value > 0.0;
}

} // namespace

double CTLXCurve::PathLength() const
{
    // Missing geometry and a non-finite length both count as 0, which FitText14 does not accept as
    // a length to fit to.
    const double length = m_geometry ? gk_curve_length(m_geometry.get()) : 0.0;
    return std::isfinite(length) ? length : 0.0;
}

void CTLXCurve::SetText14(const char* text, double height, int32_t alignment, const CTextStyle& style,
                          CTLXCurve& path)
{
    // The new record and a copy of the path are complete before this entity is cleared, so text,
    // style and path may come from the entity itself.
    CCurveTextData values;
    values.m_text = RemoveUnderlineCodes(ReplaceTextControlCodes(text ? text : ""));
    values.m_alignment = alignment;
    values.m_style = style;
    values.m_style.m_height = static_cast<float>(height < kLengthTolMm ? g_DefaultTextHeight : height);
    values.m_insertion = CPoint2D(0.0, 0.0, 1);
    values.m_second = CPoint2D(0.0, 0.0, 1);
    CTLXCurve copy(-1, m_tolerance);
    copy.CopyFrom(path);
    FreeGeometry();
    SetKindData(std::make_unique<CCurveTextData>(values));
    // The fit and the offset return at once for other kinds, so the kind is set first; the path
    // follows, because the fit needs its length.
    m_kind = kTextPath;
    SetText14Path(copy);
    FitText14();
    RebuildText14();
    MarkGeometryChanged();
}

// The path as a polyline: a line from its start to its end, arcs and
// polylines as they are, circles as two half arcs from angle 0, curved kinds
// from their approximation.
void CTLXCurve::SetText14Path(CTLXCurve& path)
{
    CTLXCurve polyline(-1, m_tolerance);
    const GK_CURVE* own = path.GetGeometry(1);
    const int kind = path.GetKind();
    if (kind == kLine) {
        polyline.CopyFrom(path);
        polyline.ConvertToPolyline();
    } else if (kind == kArc && own && own->tag == GK_TAG_PLINE) {
        polyline.SetPolylineGeometry(const_cast<GK_CURVE*>(own), false);
    } else {
        ApproximateAsPolyline(path, polyline, false, 0.0);
        if (kind == kSpline || kind == kEllipse || kind == kEllipticalArc || kind == kSmartShape)
            polyline.RebuildSpans(m_tolerance);
    }
    // Detaching takes the record out of the scratch entity, which is destroyed on return.
    GK_CURVE* record = polyline.GetKind() == kPolyline ? polyline.DetachGeometry() : nullptr;
    if (record)
        SetGeometry(record, false, kTextPath);
    else
        FreeGeometry();
}

void CTLXCurve::FitText14()
{
    auto* text = GetKindDataAs<CCurveTextData>();
    if (m_kind != kTextPath || !text)
        return;
    CTextStyle& style = text->m_style;
    const double length = PathLength();
    const double measured = MeasureOrEstimate(text->m_text, style).width;
    const double natural = std::fabs(style.m_height / kReferenceHeight) * measured;
    switch (text->m_alignment) {
    // Height 5 with a measured width of 400 gives a natural length of 20. On a path of length 30
    // with width factor 1 the height becomes 5 * 30 / 20 = 7.5.
    case 0:
        text->m_width = length;
        if (IsUsable(natural * style.m_widthFactor) && IsUsable(length))
            style.m_height = static_cast<float>(style.m_height * length / natural / style.m_widthFactor);
        break;
    // Here the height stays and the width factor changes: 30 / 20 gives 1.5, whatever the factor
    // was before.
    case 1:
        text->m_width = length;
        if (IsUsable(natural) && IsUsable(length))
            style.m_widthFactor = static_cast<float>(length / natural);
        break;
    case 6:
        text->m_width = length;
        break;
    default:
        // The text keeps its own length but is cut off at the end of the path.
        text->m_width = std::min(length, natural * style.m_widthFactor);
        break;
    }
}

// The characters' distance from the path, from the alignment code.
void CTLXCurve::RebuildText14()
{
    auto* text = GetKindDataAs<CCurveTextData>();
    if (m_kind != kTextPath || !text)
        return;
    const CTextStyle& style = text->m_style;
    const CTextMetrics font = MeasureOrEstimate(text->m_text, style);
    const double h = style.m_height;
    double offset = 0.0;
    switch (text->m_alignment) {
    // With an ascent of 0.7 and height 10 this gives -2.8; an upside-down text turns it into 2.8.
    case 4: offset = -0.4 * font.ascent * h; break;
    case 10: case 11: case 12: offset = -font.ascent * h / 2.0; break;
    case 13: case 14: case 15: offset = font.descent * h; break;
    default: break;
    }
    if (style.m_upsideDown)
        offset = -offset;
    text->m_second = CPoint2D(0.0, offset, 1);
    // The cached pattern belongs to the earlier fit and offset.
    m_patternCache.Reset();
}

void CTLXCurve::SetMetafileText(const CCurveMetafileTextData& values)
{
    FreeGeometry();
    // The copy is finished before SetKindData replaces the old record, which values may refer to.
    auto data = std::make_unique<CCurveMetafileTextData>();
    data->CopyFrom(values);
    SetKindData(std::move(data));
    m_kind = kMetafileText;
    RebuildMetafileTextOutline();
    MarkGeometryChanged();
}

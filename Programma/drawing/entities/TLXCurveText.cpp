// Text and attribute records set as a whole, and reversing an entity's
// direction of travel.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveSplineData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/EntityOptions.h"
#include "drawing/entities/TextControlCodes.h"

#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Refills text and attribute records and turns entities to run the other way. Both text setters
// drop the old geometry, reuse or create the kind's record, fill it, set m_kind, then build the
// frame and mark the change. ReverseDirection chooses by kind: lines and splines are rebuilt
// through their setters, while polyline records go to Reverse. A text height below kLengthTolMm,
// zero and negative included, gives way to the default height.
float TextHeightOrDefault(double height)
{
    return static_cast<float>(height < kLengthTolMm ? g_DefaultTextHeight : height);
}

} // namespace

void CTLXCurve::SetText(const char* text, const CPoint2D& insertion, double rotation,
                        double width, double height, int32_t alignment, const CTextStyle& style)
{
    FreeGeometry();
    // An existing record of this type is refilled in place. A new one passes to the entity through
    // SetKindData, and record stays a plain pointer to it.
    auto* record = GetKindDataAs<CCurveTextData>();
    if (!record) {
        auto created = std::make_unique<CCurveTextData>();
        record = created.get();
        SetKindData(std::move(created));
    }
    record->m_text = ReplaceTextControlCodes(text ? text : "");
    record->m_insertion = insertion;
    record->m_rotation = rotation;
    record->m_width = width;
    record->m_alignment = alignment;
    record->m_style = style;
    // The height argument wins over the height inside style, so it is written after the style is
    // copied.
    record->m_style.m_height = TextHeightOrDefault(height);
    // BuildTextFrame does nothing unless m_kind matches the record, so the kind is set first.
    m_kind = kText;
    BuildTextFrame();
    MarkGeometryChanged();
}

void CTLXCurve::SetAttributeData(const CCurveAttributeData& source, double height)
{
    FreeGeometry();
    auto* record = GetKindDataAs<CCurveAttributeData>();
    if (!record) {
        auto created = std::make_unique<CCurveAttributeData>();
        record = created.get();
        SetKindData(std::move(created));
    }
    // The source may be the entity's own record; then just the height and the frame are redone.
    if (record != &source) {
        record->m_tag = source.m_tag;
        record->m_prompt = source.m_prompt;
        record->m_value = source.m_value;
        // m_flags[0] is not taken over. It stays as the record has it and decides whether the
        // frame is built for the value or the tag.
        record->m_flags[1] = source.m_flags[1];
        record->m_flags[2] = source.m_flags[2];
        record->m_flags[4] = source.m_flags[4];
        record->m_valueType = source.m_valueType;
        record->m_maxLength = source.m_maxLength;
        record->m_insertion = source.m_insertion;
        record->m_rotation = source.m_rotation;
        record->m_width = source.m_width;
        record->m_alignment = source.m_alignment;
        record->m_style = source.m_style;
    }
    record->m_style.m_height = TextHeightOrDefault(height);
    m_kind = kAttribute;
    BuildTextFrame();
    MarkGeometryChanged();
}

// --- Direction of travel -------------------------------------------------------------

void CTLXCurve::Reverse(GK_CURVE* record)
{
    if (!record || record->tag != GK_TAG_PLINE)
        return;
    const int32_t vertices = gk_pline_vertex_count(record);
    if (vertices < 2)
        return;
    // Points and bulges are read into local arrays, so a failed read returns with the record
    // untouched.
    std::vector<GK_POINT> points(vertices);
    std::vector<double> bulges(vertices, 0.0);
    if (!gk_curve_start_point(record, &points[0]))
        return;
    for (int32_t i = 0; i + 1 < vertices; ++i) {
        bool arc = false;
        double sweep = 0.0;
        if (!gk_pline_get_span(record, i, &arc, nullptr, &points[i + 1], nullptr, nullptr, &sweep,
                               nullptr))
            return;
        // The bulge is the tangent of a quarter of the sweep: a quarter circle, sweep pi/2, gives
        // tan(pi/8), about 0.414. Travelled backwards it changes sign.
        bulges[i] = arc ? std::tan(sweep / 4.0) : 0.0;
    }
    std::vector<GK_POINT> reversed(points.rbegin(), points.rend());
    GK_CURVE* fresh = gk_pline_new_from(reversed.data(), vertices);
    if (!fresh)
        return;
    auto* pline = static_cast<GK_PLINE*>(fresh->data);
    // Span k of the reversed chain is span n - 2 - k travelled backwards.
    for (int32_t k = 0; k + 1 < vertices; ++k)
        pline->vertices[k].bulge = -bulges[vertices - 2 - k];
    // The new record was made from points alone, so its box has to take in the bulges set since.
    gk_curve_update_box(fresh);
    // The contents are exchanged, not the record itself, so pointers to record stay good. Freeing
    // fresh then releases the old contents.
    std::swap(record->data, fresh->data);
    std::swap(record->box, fresh->box);
    std::swap(record->start, fresh->start);
    std::swap(record->end, fresh->end);
    gk_curve_free(fresh);
}

void CTLXCurve::ReverseDirection()
{
    if (!m_geometry)
        return;
    switch (m_kind) {
    case kLine: {
        GK_POINT start{};
        GK_POINT end{};
        if (gk_curve_start_point(m_geometry.get(), &start) &&
            gk_curve_end_point(m_geometry.get(), &end))
            SetLineRecord(end.x, end.y, start.x, start.y);
        break;
    }
    case kArc:
    case kPolyline:
    case kTextPath:
        Reverse(m_geometry.get());
        break;
    case kSpline:
        if (const CCurveSplineData* spline = GetSplineData()) {
            // Works from a copy, because the setters below rewrite the entity's spline data.
            const CCurveSplineData saved(*spline);
            CPointArray points;
            for (int i = saved.m_points.GetSize() - 1; i >= 0; --i)
                points.Add(*saved.m_points.GetAt(i));
            // The end tangents change places and sign: start (1, 0) and end (0, 1) become start
            // (0, -1) and end (-1, 0).
            if (saved.m_fitWithTangents)
                SetSplineFit(&points, -saved.m_endTangentX, -saved.m_endTangentY,
                             -saved.m_startTangentX, -saved.m_startTangentY);
            else if (saved.m_closed)
                SetSplineInterpolated(&points);
            else
                SetSpline(&points);
        }
        break;
    case kEllipticalArc:
        Reverse(GetGeometry(0));
        break;
    default:
        break;
    }
    ClearGripPoints();
    MarkGeometryChanged();
}

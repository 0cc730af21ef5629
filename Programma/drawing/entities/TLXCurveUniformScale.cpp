// Scaling one entity about a base point by one factor: the matrix transform
// of a uniform scale, except that texts keep their rotation as it is and an
// external reference scales its loaded drawing without reading it again.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveAttributeData.h"
#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/CurveTextData.h"
#include "drawing/entities/CurveXRefData.h"
#include "drawing/entities/PointTransforms.h"
#include "drawing/entities/TLXCurves.h"

#include "core/Transform2D.h"
#include "geomlib/gk_curve.h"

// A null record means the curve's own geometry. Only the raw record is scaled; kind data and
// caches are left to the caller, and a curve without geometry is passed over.
void CTLXCurve::ScaleGeometry(const CPoint2D& base, double factor, GK_CURVE* record)
{
    if (!record)
        record = m_geometry.get();
    const GK_POINT p{base.x, base.y};
    if (record)
        gk_curve_scale(record, &p, factor);
}

// Text, attribute and external reference are handled here and go on to the shared steps after the
// switch. A print area stays as it is, and the other kinds return straight after TransformInto, so
// those steps never run for them.
void CTLXCurve::Scale(const CPoint2D& base, double factor)
{
    CTransform2D scale;
    scale.ScaleAbout(base, factor, factor);
    switch (m_kind) {
    case kPrintArea:
        return;
    case kText:
        if (const auto* text = GetKindDataAs<CCurveTextData>()) {
            CCurveTextData scaled(*text);
            ScalePointAbout(base, factor, scaled.m_insertion);
            ScalePointAbout(base, factor, scaled.m_second);
            ScaleGeometry(base, factor, nullptr);
            // The scaled outline is taken out of the curve first and goes back only when SetText
            // leaves the curve without geometry.
            GkCurvePtr outline(DetachGeometry());
            SetText(scaled.m_text, scaled.m_insertion, scaled.m_rotation, scaled.m_width * factor,
                    scaled.m_style.m_height * factor, scaled.m_alignment, scaled.m_style);
            // SetText has no parameter for the second point, so it is stored afterwards, through a
            // pointer fetched again.
            GetKindDataAs<CCurveTextData>()->m_second = scaled.m_second;
            if (!m_geometry)
                m_geometry = std::move(outline);
        }
        break;
    case kAttribute:
        if (const CCurveAttributeData* attribute = GetAttributeData()) {
            CCurveAttributeData scaled(*attribute);
            ScalePointAbout(base, factor, scaled.m_insertion);
            ScalePointAbout(base, factor, scaled.m_second);
            scaled.m_width *= factor;
            ScaleGeometry(base, factor, nullptr);
            GkCurvePtr outline(DetachGeometry());
            // The height travels as its own argument: 2.5 scaled by 2 is passed as 5, while the
            // width was already scaled in the copy.
            SetAttributeData(scaled, scaled.m_style.m_height * factor);
            if (!m_geometry)
                m_geometry = std::move(outline);
        }
        break;
    case kXRef:
        if (auto* xref = GetKindDataAs<CCurveXRefData>()) {
            if (CTLXCurves* referenced = GetXRefCurves())
                referenced->ScaleAll(base, factor);
            ScaleGeometry(base, factor, nullptr);
            if (xref->m_placement)
                xref->m_placement->ScaleAbout(base, factor, factor);
        }
        break;
    default:
        TransformInto(scale, nullptr, nullptr, 0);
        return;
    }
    if (CCurveCamData* cam = GetCamData(false)) {
        cam->m_bridges.Scale(base, factor);
        // Bridges are scaled with the curve, but stored paths and plunge points are emptied, so
        // none keeps the old size.
        for (CTLXCurves* paths : {cam->m_paths.get(), cam->m_workPaths.get(),
                                  cam->m_plungePoints.get()})
            if (paths)
                paths->RemoveAll();
    }
    InvalidateCaches();
    SetGeometryChanged(true);
}

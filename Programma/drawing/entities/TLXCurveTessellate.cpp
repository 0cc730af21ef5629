// Closed outlines extruded into the 3D preview: side walls between two
// heights and filled caps.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveFlatten.h"
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/OutlineTessellator.h"
#include "drawing/entities/TessellationRequest.h"

#include "view3d/Polyline3DList.h"

#include "core/BoundingBox.h"
#include "core/ProgramOptions.h"
#include "core/Tolerances.h"

#include <cmath>

namespace {

// Builds the 3D preview of a closed outline from walls and filled caps. Tessellate checks the
// request and CanTessellate, then passes the outline through ExtrudeOutline up to twice: at z0
// with the full height as step, and at z0 plus the height with step 0. Both passes feed one
// COutlineTessellator, which works on the request's target list. Chord tolerances come from the
// global wing options and are read again in each pass.
constexpr double kFarExtent = 1e20;
// Below this a chord tolerance read from the settings would flatten
// without end.
constexpr double kMinChordTolerance = 1e-4;

// The wing option scaled by the preview resolution, kept above the least
// tolerance that still ends.
double ChordTolerance(double scaled)
{
    // std::max would hand a NaN straight through, so non-finite input is caught first and becomes
    // 0.05. Zero and negative values rise to 0.0001.
    return std::isfinite(scaled) ? std::max(scaled, kMinChordTolerance) : 0.05;
}

}  // namespace

int CTLXCurve::CanTessellate()
{
    CBoundingBox box;
    GetExtents(box);
    for (double v : {box.left, box.right, box.top, box.bottom}) {
        // The comparison is negated so that a NaN extent is refused as well.
        if (!(std::fabs(v) <= kFarExtent))
            return 0;
    }
    switch (m_kind) {
    case kCircle:
    case kEllipse:
    case kSmartShape:
    case kRegion:
        return GetGeometry(0) ? 1 : 0;
    case kPolyline:
    case kSpline:
        return IsClosed() ? 1 : 0;
    default:
        return 0;
    }
}

int CTLXCurve::Tessellate(const CTessellationRequest& request)
{
    if (!request.target || !CanTessellate())
        return 0;
    const double h = request.height;
    if (!std::isfinite(h) || !std::isfinite(request.z0))
        return 0;
    // Marks where this call's entries begin, so the naming loop below leaves earlier entries of
    // the list alone.
    const int before = request.target->GetCount();
    COutlineTessellator tessellator(*request.target, request.axisMode, request.capColor,
                                    request.wallColor);
    const bool solid = std::fabs(h) > kLengthTolMm;
    // With a height of 5 the outline at z0 gets orientation 0 and the far one 1; with -5 the two
    // are exchanged. A flat request counts as positive.
    const bool positive = solid ? h >= kLengthTolMm : true;
    const bool negative = solid ? !(h > kLengthTolMm) : false;
    // A solid passes both outlines even without caps. A flat request passes just the caps asked
    // for; with none it adds nothing and still returns 1.
    if (request.bottomCap || solid)
        ExtrudeOutline(tessellator, request.z0, h, !positive, request.bottomCap);
    if (request.topCap || solid)
        ExtrudeOutline(tessellator, request.z0 + h, 0.0, !negative, request.topCap);
    if (!request.name.IsEmpty()) {
        for (int i = before; i < request.target->GetCount(); ++i) {
            request.target->GetAt(i)->m_name = request.name;
            request.target->GetAt(i)->m_attached = request.attached;
        }
    }
    return 1;
}

void CTLXCurve::ExtrudeOutline(COutlineTessellator& tessellator, double z, double step,
                               bool orientation, bool cap)
{
    const double outlineTolerance = ChordTolerance(g_WingOptions.GetTessellationTolerance());
    tessellator.BeginOutline(z, step, cap, orientation ? 1 : 0);
    switch (m_kind) {
    case kCircle: {
        // flat owns the flattened copy until this case ends; AddContour gets a bare pointer to it.
        GkCurvePtr flat(FlattenCurveToPolyline(m_geometry.get(), outlineTolerance));
        tessellator.AddContour(flat.get(), true, outlineTolerance);
        break;
    }
    case kRegion: {
        tessellator.AddContour(m_geometry.get(), true, outlineTolerance);
        // Islands have a tolerance setting of their own and go in with the outer flag false.
        const double holeTolerance = ChordTolerance(g_WingOptions.GetIslandTessellationTolerance());
        for (int i = 0; i < GetRegionBoundaryCount(); ++i)
            tessellator.AddContour(GetRegionBoundary(i)->GetGeometry(1), false, holeTolerance);
        break;
    }
    default:
        tessellator.AddContour(GetGeometry(0), true, outlineTolerance);
        break;
    }
    tessellator.EndOutline();
}

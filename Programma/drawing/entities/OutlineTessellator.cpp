/*
 * Turns closed polyline outlines into 3D primitives: two triangles per wall segment and GLU-filled
 * caps. The calls run BeginOutline, AddContour for each contour, EndOutline; contours of one
 * outline share a single GLU polygon, so holes are cut out of the cap. AddContour writes walls
 * straight into the target list, while the cap triangles arrive through the callbacks when
 * EndOutline closes the polygon. Vertex storage, the open primitive and the orientation live in
 * the object and must stay untouched until then.
 */
#include "drawing/entities/OutlineTessellator.h"

#include "drawing/entities/CurveFlatten.h"
#include "drawing/entities/CurveSignedArea.h"
#include "drawing/entities/GkCurvePtr.h"
#include "drawing/entities/PolylineVertices.h"

#include "view3d/Polyline3DList.h"

#include "core/Tolerances.h"
#include "geomlib/gk_curve.h"
#include "geomlib/gk_record.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

GLUtesselator* Tess(void* tess)
{
    return static_cast<GLUtesselator*>(tess);
}

}  // namespace

// The GLU callbacks: their state arrives as the polygon data.
struct COutlineTessellator::Callbacks
{
    // Opens one target primitive per GLU batch, so a single cap can become several entries. The
    // fixed normal comes from the axis mode and not from the triangles, which gives the pieces of
    // a cap the same normal.
    static void GLAPIENTRY Begin(GLenum type, void* data)
    {
        auto& self = *static_cast<COutlineTessellator*>(data);
        CPolyline3D& cap = *self.m_target.AddNew();
        cap.m_color = self.m_capColor;
        cap.m_windingFlag = self.m_orientation;
        cap.m_cullFlag = self.m_orientation;
        cap.m_mirror = 0;
        cap.m_doubleSided = 1;
        cap.m_fixedNormalFlag = 1;
        cap.m_fixedNormal = self.m_normal;
        // No edge-flag callback is registered, so GLU may deliver strips and fans as well as
        // separate triangles.
        cap.m_kind = type == GL_TRIANGLE_STRIP ? CPolyline3D::kTriangleStrip
                     : type == GL_TRIANGLE_FAN ? CPolyline3D::kTriangleFan
                                               : CPolyline3D::kTriangleList;
        self.m_current = &cap;
    }
    // Receives the pointer given to gluTessVertex or the one Combine returned. The two arrays
    // differ in length, but both begin with x, y, z, and nothing beyond these is read.
    static void GLAPIENTRY Vertex(void* vertex, void* data)
    {
        auto& self = *static_cast<COutlineTessellator*>(data);
        const auto* v = static_cast<const double*>(vertex);
        if (self.m_current)
            self.m_current->m_vertices.AddXYZ(v[0], v[1], v[2]);
    }
    // Nothing needs closing here: the next Begin replaces m_current, and EndOutline clears it.
    static void GLAPIENTRY End(void*) {}
    static void GLAPIENTRY Error(GLenum, void*) {}
    // Called where contours cross or vertices merge. GLU keeps the returned pointer and passes it
    // to Vertex later, so the point must outlive this call; push_back on a deque does not move the
    // elements already stored.
    static void GLAPIENTRY Combine(GLdouble coords[3], void* /*vertices*/[4], GLfloat /*weights*/[4],
                                   void** out, void* data)
    {
        auto& self = *static_cast<COutlineTessellator*>(data);
        self.m_combined.push_back({coords[0], coords[1], coords[2], 0.0, 0.0, 0.0});
        *out = self.m_combined.back().data();
    }
};

COutlineTessellator::COutlineTessellator(CPolyline3DList& target, int axisMode, uint32_t capColor,
                                         uint32_t wallColor)
    : m_target(target), m_axisMode(axisMode), m_capColor(capColor), m_wallColor(wallColor),
      m_normal(NormalOf(axisMode))
{
    GLUtesselator* tess = gluNewTess();
    if (!tess)
        return;
    m_tess = tess;
    using Fn = _GLUfuncptr;
    gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Fn>(&Callbacks::Begin));
    gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Fn>(&Callbacks::Vertex));
    gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<Fn>(&Callbacks::End));
    gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Fn>(&Callbacks::Error));
    gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Fn>(&Callbacks::Combine));
    // With the positive rule, a hole wound against its outer contour brings the winding number
    // from 1 to 0 and stays empty. This is why AddContour enforces the directions.
    gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_POSITIVE);
}

COutlineTessellator::~COutlineTessellator()
{
    if (m_tess)
        gluDeleteTess(Tess(m_tess));
}

CPoint3D COutlineTessellator::Map(double x, double y, double z) const
{
    switch (m_axisMode) {
    case 1:
        return {x, z, y};
    case 2:
        return {y, x, z};
    case 3:
        return {z, x, y};
    case 4:
        return {y, z, x};
    case 5:
        return {z, y, x};
    default:
        return {x, y, z};
    }
}

// Equals Map(0, 0, 1), the image of the height axis. Both switches must change together: mode 4
// maps to (y, z, x), so height lands in the second coordinate and the normal is (0, 1, 0).
CPoint3D COutlineTessellator::NormalOf(int axisMode)
{
    switch (axisMode) {
    case 1:
    case 4:
        return {0.0, 1.0, 0.0};
    case 3:
    case 5:
        return {1.0, 0.0, 0.0};
    default:
        return {0.0, 0.0, 1.0};
    }
}

void COutlineTessellator::BeginOutline(double z, double step, bool cap, int32_t orientation)
{
    m_vertices.clear();
    m_combined.clear();
    m_z = z;
    m_step = step;
    // Without a tessellator the cap is dropped and the walls are still built.
    m_cap = cap && m_tess;
    m_orientation = orientation;
    m_current = nullptr;
    if (m_cap) {
        gluTessBeginPolygon(Tess(m_tess), this);
        m_inPolygon = true;
    }
}

void COutlineTessellator::EndOutline()
{
    // GLU reads the vertex pointers and runs the callbacks during this call, so the deques may be
    // cleared only after it.
    if (m_inPolygon)
        gluTessEndPolygon(Tess(m_tess));
    m_inPolygon = false;
    m_current = nullptr;
    m_vertices.clear();
    m_combined.clear();
}

void COutlineTessellator::AddContour(const GK_CURVE* contour, bool outer, double chordTolerance)
{
    if (!contour || contour->tag != GK_TAG_PLINE)
        return;
    // Works on a copy because the direction may have to be reversed, and the caller's contour is
    // const.
    GkCurvePtr walked(gk_curve_copy(contour));
    if (!walked)
        return;
    m_wall = nullptr;
    if (std::fabs(m_step) > kLengthTolMm) {
        m_wall = m_target.AddNew();
        m_wall->m_kind = CPolyline3D::kTriangleList;
        m_wall->m_windingFlag = 0;
        m_wall->m_color = m_wallColor;
    }
    // True in two cases: an outer contour that is not clockwise, and a hole that is. Either one is
    // reversed.
    if (!IsCurveClockwise(walked.get()) == outer) {
        std::vector<GK_VERTEX> vertices = GetPolylineVertices(walked.get());
        SetPolylineVertices(walked.get(), ReversedVertices(vertices));
    }
    if (m_inPolygon)
        gluTessBeginContour(Tess(m_tess));

    GK_POINT start{};
    const int32_t spans = gk_pline_vertex_count(walked.get()) - 1;
    if (spans >= 1 && gk_curve_start_point(walked.get(), &start)) {
        double px = start.x, py = start.y;
        AddPoint(px, py, px, py, true);
        for (int32_t i = 0; i < spans; ++i) {
            bool arc = false;
            GK_POINT end{};
            if (!gk_pline_get_span(walked.get(), i, &arc, nullptr, &end, nullptr, nullptr, nullptr,
                                   nullptr))
                break;
            // A straight span contributes just its end point, as its start was added by the span
            // before or by the first AddPoint.
            std::vector<GK_VERTEX> run{GK_VERTEX{end.x, end.y, 0.0}};
            if (arc) {
                GkCurvePtr span(gk_pline_span_record(walked.get(), i));
                GkCurvePtr flat(span ? FlattenCurveToPolyline(span.get(), chordTolerance) : nullptr);
                // A span that cannot be flattened ends the walk; the points added so far remain,
                // and the GLU contour is still closed below.
                if (!flat || flat->tag != GK_TAG_PLINE || gk_pline_vertex_count(flat.get()) < 2)
                    break;
                run = GetPolylineVertices(flat.get());
                // The first flattened vertex repeats the current point.
                run.erase(run.begin());
            }
            for (const GK_VERTEX& v : run) {
                // The previous point moves on only when the new one was accepted. Several tiny
                // steps are therefore measured from the last accepted point and count once their
                // sum reaches the tolerance.
                if (AddPoint(v.x, v.y, px, py, false)) {
                    px = v.x;
                    py = v.y;
                }
            }
        }
    }
    if (m_inPolygon)
        gluTessEndContour(Tess(m_tess));
    m_wall = nullptr;
}

// Points closer than 1e-7 to the one before add nothing, so no wall has
// zero width; the cap does not take the closing point twice.
bool COutlineTessellator::AddPoint(double x, double y, double previousX, double previousY,
                                   bool first)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    if (first) {
        // The negated comparison also rejects a NaN distance, which a plain "less than" would let
        // through.
        m_contourStart = {x, y, 0.0};
    } else if (!(std::hypot(x - previousX, y - previousY) >= kLengthTolMm)) {
        return false;
    }
    const bool closing = !first && std::hypot(x - m_contourStart.x, y - m_contourStart.y) <
                                       kLengthTolMm;
    // GLU closes contours itself, so the closing point is withheld here, but its wall below is
    // still needed to shut the side.
    if (m_inPolygon && !closing) {
        const CPoint3D p = Map(x, y, m_z);
        m_vertices.push_back({p.x, p.y, p.z});
        // The same array serves as coordinates and as vertex data, so Vertex gets mapped 3D
        // coordinates back.
        double* stored = m_vertices.back().data();
        gluTessVertex(Tess(m_tess), stored, stored);
    }
    if (m_wall && !first) {
        // A negative step extrudes downwards; sorting the heights keeps b the lower and t the
        // upper edge. With z = 5 and step = -2 the wall runs from 3 to 5.
        const double lower = std::min(m_z, m_z + m_step);
        const double upper = std::max(m_z, m_z + m_step);
        AddWall(Map(previousX, previousY, lower), Map(previousX, previousY, upper),
                Map(x, y, lower), Map(x, y, upper));
    }
    return true;
}

// Splits the quad into b0-t0-t1 and b0-t1-b1. Only the lower and upper edges become creases, so
// the joints between neighbouring walls, such as those of a flattened arc, get no crease line.
void COutlineTessellator::AddWall(const CPoint3D& b0, const CPoint3D& t0, const CPoint3D& b1,
                                  const CPoint3D& t1)
{
    for (const CPoint3D* p : {&b0, &t0, &t1, &b0, &t1, &b1})
        m_wall->m_vertices.Add(*p);
    m_wall->m_creaseStarts.Add(b0);
    m_wall->m_creaseStarts.Add(t0);
    m_wall->m_creaseEnds.Add(b1);
    m_wall->m_creaseEnds.Add(t1);
}

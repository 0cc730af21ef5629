/*
 * Applies grip drags to raster images, metafile texts and print areas. For the first two, BoxOf
 * exposes the entity's stored centre, size and angle through pointers, the drag rewrites them, and
 * the outline is then rebuilt from the new values. Boxes under a non-identity transform are moved
 * whole instead of resized, as are print areas with a named format.
 */
#include "drawing/interact/BoxGripDrag.h"

#include "drawing/entities/CurveMetafileTextData.h"
#include "drawing/entities/CurveRasterData.h"
#include "drawing/entities/LineArc.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurve.h"

#include "core/PointArray.h"
#include "core/Transform2D.h"

#include <cmath>

namespace {

// A raster image or metafile text: its centre, size and angle.
struct Box
{
    // These point into the entity's own data: writing through them changes the entity at once, and
    // they hold only while that data exists.
    double* cx;
    double* cy;
    double* width;
    double* height;
    double* rotation;
    const CTransform2D* transform;
};

// Returns false for other kinds, leaving box unset, so callers must test the result before using a
// pointer.
bool BoxOf(CTLXCurve& entity, Box& box, CPoint2D& rasterCentre)
{
    if (auto* raster = entity.GetKindDataAs<CCurveRasterData>()) {
        rasterCentre = raster->m_reference;
        box = {&raster->m_reference.x, &raster->m_reference.y, &raster->m_width, &raster->m_height,
               &raster->m_rotation, raster->m_transform.get()};
        return true;
    }
    if (auto* text = entity.GetKindDataAs<CCurveMetafileTextData>()) {
        box = {&text->m_centreX, &text->m_centreY, &text->m_width, &text->m_height, &text->m_rotation,
               text->m_transform.get()};
        return true;
    }
    return false;
}

void RebuildBoxOutline(CTLXCurve& entity)
{
    if (entity.GetKind() == CTLXCurve::kRasterImage)
        entity.RebuildRasterOutline();
    else
        entity.RebuildMetafileTextOutline();
}

// A raster whose stored option word is set keeps its picture's ratio: sized
// along its old diagonal to the length from the fixed corner q to p, then
// brought back to the ratio with its area kept, its centre on that diagonal.
void MoveLockedCorner(Box& box, const CPoint2D& q, const CPoint2D& p, double ratio)
{
    const double length = std::hypot(p.x - q.x, p.y - q.y);
    // Angle of the old diagonal in the box's own axes, so its cosine and sine split the new length
    // into width and height.
    const double a = std::atan2(q.y - *box.cy, q.x - *box.cx) - *box.rotation;
    double width = std::fabs(std::cos(a) * length);
    double height = std::fabs(std::sin(a) * length);
    const double area = width * height;
    // With a length of 100 on a 4:3 diagonal the size is 80 by 60, area 4800; a ratio of 2 makes
    // it about 98 by 49, the same area. A zero area is left alone, as the height would be divided
    // by a zero width.
    if (ratio > 0.0 && std::isfinite(ratio) && area > 0.0) {
        width = std::sqrt(area * ratio);
        height = area / width;
    }
    // Must be taken before the centre is overwritten: it is the direction from q to the old
    // centre.
    const double back = std::atan2(*box.cy - q.y, *box.cx - q.x);
    *box.cx = q.x + length / 2.0 * std::cos(back);
    *box.cy = q.y + length / 2.0 * std::sin(back);
    *box.width = width;
    *box.height = height;
}

} // namespace

void MoveBoxCorner(CTLXCurve& entity, int i, const CPoint2D& p)
{
    Box box{};
    CPoint2D unused;
    CLineArc opposite;
    // Corner i is paired with (i + 2) % 4, so dragging 1 holds 3 in place; the start of that
    // segment is the fixed corner.
    if (i > 3 || !BoxOf(entity, box, unused) || !entity.GetSegment(opposite, (i + 2) % 4, false, entity.GetGeometry(1)))
        return;
    CPointArray corners;
    entity.GetVertexArray(corners, entity.GetGeometry(1));
    if (box.transform && !box.transform->IsIdentity()) {
        // Moves by the distance from the corner as drawn to p, so the grip still lands on the
        // pointer.
        entity.MoveBy(p.x - corners.GetAt(i)->x, p.y - corners.GetAt(i)->y);
        return;
    }
    const CPoint2D q(opposite.m_startX, opposite.m_startY);
    if (const auto* raster = entity.GetKindDataAs<CCurveRasterData>(); raster && raster->m_option != 0) {
        MoveLockedCorner(box, q, p, raster->m_aspect);
        RebuildBoxOutline(entity);
        return;
    }
    *box.cx = (p.x + q.x) / 2.0;
    *box.cy = (p.y + q.y) / 2.0;
    const double d = std::hypot(p.x - *box.cx, p.y - *box.cy);
    // Half the diagonal and its angle within the rotated box give the size. With q (0,0), p (6,8)
    // and no rotation, d is 5, and the size 2·5·0.6 = 6 by 2·5·0.8 = 8.
    const double phi = std::atan2(p.y - *box.cy, p.x - *box.cx) - *box.rotation;
    if (entity.GetKind() == CTLXCurve::kMetafileText) {
        *box.width = std::fabs(std::cos(phi) * 2.0 * d);
        *box.height = std::fabs(std::sin(phi) * 2.0 * d);
    } else {
        // The side of the centre on which each corner normally lies, which makes an ordinary drag
        // give positive sizes. Pulled across the fixed corner, a raster gets a negative width or
        // height, whereas a text takes the absolute value.
        static const double signs[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
        *box.width = signs[i][0] * std::cos(phi) * 2.0 * d;
        *box.height = signs[i][1] * std::sin(phi) * 2.0 * d;
    }
    RebuildBoxOutline(entity);
}

void MoveBoxHandle(CTLXCurve& entity, int handle, const CPoint2D& p, const CPoint2D& d)
{
    Box box{};
    CPoint2D unused;
    if (handle > 5 || !BoxOf(entity, box, unused))
        return;
    // Handle 5 is let through, so a transformed box can still be turned.
    if (handle != 5 && box.transform && !box.transform->IsIdentity()) {
        entity.MoveBy(d.x, d.y);
        return;
    }
    const CPoint2D u(std::cos(*box.rotation), std::sin(*box.rotation));
    const CPoint2D v(-u.y, u.x);
    const bool alongHeight = handle == 0 || handle == 2;
    const CPoint2D& axis = alongHeight ? v : u;
    // The part of the drag along the handle's axis; movement across it is ignored.
    const double shift = d.x * axis.x + d.y * axis.y;
    switch (handle) {
    case 0: *box.height += shift; break;
    case 1: *box.width += shift; break;
    // Handles 2 and 3 sit on the negative side of their axis, so dragging outwards gives a
    // negative shift and must enlarge the box.
    case 2: *box.height -= shift; break;
    case 3: *box.width -= shift; break;
    case 4: *box.cx = p.x; *box.cy = p.y; break;
    default: *box.rotation = std::atan2(p.y - *box.cy, p.x - *box.cx); break;
    }
    // Half the shift goes to the centre, which holds the opposite edge still: handle 1 dragged by
    // 4 along u widens the box by 4 and moves its centre by 2.
    if (handle < 4) {
        *box.cx += axis.x * shift / 2.0;
        *box.cy += axis.y * shift / 2.0;
    }
    RebuildBoxOutline(entity);
}

void MovePrintAreaCorner(CTLXCurve& entity, int i, const CPoint2D& p)
{
    CPrintAreaData* area = entity.GetPrintArea();
    CPointArray corners;
    entity.GetVertexArray(corners, entity.GetGeometry(1));
    if (!area || i > 3 || corners.GetSize() < 4)
        return;
    const CPoint2D& grip = *corners.GetAt(i);
    // A named format fixes the paper size, so the drag moves the frame.
    if (!area->m_formatName.IsEmpty()) {
        entity.MoveBy(p.x - grip.x, p.y - grip.y);
        return;
    }
    const CPoint2D& q = *corners.GetAt((i + 2) % 4);
    const CPoint2D centre((p.x + q.x) / 2.0, (p.y + q.y) / 2.0);
    const double d = std::hypot(p.x - centre.x, p.y - centre.y);
    const double phi = std::atan2(p.y - centre.y, p.x - centre.x) - area->m_rotation;
    area->m_centre = centre;
    // Paper sizes stay positive: a corner taken across turns the frame over.
    area->m_width = area->DrawingToPaper(std::fabs(std::cos(phi) * 2.0 * d));
    // The drag is measured in drawing units, but the area stores paper sizes, hence the
    // conversion.
    area->m_height = area->DrawingToPaper(std::fabs(std::sin(phi) * 2.0 * d));
    if (!area->m_printFullDrawing)
        entity.RebuildPrintArea(nullptr, nullptr);
}

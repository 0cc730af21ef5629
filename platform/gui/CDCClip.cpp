/*
 * Keeps the clip of a device context, held in device space in the current state. Rectangles arrive
 * in logical units, are mapped through the world transform and joined to the current clip by one
 * set operation; a recorded path joins the same way but is already in device units. Queued lines
 * are flushed before each change, so that the old clip still cuts them, and the painter setup is
 * invalidated after it.
 */
#include "platform/gui/CDC.h"

#include "platform/gui/CDCImpl.h"

#include <cmath>

namespace {

bool IsAxisAligned(const QTransform& t)
{
    return t.m12() == 0.0 && t.m21() == 0.0;
}

// A logical rectangle in device space: a whole-pixel rectangle when the
// transform keeps axes, else the mapped polygon.
DeviceClip MapRect(const QTransform& world, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    DeviceClip result;
    const QRectF logical = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
    if (IsAxisAligned(world)) {
        const QRectF mapped = world.mapRect(logical);
        result.isRect = true;
        // Edges are rounded, then 1 is taken off the far ones because QRect stores its last pixel,
        // not its edge. Scaled by 1.5, logical 1 to 3 becomes 1.5 to 4.5, rounds to 2 and 5, and
        // covers pixels 2 to 4.
        result.rect = QRect(QPoint(int(std::lround(mapped.left())), int(std::lround(mapped.top()))),
                            QPoint(int(std::lround(mapped.right())) - 1,
                                   int(std::lround(mapped.bottom())) - 1));
        QPainterPath path;
        path.addRect(QRectF(result.rect));
        result.path = path;
    } else {
        QPainterPath path;
        path.addPolygon(world.map(QPolygonF(logical)));
        path.closeSubpath();
        result.path = path;
    }
    return result;
}

int32_t RegionKindOf(const DeviceClip& clip)
{
    if (!clip.path)
        return SIMPLEREGION;
    // An empty clip still has its path set, which keeps it distinct from no clip at all.
    if (clip.isRect)
        return clip.rect.isEmpty() ? NULLREGION : SIMPLEREGION;
    return clip.path->isEmpty() ? NULLREGION : COMPLEXREGION;
}

QPainterPath Whole(const CDC::Impl& d)
{
    QPainterPath path;
    path.addRect(QRectF(d.DeviceRect()));
    return path;
}

DeviceClip Combine(const CDC::Impl& d, const DeviceClip& current, const DeviceClip& other, int32_t mode)
{
    // No clip is the whole plane: within it is the other alone.
    if (mode == RGN_COPY || (mode == RGN_AND && !current.path))
        return other;
    // Two rectangles stay a rectangle, the only kind of clip CanDrawPixelLines accepts. The path
    // operations below leave isRect false.
    if (mode == RGN_AND && current.isRect && other.isRect) {
        DeviceClip result = other;
        result.rect = current.rect.intersected(other.rect);
        QPainterPath path;
        path.addRect(QRectF(result.rect));
        result.path = path;
        return result;
    }
    // Both callers' sources, MapRect and SelectClipPath, set other.path, which the operations
    // below need.
    const QPainterPath base = current.path ? *current.path : Whole(d);
    DeviceClip result;
    switch (mode) {
    case RGN_AND: result.path = base.intersected(*other.path); break;
    case RGN_OR:
        if (!current.path)
            return current;
        result.path = base.united(*other.path);
        break;
    case RGN_DIFF: result.path = base.subtracted(*other.path); break;
    case RGN_XOR: result.path = base.united(*other.path).subtracted(base.intersected(*other.path)); break;
    default: return current;
    }
    return result;
}

}  // namespace

int32_t CDC::IntersectClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Impl& d = *m_impl;
    d.FlushLines();
    d.s.clip = Combine(d, d.s.clip, MapRect(d.s.world, left, top, right, bottom), RGN_AND);
    d.Invalidate();
    return RegionKindOf(d.s.clip);
}

int32_t CDC::ExcludeClipRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    Impl& d = *m_impl;
    d.FlushLines();
    d.s.clip = Combine(d, d.s.clip, MapRect(d.s.world, left, top, right, bottom), RGN_DIFF);
    d.Invalidate();
    return RegionKindOf(d.s.clip);
}

int32_t CDC::RemoveClip()
{
    m_impl->FlushLines();
    m_impl->s.clip = DeviceClip();
    m_impl->Invalidate();
    return SIMPLEREGION;
}

int32_t CDC::SelectClipPath(int32_t mode)
{
    Impl& d = *m_impl;
    // A refused call leaves path and clip as they were; a successful one uses the path up.
    if (!d.pathClosed || mode < RGN_AND || mode > RGN_COPY)
        return RGN_ERROR;
    d.FlushLines();
    DeviceClip region;
    QPainterPath path = d.PathAsPainterPath();
    // The fill rule must be set first, since simplified() resolves overlaps by it.
    path.setFillRule(Qt::OddEvenFill);
    region.path = path.simplified();
    d.s.clip = Combine(d, d.s.clip, region, mode);
    d.path.clear();
    d.pathClosed = false;
    d.Invalidate();
    return RegionKindOf(d.s.clip);
}

int32_t CDC::GetClipBox(CRect& box) const
{
    const Impl& d = *m_impl;
    QRectF device = QRectF(d.DeviceRect());
    if (d.s.clip.path)
        device = device.intersected(d.s.clip.isRect ? QRectF(d.s.clip.rect) : d.s.clip.path->boundingRect());
    const QRectF logical = d.s.world.inverted().mapRect(device);
    // Rounded outwards to cover the whole clip: at a scale of 2, device 3 to 8 is logical 1.5 to 4
    // and gives 1 to 4.
    box = CRect{int32_t(std::floor(logical.left())), int32_t(std::floor(logical.top())),
                int32_t(std::ceil(logical.right())), int32_t(std::ceil(logical.bottom()))};
    if (device.isEmpty())
        return NULLREGION;
    return RegionKindOf(d.s.clip);
}

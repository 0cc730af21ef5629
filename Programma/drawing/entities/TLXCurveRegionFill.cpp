// A region's fill and hatch settings, its seed point, which side of it a
// point lies on, and the way round its boundaries run.

#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveSignedArea.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/RegionData.h"

#include "core/BoundingBox.h"
#include "core/PointArray.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint8_t kValidSeed = 1;
constexpr uint8_t kMostTransparency = 100;

}  // namespace

CRegionData* CTLXCurve::GetRegionData() const
{
    // The one gate for the accessors below: on an entity that is no region, setters do nothing and
    // getters give a fixed fallback.
    return m_kind == kRegion ? GetKindDataAs<CRegionData>() : nullptr;
}

void CTLXCurve::SetFillColor(int16_t color)
{
    if (CRegionData* region = GetRegionData())
        region->m_fillColor = color;
}

int16_t CTLXCurve::GetFillColor() const
{
    const CRegionData* region = GetRegionData();
    return region ? region->m_fillColor : int16_t(-1);
}

void CTLXCurve::SetFillTransparency(int transparency)
{
    // Clamped before narrowing to a byte: 130 is stored as 100 and -5 as 0, where a bare cast
    // would wrap -5 to 251.
    if (CRegionData* region = GetRegionData())
        region->m_fillTransparency = uint8_t(std::clamp(transparency, 0, int(kMostTransparency)));
}

int CTLXCurve::GetFillTransparency() const
{
    const CRegionData* region = GetRegionData();
    // The fallback 255 lies above the clamped range, so it cannot be mistaken for a transparency
    // set here.
    return region ? region->m_fillTransparency : 255;
}

void CTLXCurve::SetHatchStyle(int16_t style)
{
    if (CRegionData* region = GetRegionData()) {
        region->m_hatchStyle = style;
        // The cached fill depends on the style, so it is dropped to be built anew; scale and angle
        // do the same.
        region->m_fillCache.Reset();
    }
}

int16_t CTLXCurve::GetHatchStyle() const
{
    const CRegionData* region = GetRegionData();
    return region ? region->m_hatchStyle : int16_t(-1);
}

void CTLXCurve::SetHatchScale(double scale)
{
    if (CRegionData* region = GetRegionData()) {
        region->m_hatchScale = scale;
        region->m_fillCache.Reset();
    }
}

double CTLXCurve::GetHatchScale() const
{
    const CRegionData* region = GetRegionData();
    return region ? region->m_hatchScale : 1.0;
}

void CTLXCurve::SetHatchAngle(double angle)
{
    if (CRegionData* region = GetRegionData()) {
        region->m_hatchAngle = angle;
        region->m_fillCache.Reset();
    }
}

double CTLXCurve::GetHatchAngle() const
{
    const CRegionData* region = GetRegionData();
    return region ? region->m_hatchAngle : 0.0;
}

CRegionData* CTLXCurve::SetRegionHatchVisible(bool visible)
{
    CRegionData* region = GetRegionData();
    if (region)
        region->m_hatchVisible = visible ? 1 : 0;
    // Hands back the region data so the caller can go on with it; null when the entity is no
    // region.
    return region;
}

int CTLXCurve::IsInsideRegion(const CPoint2D& point)
{
    // Inside the outline and outside every hole. In a square from 0 to 10 with a hole from 4 to 6,
    // (2, 2) is inside and (5, 5) is not.
    if (!GetRegionData() || !ContainsPointInRecord(GetGeometry(1), point))
        return 0;
    for (int i = 0; i < GetRegionBoundaryCount(); ++i)
        if (ContainsPointInRecord(GetRegionBoundary(i)->GetGeometry(1), point))
            return 0;
    return 1;
}

CPoint2D CTLXCurve::GetRegionSeedPoint()
{
    CRegionData* region = GetRegionData();
    if (!region)
        return CPoint2D(0.0, 0.0, kValidSeed);
    // Computed on first need and then kept until something changes the flag, as AddRegionHole
    // does.
    if (region->m_flag != kValidSeed) {
        const CPoint2D seed = ComputeRegionSeedPoint();
        region->m_refX = seed.x;
        region->m_refY = seed.y;
        region->m_flag = kValidSeed;
    }
    return CPoint2D(region->m_refX, region->m_refY, kValidSeed);
}

// The centre of the extents when it lies inside; else the middle of the
// first two crossings of the horizontal line through it.
CPoint2D CTLXCurve::ComputeRegionSeedPoint()
{
    CBoundingBox box;
    GetExtents(box);
    const CPoint2D centre((box.left + box.right) / 2.0, (box.bottom + box.top) / 2.0, kValidSeed);
    if (IsInsideRegion(centre))
        return centre;
    // The line runs well past the box on both sides so that it crosses the whole region: a box 4
    // wide and 2 high gives a reach of 60.
    const double reach = 10.0 * (box.Width() + box.Height());
    CTLXCurve line(-1, m_tolerance);
    line.SetLineRecord(box.left - reach, centre.y, box.right + reach, centre.y);
    CPointArray points;
    Intersect(line, points);
    std::vector<double> xs;
    for (int i = 0; i < points.GetSize(); ++i)
        xs.push_back(points.GetAt(i)->x);
    // Intersect's order is not relied on. Crossings at x = 7, 1, 9 and 3 sort to 1, 3, 7 and 9,
    // and the seed goes to x = 2, between the two leftmost.
    std::sort(xs.begin(), xs.end());
    // Without two crossings there is no interval to halve, so the centre is returned although it
    // failed the inside test.
    if (xs.size() < 2)
        return centre;
    return CPoint2D((xs[0] + xs[1]) / 2.0, centre.y, kValidSeed);
}

void CTLXCurve::SetRegionSeedPoint(const CPoint2D& point, bool check)
{
    CRegionData* region = GetRegionData();
    // A point refused by the check is dropped silently and the earlier seed stays; with the check
    // off, the point is stored wherever it lies.
    if (!region || (check && !IsInsideRegion(point)))
        return;
    region->m_refX = point.x;
    region->m_refY = point.y;
    region->m_flag = kValidSeed;
}

// The outline counter-clockwise, every hole clockwise.
void CTLXCurve::OrientRegionBoundaries()
{
    if (!GetRegionData())
        return;
    if (CurveSignedArea(GetGeometry(1), false) > 0.0)
        Reverse(GetGeometry(1));
    // The holes are tested with the opposite sign to the outline, so the two run opposite ways; a
    // boundary of zero area is left as it is.
    for (int i = 0; i < GetRegionBoundaryCount(); ++i) {
        CTLXCurve& hole = *GetRegionBoundary(i);
        if (CurveSignedArea(hole.GetGeometry(1), false) < 0.0)
            Reverse(hole.GetGeometry(1));
    }
    InvalidateCaches();
}

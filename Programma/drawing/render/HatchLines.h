#pragma once

struct CBoundingBox;
class CDrawContext;
class CHatchLine;
class CHatchPattern;
class CPatternPath;
class CRegionData;
class CTLXCurve;

// The length factor of a region's hatch before each family's own line-type
// scale: the entity's line-type scale, the region's hatch scale, the
// context's line-type scale and the pattern's scale, over the drawing's unit
// factor, times the view's width factor.
double HatchScale(const CDrawContext& context, const CTLXCurve& entity, const CRegionData& region,
                  const CHatchPattern& pattern);

// The pieces of every line family of the pattern that fall inside the
// region (outline less holes), dashed by the family's line type, each family
// led by its colour change. Lines stay anchored to the family's origin
// whatever the region, so neighbouring regions hatch alike. No family draws
// more than kMostHatchLines lines: a spacing that would need more is
// widened.
constexpr int kMostHatchLines = 20000;
void BuildHatchLines(const CTLXCurve& entity, const CRegionData& region, const CHatchPattern& pattern,
                     double scale, CPatternPath& path);

// Directions of a family's lines (u) and across them (v).
struct HatchFrame
{
    double ux = 1.0, uy = 0.0;
    double vx = 0.0, vy = 1.0;
};
HatchFrame HatchFrameAt(double angle);

// The anchor of a family or grid nearest the centre of the box: a point at
// a whole repeat along and a whole spacing across from the origin, moved
// along by the shift of its line.
void ComputeHatchBase(const CBoundingBox& box, double repeat, double spacing, double originX, double originY,
                      double shift, const HatchFrame& frame, double& baseX, double& baseY);

// A line family laid over the region's extents at the length factor s of
// its line type: signed spacing (at least 0.1, widened past
// kMostHatchLines lines), shift per line, frame and origin (scaled, turned
// by the base angle). False when a value is not finite.
struct HatchFamilyLayout
{
    double spacing = 0.0;
    double shift = 0.0;
    HatchFrame frame;
    double originX = 0.0, originY = 0.0;
};
bool LayOutHatchFamily(const CBoundingBox& box, double baseAngle, double s, const CHatchLine& line,
                       HatchFamilyLayout& layout);

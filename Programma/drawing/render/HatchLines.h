#pragma once

class CDrawContext;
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
void BuildHatchLines(CTLXCurve& entity, const CRegionData& region, const CHatchPattern& pattern,
                     double scale, CPatternPath& path);

/*
 * Fills a region with the parallel lines of a hatch pattern and collects them as segments in a
 * path. BuildHatchLines takes the entity's extents and handles each pattern line as a family of
 * its own. LayOutHatchFamily gives the family its spacing, direction and origin, and
 * ComputeHatchBase moves its starting point close to the region while keeping it on the pattern's
 * grid. Each line is then intersected with the outline, and its sorted crossings are taken in
 * pairs as the stretches to draw. That pairing needs an even number of crossings, so a line with
 * an odd number is moved slightly or left out.
 */
#include "drawing/render/HatchLines.h"

#include "drawing/render/DrawContext.h"

#include "drawing/entities/HatchPattern.h"
#include "drawing/entities/PatternPath.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurve.h"

#include "core/BoundingBox.h"
#include "core/PointArray.h"
#include "core/Tolerances.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kLeastSpacing = 0.1;
constexpr int kMostNudges = 20;
constexpr double kNudgeRatio = 0.5678;  // off the diagonal, so a nudge leaves a vertex

using Frame = HatchFrame;

// Where the line through (px, py) along u crosses the region, as distances
// along u, sorted; empty when it misses.
std::vector<double> Crossings(const CTLXCurve& region, double px, double py, const Frame& f, double reach)
{
    CTLXCurve line(-1, region.GetTolerance());
    line.SetLineRecord(px - reach * f.ux, py - reach * f.uy, px + reach * f.ux, py + reach * f.uy);
    CPointArray points;
    region.Intersect(line, points);
    std::vector<double> along;
    along.reserve(size_t(points.GetSize()));
    for (int i = 0; i < points.GetSize(); ++i) {
        const CPoint2D& p = *points.GetAt(i);
        // The direction has unit length, so this projection is the signed distance from (px, py),
        // negative behind it.
        along.push_back((p.x - px) * f.ux + (p.y - py) * f.uy);
    }
    std::sort(along.begin(), along.end());
    // A vertex can be reported once for each of the two spans that meet there, and the pairing
    // must count it once. Distances 0, 10, 10, 25 become 0, 10, 25, whose odd count makes
    // AddFamilyLine nudge the line.
    along.erase(std::unique(along.begin(), along.end(),
                            [](double a, double b) { return std::fabs(b - a) < kLengthTolMm; }),
                along.end());
    return along;
}

struct Family
{
    // A reference, so the family must not outlive the pattern line it was built from.
    const CHatchLine& line;
    double scale;      // lengths of this family
    double spacing;    // across, signed
    double shift;      // along, per line
    double repeat;     // dash pattern length
    Frame frame;
    double baseX, baseY;
};

void AddStretches(CPatternPath& path, const Family& family, double px, double py,
                  const std::vector<double>& along)
{
    const Frame& f = family.frame;
    const CLineType& type = family.line.m_lineType;
    // Even-odd rule: crossings 0 to 1 and 2 to 3 lie inside, while the gap from 1 to 2 is a hole
    // or the space between lobes.
    for (size_t i = 0; i + 1 < along.size(); i += 2) {
        const double x1 = px + along[i] * f.ux, y1 = py + along[i] * f.uy;
        const double x2 = px + along[i + 1] * f.ux, y2 = py + along[i + 1] * f.uy;
        // A phase is the way from a stretch's start on to the next repeat: the
        // repeats run from the line's base point, the stretch lies along[i] past it.
        if (type.m_solid)
            path.AddLine(x1, y1, x2, y2, CPatternSegment::kKeepPen);
        else
            path.AddStyledLinePhased(x1, y1, x2, y2, &type, family.scale, CPatternSegment::kKeepPen, -along[i]);
    }
}

// Line k of the family, nudged off vertices it passes through exactly.
bool AddFamilyLine(const CTLXCurve& region, CPatternPath& path, const Family& family, int k, double reach)
{
    double offset = k * family.shift;
    if (std::fabs(family.repeat) > kPatternPeriodTolMm)
        offset -= family.repeat * std::trunc(offset / family.repeat);
    const Frame& f = family.frame;
    double px = family.baseX + offset * f.ux + k * family.spacing * f.vx;
    double py = family.baseY + offset * f.uy + k * family.spacing * f.vy;
    const double tolerance = region.GetTolerance();
    std::vector<double> along = Crossings(region, px, py, f, reach);
    // An odd count means the line touches the outline without crossing it, as at a corner's tip.
    // The nudges add up, to at most 20 tolerances in x; a line that misses the region has an even
    // count of zero and is not moved.
    for (int nudge = 0; along.size() % 2 == 1 && nudge < kMostNudges; ++nudge) {
        px += tolerance;
        py += kNudgeRatio * tolerance;
        along = Crossings(region, px, py, f, reach);
    }
    // Pairing an odd list would fill outside the region, so the line is given up.
    if (along.size() % 2 == 1)
        return false;
    AddStretches(path, family, px, py, along);
    return true;
}

void AddFamily(const CTLXCurve& region, const CBoundingBox& box, double baseAngle, double scale,
               const CHatchLine& line, CPatternPath& path)
{
    const double s = scale * line.m_lineType.m_scale;
    path.AddColorChange(line.m_color > 0 ? line.m_color : int16_t(-1),
                        line.m_lineWeight > 0 ? double(line.m_lineWeight) : -1.0);
    HatchFamilyLayout layout;
    if (!LayOutHatchFamily(box, baseAngle, s, line, layout))
        return;
    const double largest = std::max(box.Width(), box.Height());
    const double spacing = layout.spacing;
    Family family{line, s, spacing, layout.shift, s * line.m_lineType.m_patternLength, layout.frame, 0.0, 0.0};
    // LayOutHatchFamily does not check the repeat, and the rounding to whole repeats needs a
    // finite one.
    if (!std::isfinite(family.repeat))
        return;
    ComputeHatchBase(box, family.repeat, spacing, layout.originX, layout.originY, family.shift, family.frame,
                     family.baseX, family.baseY);
    // Every line that can meet the extents, from the corners' distances
    // across the lines: a region of separate lobes keeps the lines between them.
    double lowest = 0.0, highest = 0.0;
    const double corners[4][2] = {{box.left, box.bottom}, {box.right, box.bottom}, {box.left, box.top},
                                  {box.right, box.top}};
    for (const auto& corner : corners) {
        // Measured in spacings, with their sign, so that the result is directly a line number even
        // when the spacing is negative.
        const double v = ((corner[0] - family.baseX) * family.frame.vx + (corner[1] - family.baseY) * family.frame.vy) /
                         spacing;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    const double reach = 10.0 * largest + std::fabs(family.shift) + std::fabs(family.repeat);
    // Rounded outwards: corners from -3.2 to 4.7 give lines -4 to 5. The least spacing set in
    // LayOutHatchFamily keeps this count bounded.
    for (int k = int(std::floor(lowest)); k <= int(std::ceil(highest)); ++k)
        AddFamilyLine(region, path, family, k, reach);
}

}  // namespace

HatchFrame HatchFrameAt(double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The second axis is the first turned a quarter turn counter-clockwise; at angle 0 they are
    // (1, 0) and (0, 1).
    return {c, s, -s, c};
}

void ComputeHatchBase(const CBoundingBox& box, double repeat, double spacing, double originX, double originY,
                      double shift, const HatchFrame& frame, double& baseX, double& baseY)
{
    // Works from the box's centre in the family's own axes, t along the lines and v across them.
    // Both are cut to whole periods, so the base stays a point of the pattern as laid out from its
    // origin.
    const double dx = (box.left + box.right) / 2.0 - originX;
    const double dy = (box.bottom + box.top) / 2.0 - originY;
    double t = dx * frame.ux + dy * frame.uy;
    double v = dx * frame.vx + dy * frame.vy;
    if (std::fabs(repeat) > kPatternPeriodTolMm)
        t = repeat * std::trunc(t / repeat);
    if (std::fabs(spacing) > kPatternPeriodTolMm)
        v = spacing * std::trunc(v / spacing);
    if (std::fabs(shift) > kLengthTolMm && std::fabs(repeat) > kPatternPeriodTolMm && std::fabs(spacing) > kPatternPeriodTolMm) {
        // The base line is already v / spacing lines away from the origin, so it carries that many
        // shifts, less whole repeats. With spacing 2, shift 3 and repeat 10, t = 47 and v = 9
        // become 40 and 8; w is 12, which adds 2, so t ends at 42. This needs v already cut to
        // whole spacings.
        const double w = v * shift / spacing;
        t += w - repeat * std::trunc(w / repeat);
    }
    baseX = originX + t * frame.ux + v * frame.vx;
    baseY = originY + t * frame.uy + v * frame.vy;
}

bool LayOutHatchFamily(const CBoundingBox& box, double baseAngle, double s, const CHatchLine& line,
                       HatchFamilyLayout& layout)
{
    const double diagonal = std::hypot(box.Width(), box.Height());
    double spacing = std::max(std::fabs(s * line.m_spacing), kLeastSpacing);
    // Limits how many lines can cross the box, however dense the pattern is; a large region gets
    // wider spacing instead.
    spacing = std::max(spacing, diagonal / kMostHatchLines);
    // The limits work on the absolute value, so the sign, which tells the side the lines advance
    // to, is put back here.
    layout.spacing = line.m_spacing < 0.0 ? -spacing : spacing;
    layout.shift = s * line.m_shift;
    layout.frame = HatchFrameAt(baseAngle + line.m_angle);
    layout.originX = s * line.m_originX;
    layout.originY = s * line.m_originY;
    if (std::fabs(baseAngle) > kAngleTolRad) {
        const double c = std::cos(baseAngle), sn = std::sin(baseAngle);
        // Kept aside because the next line still needs the unrotated originX.
        const double x = layout.originX * c - layout.originY * sn;
        layout.originY = layout.originX * sn + layout.originY * c;
        layout.originX = x;
    }
    return std::isfinite(layout.spacing) && std::isfinite(layout.shift) && std::isfinite(layout.originX) &&
           std::isfinite(layout.originY);
}

double HatchScale(const CDrawContext& context, const CTLXCurve& entity, const CRegionData& region,
                  const CHatchPattern& pattern)
{
    // A scale of zero does not stop BuildHatchLines: the spacing is then raised to its least
    // value.
    return entity.GetLineTypeScale() * region.m_hatchScale * context.Resources().lineTypeScale * pattern.m_scale /
           context.Resources().unitFactor * context.Resources().widthMagnification;
}

void BuildHatchLines(const CTLXCurve& entity, const CRegionData& region, const CHatchPattern& pattern, double scale,
                     CPatternPath& path)
{
    CBoundingBox box;
    entity.GetExtents(box);
    // Must come before any family is laid out, since line numbers are later cast to int, which is
    // undefined for values that are not finite.
    if (!std::isfinite(scale) || !std::isfinite(box.Width()) || !std::isfinite(box.Height()))
        return;
    const double baseAngle = pattern.m_angle + region.m_hatchAngle;
    for (int i = 0; i < pattern.m_lines.GetSize(); ++i)
        AddFamily(entity, box, baseAngle, scale, *pattern.m_lines.GetAt(i), path);
}

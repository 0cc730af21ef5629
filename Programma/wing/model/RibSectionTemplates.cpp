// A solid wing's section templates: frames around the section, less its
// outline, that the builder lays along the panel to check the shape.
#include "wing/model/RibSection.h"

#include "wing/model/ElementGeometry.h"
#include "wing/model/SectionTemplateSettings.h"

#include "core/DialUnitaMisura.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int16_t kTemplateFill = 83;
// A nose template's corners are rounded only for a larger radius, mm.
constexpr double kLeastNoseRadiusMM = 0.5;

// The section's frame measures: front and rear ends, top and bottom, the
// corner radius.
struct Frame
{
    double front = 0.0;
    double rear = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    double radius = 0.0;
};

Frame MeasureFrame(const CSectionTemplateSettings& tt, const CBoundingBox& box, double chord)
{
    const double height = box.Height();
    Frame f;
    f.front = tt.m_TTFrontLengthPerc * chord;
    f.rear = (tt.m_TTRearLengthPerc + 1.0) * chord;
    f.top = box.top + tt.m_TTUpperHeightPerc * height;
    f.bottom = box.bottom - tt.m_TTLowerHeightPerc * height;
    f.radius = tt.m_TTRoundCorners ? tt.m_TTRoundCornerRadiusMM : 0.0;
    return f;
}

CBoundingBox Extents(const CTLXCurve& outline)
{
    CBoundingBox box;
    outline.GetExtents(box);
    return box;
}

// The region of a closed frame, or false when the frame is not a simple
// closed outline.
bool MakeFrameRegion(CTLXCurve& frame, CTLXCurve& region)
{
    return region.MakeRegionFrom(frame, true, false, 0.0) && region.GetKind() == CTLXCurve::kRegion;
}

// The finished template: filled, named "<pattern with the panel letter and
// the station>", a copy appended to the target on its current layer.
void AppendTemplate(CTLXCurve& region, const char* pattern, int panelIndex, double stationMM, CTLXCurves& target)
{
    const CDialUnitaMisura units;
    region.SetFillColor(kTemplateFill);
    region.GetOwnerState().name =
        CString::Formatted(pattern, 'A' + panelIndex, units.FormatLength(stationMM, 2, 3).c_str());
    target.AddCopy(region, nullptr, CTLXCurves::kCurrentLayer);
}

} // namespace

int CRibSection::BuildSectionTemplates(const CSectionTemplateSettings& settings, int panelIndex, int templateIndex,
                                       CTLXCurves& target)
{
    const int before = target.GetCount();
    switch (settings.m_TTTipo) {
    case CSectionTemplateSettings::kWhole:
        BuildSolidTemplate(settings, panelIndex, target);
        break;
    case CSectionTemplateSettings::kLowerAndUpper:
        BuildSolidTemplateLower(settings, panelIndex, target);
        BuildSolidTemplateUpper(settings, panelIndex, target);
        break;
    case CSectionTemplateSettings::kNose:
        BuildSolidNoseTemplate(settings, panelIndex, target);
        break;
    default:
        break;
    }
    for (int i = before; i < target.GetCount(); ++i) {
        CTLXCurve& made = *target.GetItem(i);
        made.MoveBy(-m_LEPlanformY, 0.0);
        made.GetOwnerState().linkWords[2] = templateIndex;
    }
    return 1;
}

namespace {

// A rounded rectangle from (x0, y0) to (x1, y1) less the outline.
int BuildRectangleTemplate(CTLXCurve& outline, double x0, double y0, double x1, double y1, double radius,
                           const char* pattern, int panelIndex, double stationMM, CTLXCurves& target)
{
    CTLXCurve frame(-1), region(-1);
    if (!frame.SetRoundedRectangle(CPoint2D(x0, y0), x1 - x0, y1 - y0, radius) || !MakeFrameRegion(frame, region))
        return 0;
    region.SubtractOne(outline);
    AppendTemplate(region, pattern, panelIndex, stationMM, target);
    return 1;
}

} // namespace

int CRibSection::BuildSolidTemplate(const CSectionTemplateSettings& settings, int panelIndex, CTLXCurves& target)
{
    const Frame f = MeasureFrame(settings, Extents(m_Outline), m_ChordMM);
    return BuildRectangleTemplate(m_Outline, -f.front, f.bottom, f.rear, f.top, f.radius, "%c-%s", panelIndex,
                                  m_StationMM, target);
}

int CRibSection::BuildSolidTemplateUpper(const CSectionTemplateSettings& settings, int panelIndex,
                                         CTLXCurves& target)
{
    const Frame f = MeasureFrame(settings, Extents(m_Outline), m_ChordMM);
    return BuildRectangleTemplate(m_Outline, -f.front, 0.0, f.rear, f.top, f.radius, "%c-U-%s", panelIndex,
                                  m_StationMM, target);
}

int CRibSection::BuildSolidTemplateLower(const CSectionTemplateSettings& settings, int panelIndex,
                                         CTLXCurves& target)
{
    const Frame f = MeasureFrame(settings, Extents(m_Outline), m_ChordMM);
    return BuildRectangleTemplate(m_Outline, -f.front, f.bottom, f.rear, 0.0, f.radius, "%c-L-%s", panelIndex,
                                  m_StationMM, target);
}

int CRibSection::BuildSolidNoseTemplate(const CSectionTemplateSettings& settings, int panelIndex,
                                        CTLXCurves& target)
{
    const CBoundingBox box = Extents(m_Outline);
    const Frame f = MeasureFrame(settings, box, m_ChordMM);
    const double upper = settings.m_TTUpperLengthPerc * m_MaxThicknessX;
    const double lower = settings.m_TTLowerLengthPerc * m_MaxThicknessX;

    CTLXCurve frame(-1);
    frame.BeginPolyline(-f.front, f.bottom);
    frame.AppendVertex(lower, f.bottom);
    // Where the two lengths differ the frame steps across the mean line.
    if (std::fabs(upper - lower) > m_Outline.GetTolerance()) {
        constexpr double kQuarterTurn = std::numbers::pi / 2.0;
        CPoint2D hit;
        if (CElementGeometry::IntersectLineAtAngle(m_MeanLine, CPoint2D(lower, f.bottom), -kQuarterTurn, hit))
            frame.AppendVertex(hit.x, hit.y);
        if (CElementGeometry::IntersectLineAtAngle(m_MeanLine, CPoint2D(upper, f.top), kQuarterTurn, hit))
            frame.AppendVertex(hit.x, hit.y);
    }
    frame.AppendVertex(upper, f.top);
    frame.AppendVertex(-f.front, f.top);
    frame.AppendVertex(-f.front, f.bottom);

    CTLXCurve region(-1);
    if (!MakeFrameRegion(frame, region))
        return 0;
    region.SubtractOne(m_Outline);
    if (settings.m_TTRoundCorners) {
        const double height = box.Height();
        const double r = std::min(
            std::min(settings.m_TTUpperHeightPerc * height, settings.m_TTLowerHeightPerc * height) / 2.0,
            settings.m_TTRoundCornerRadiusMM);
        CTLXCurves shrunk, rounded;
        // Shrunk then grown back by r: every convex corner takes radius r.
        if (r > kLeastNoseRadiusMM && region.OffsetRegionInto(shrunk, -r, 0) && shrunk.GetCount() == 1 &&
            shrunk.GetItem(0)->OffsetRegionInto(rounded, r, 0) && rounded.GetCount() == 1)
            region.CopyFrom(*rounded.GetItem(0));
    }
    AppendTemplate(region, "%c-%s", panelIndex, m_StationMM, target);
    return 1;
}

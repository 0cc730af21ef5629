/*
 * Drops machining results from curves, for one toolpath or altogether, and can put back the
 * display properties saved in the CAM data. The list methods hold the entity lock while they visit
 * every curve; each curve then works on its own m_camData and does nothing without it. The three
 * removal methods share one helper that filters a result list by layer. Deletion first copies the
 * saved display back if asked, then releases the whole CAM block.
 */
#include "drawing/entities/TLXCurve.h"

#include "drawing/entities/CurveCamData.h"
#include "drawing/entities/RegionData.h"
#include "drawing/entities/TLXCurves.h"

namespace {

// Results carry the negated toolpath id as their layer, so id 5 takes out the items on layer -5. A
// negative id empties the list.
void RemoveOfToolpath(CTLXCurves* results, int32_t toolpathId)
{
    if (!results)
        return;
    // Runs from the back, because a removal shifts the later items down and a forward loop would
    // skip one.
    for (int i = results->GetCount() - 1; i >= 0; --i)
        if (toolpathId < 0 || results->GetItem(i)->GetLayer() == -toolpathId)
            results->RemoveAt(i);
}

} // namespace

void CTLXCurve::RestoreDisplayFromCamData()
{
    if (!m_camData)
        return;
    const CCurveCamData& cam = *m_camData;
    m_layer = cam.m_savedLayer;
    m_lineType = cam.m_savedLineType;
    m_lineWeight = cam.m_savedLineWeight;
    m_color = cam.m_savedColor;
    m_lineTypeScale = cam.m_savedLineTypeScale;
    if (auto* region = GetKindDataAs<CRegionData>(); region && m_kind == kRegion) {
        region->m_fillColor = cam.m_savedFillColor;
        region->m_hatchVisible = cam.m_savedFillFlag;
        region->m_fillTransparency = cam.m_savedFillTransparency;
        region->m_hatchStyle = cam.m_savedHatchStyle;
        region->m_hatchScale = cam.m_savedHatchScale;
        region->m_hatchAngle = cam.m_savedHatchAngle;
    }
    InvalidateCaches();
}

void CTLXCurve::DeleteCamData(bool restore)
{
    // Must come before the reset, as the saved values live in the block released there.
    if (restore)
        RestoreDisplayFromCamData();
    m_camData.reset();
}

// The outputs are written only when the result is true.
bool CTLXCurve::GetStartPoint(double& zBefore, double& zAfter, uint8_t& rapid, uint8_t& special) const
{
    if (!m_camData || m_camData->m_moveDataSet != 1)
        return false;
    zBefore = m_camData->m_moveZBefore;
    zAfter = m_camData->m_moveZAfter;
    rapid = m_camData->m_moveRapid;
    special = m_camData->m_moveSpecial;
    return true;
}

void CTLXCurve::RemoveToolpathPaths(int32_t toolpathId)
{
    if (m_camData)
        RemoveOfToolpath(m_camData->m_paths.get(), toolpathId);
}

void CTLXCurve::RemoveToolpathWorkPaths(int32_t toolpathId)
{
    if (m_camData)
        RemoveOfToolpath(m_camData->m_workPaths.get(), toolpathId);
}

void CTLXCurve::RemoveToolpathPlunges(int32_t toolpathId)
{
    if (m_camData)
        RemoveOfToolpath(m_camData->m_plungePoints.get(), toolpathId);
}

void CTLXCurves::RemoveToolpathData(int32_t toolpathId)
{
    auto lock = LockEntities();
    for (int i = 0; i < GetCount(); ++i) {
        CTLXCurve& curve = *GetItem(i);
        curve.RemoveToolpathPaths(toolpathId);
        curve.RemoveToolpathWorkPaths(toolpathId);
        curve.RemoveToolpathPlunges(toolpathId);
    }
}

void CTLXCurves::DeleteAllCamData(bool restore)
{
    auto lock = LockEntities();
    for (int i = 0; i < GetCount(); ++i)
        GetItem(i)->DeleteCamData(restore);
}

/*
 * Supplies what the shared drawing object asks of a CAM document, and measures the material block
 * whose corner sets the machine's origin. The toolpath list reaches the undo code through
 * GetUndoToolpaths, and OnUndoTypeSelected saves it into a step when the toolpath type is
 * selected.
 */
#include "drawing/document/CamDrawing.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/ProgramOptions.h"

namespace {

constexpr int32_t kMaterialBlockId = 1;

} // namespace

CCamDrawing::CCamDrawing() : CDrawingObject(std::make_unique<CCamDrawingFormat>()) {}

CCamDrawing::~CCamDrawing() = default;

bool CCamDrawing::GetMaterialBox(CBoundingBox& out) const
{
    CTLXCurve* block = GetCurves()->FindById(kMaterialBlockId);
    if (!block)
        return false;
    const GkToleranceScope scope = OpenToleranceScope();
    block->GetExtents(out);
    return true;
}

CMaterialOffset CCamDrawing::GetMaterialOffset() const
{
    CMaterialOffset offset;
    offset.flag = 1;
    CBoundingBox box;
    // A block whose left bottom corner is at (20, 10) gives (-20, -10). Without a block x and y
    // stay 0, yet the flag is still 1.
    if (GetMaterialBox(box)) {
        offset.x = -box.left;
        offset.y = -box.bottom;
    }
    return offset;
}

bool CCamDrawing::AreBackupsOn() const
{
    return g_DrawingOptions.m_CAM_BACKUP != 0;
}

int CCamDrawing::GetBackupInterval() const
{
    return g_DrawingOptions.m_SecondsBetweenBackupsCam;
}

const char* CCamDrawing::GetBackupExtension() const
{
    return ".bck2";
}

const char* CCamDrawing::GetUntitledName() const
{
    return "unnamed.kv2";
}

CCurvesClipboardFile::Origin CCamDrawing::GetClipboardOrigin() const
{
    return CCurvesClipboardFile::kFromCam;
}

// Curves that come from a CAD drawing pass through unchanged.
void CCamDrawing::AdoptPasted(CTLXCurves& pasted, CCurvesClipboardFile::Origin origin) const
{
    // The toolpaths that made these results are not in this drawing.
    if (origin == CCurvesClipboardFile::kFromCam)
        pasted.RemoveToolpathData(-1);
}

CToolpathList* CCamDrawing::GetUndoToolpaths()
{
    return &GetToolpaths();
}

// For other undo types nothing is saved here.
void CCamDrawing::OnUndoTypeSelected(CUndoStep& step, int type)
{
    if (type == CUndoStep::kToolpaths)
        step.SaveToolpaths(GetToolpaths());
}

#include "drawing/document/CamDrawing.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/formats/DrawingFileSections.h"

#include "core/Globals.h"
#include "platform/Archive.h"

namespace {

constexpr double kMaxUnitScale = 1e-9;
// The finer cap that follows the extents of a CAM file being read.
constexpr double kMaxUnitScaleOnRead = 1e-8;
constexpr int32_t kMaterialBlockId = 1;

} // namespace

CCamDrawing::CCamDrawing() : CDrawingObject(std::make_unique<CamContents>()) {}

CCamDrawing::~CCamDrawing() = default;

bool CCamDrawing::GetMaterialBox(CBoundingBox& out) const
{
    CTLXCurve* block = GetCurves()->FindById(kMaterialBlockId);
    if (!block)
        return false;
    block->GetExtents(out);
    return true;
}

CMaterialOffset CCamDrawing::GetMaterialOffset() const
{
    CMaterialOffset offset;
    offset.flag = 1;
    CBoundingBox box;
    if (GetMaterialBox(box)) {
        offset.x = -box.left;
        offset.y = -box.bottom;
    }
    return offset;
}

const char* CCamDrawing::GetMagic() const
{
    return kCamFileMagic;
}

std::unique_ptr<CDrawingContents> CCamDrawing::NewContents() const
{
    return std::make_unique<CamContents>();
}

void CCamDrawing::WriteHead(CArchive& ar, const CDrawingContents& contents) const
{
    Of(contents).setup.Write(*ar.GetFile());
}

bool CCamDrawing::ReadHead(CFile& file, CArchive&, const CString&, CDrawingContents& into)
{
    if (!Of(into).setup.Read(file))
        return false;
    // The entities read next work to the drawing's own tolerance.
    into.curves->SetTolerance(Of(into).setup.m_Tolerance);
    return true;
}

void CCamDrawing::WriteEnd(CArchive& ar, const CDrawingContents& contents) const
{
    Of(contents).toolpaths.Write(ar);
}

bool CCamDrawing::ReadEnd(CArchive& ar, CDrawingContents& into)
{
    return Of(into).toolpaths.Read(ar);
}

void CCamDrawing::AdaptToleranceToFile(const CBoundingBox& extents)
{
    AdaptCurveTolerance(extents, kMaxUnitScaleOnRead, false);
}

double CCamDrawing::GetMaxUnitScale() const
{
    return kMaxUnitScale;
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

void CCamDrawing::OnUndoTypeSelected(CUndoStep& step, int type)
{
    if (type == CUndoStep::kToolpaths)
        step.SaveToolpaths(GetToolpaths());
}

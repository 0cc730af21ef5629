#include "drawing/document/CadDrawing.h"

#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"
#include "drawing/entities/XRefLoading.h"
#include "drawing/formats/DrawingFileSections.h"
#include "drawing/formats/DrawingFileStream.h"

#include "core/Globals.h"
#include "platform/Archive.h"
#include "platform/FileException.h"

#include <cstring>
#include <mutex>

namespace {

// Files before this version have no history section.
constexpr const char* kFirstVersionWithHistory = "V0.03";
constexpr double kMaxUnitScale = 1e-7;

bool HasHistory(const CString& version)
{
    return std::strcmp(version.c_str(), kFirstVersionWithHistory) >= 0;
}

// The sections before the curve stream of a CAD file, read and dropped but
// for the setup record's first two values, the drawing's base point for
// references.
bool SkipToCurves(CFile& file, CArchive& ar, const CString& version, CPoint2D& basePoint)
{
    ReadBoxLRTB(ar);
    CFileHistory history;
    CCadDrawingSetup setup;
    if ((HasHistory(version) && !history.Read(ar)) || !setup.Read(file))
        return false;
    basePoint = CPoint2D(setup.m_Reserved1, setup.m_Reserved2);
    return true;
}

// An external reference names a CAD drawing file: its entities and tables.
bool LoadReferencedDrawing(CFile& file, CTLXCurves& into, CPoint2D& basePoint)
{
    try {
        const std::unique_ptr<CDrawingFileStream> stream = CDrawingFileStream::Open(file);
        CString version;
        if (!stream || !ReadDrawingHeader(stream->File(), kCadFileMagic, version))
            return false;
        CFile& read = stream->File();
        CArchive ar(read, CArchive::load);
        return SkipToCurves(read, ar, version, basePoint) &&
               into.Load(read, StreamPurpose::DiskImage, false, true, false, true) && stream->Finish();
    } catch (const CArchiveException&) {
        return false;
    } catch (const CFileException&) {
        return false;
    }
}

} // namespace

CCadDrawing::CCadDrawing()
    : CDrawingObject(std::make_unique<CadContents>()), m_savedLayers(std::make_unique<CTLXLayers>())
{
    static std::once_flag once;
    std::call_once(once, [] { SetXRefDrawingLoader(LoadReferencedDrawing); });
}

CCadDrawing::~CCadDrawing() = default;

void CCadDrawing::SnapshotLayers()
{
    m_savedLayers->CopyFrom(GetCurves()->GetLayers());
}

const char* CCadDrawing::GetMagic() const
{
    return kCadFileMagic;
}

std::unique_ptr<CDrawingContents> CCadDrawing::NewContents() const
{
    return std::make_unique<CadContents>();
}

void CCadDrawing::WriteHead(CArchive& ar, const CDrawingContents& contents) const
{
    Of(contents).history.Write(ar);
    Of(contents).setup.Write(*ar.GetFile());
}

bool CCadDrawing::ReadHead(CFile& file, CArchive& ar, const CString& version, CDrawingContents& into)
{
    if ((HasHistory(version) && !Of(into).history.Read(ar)) || !Of(into).setup.Read(file))
        return false;
    // The entities read next work to the drawing's own tolerance.
    into.curves->SetTolerance(Of(into).setup.m_Tolerance);
    return true;
}

void CCadDrawing::AdaptToleranceToFile(const CBoundingBox& extents)
{
    AdaptCurveTolerance(extents, kMaxUnitScale, true);
}

double CCadDrawing::GetMaxUnitScale() const
{
    return kMaxUnitScale;
}

bool CCadDrawing::AreBackupsOn() const
{
    return g_DrawingOptions.m_CAD_BACKUP != 0;
}

int CCadDrawing::GetBackupInterval() const
{
    return g_DrawingOptions.m_SecondsBetweenBackupsCad;
}

const char* CCadDrawing::GetBackupExtension() const
{
    return ".bck1";
}

const char* CCadDrawing::GetUntitledName() const
{
    return "unnamed.kv1";
}

CCurvesClipboardFile::Origin CCadDrawing::GetClipboardOrigin() const
{
    return CCurvesClipboardFile::kFromCad;
}

void CCadDrawing::AdoptPasted(CTLXCurves& pasted, CCurvesClipboardFile::Origin origin) const
{
    // A CAD drawing has no use for machining records.
    if (origin == CCurvesClipboardFile::kFromCam)
        pasted.DeleteAllCamData(true);
}

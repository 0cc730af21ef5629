#include "drawing/formats/CadDrawingFormat.h"

#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/XRefLoading.h"
#include "drawing/formats/DrawingFileSections.h"
#include "drawing/formats/DrawingFileStream.h"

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

CCadDrawingFormat::CCadDrawingFormat()
{
    static std::once_flag once;
    std::call_once(once, [] { SetXRefDrawingLoader(LoadReferencedDrawing); });
}

const char* CCadDrawingFormat::GetMagic() const
{
    return kCadFileMagic;
}

std::unique_ptr<CDrawingContents> CCadDrawingFormat::NewContents() const
{
    return std::make_unique<CCadDrawingContents>();
}

CCurveTolerance CCadDrawingFormat::ToleranceForFile(const CCurveTolerance& current, const CBoundingBox& extents) const
{
    return current.AdaptedTo(extents, kMaxUnitScale, true);
}

double CCadDrawingFormat::GetMaxUnitScale() const
{
    return kMaxUnitScale;
}

void CCadDrawingFormat::WriteHead(CArchive& ar, const CDrawingContents& contents) const
{
    const CCadDrawingContents& cad = CCadDrawingContents::Of(contents);
    cad.history.Write(ar);
    cad.setup.Write(*ar.GetFile());
}

bool CCadDrawingFormat::ReadHead(CFile& file, CArchive& ar, const CString& version, CDrawingContents& into) const
{
    CCadDrawingContents& cad = CCadDrawingContents::Of(into);
    if ((HasHistory(version) && !cad.history.Read(ar)) || !cad.setup.Read(file))
        return false;
    // The entities read next work to the drawing's own tolerance.
    into.curves->SetTolerance(cad.setup.m_Tolerance);
    return true;
}

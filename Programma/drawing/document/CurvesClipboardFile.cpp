#include "drawing/document/CurvesClipboardFile.h"

#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/formats/DrawingFileSections.h"
#include "drawing/formats/DrawingFileStream.h"

#include "core/DamagedFile.h"
#include "core/Globals.h"
#include "core/Tolerances.h"
#include "platform/Archive.h"
#include "platform/FileException.h"

#include <cmath>
#include <filesystem>

namespace {

constexpr const char* kFileName = "CKVV3";

int32_t PathLength(const CString& path)
{
    return static_cast<int32_t>(path.str().size());
}

// The units and scales of an emptied set, which a load replaces with the file's.
struct EmptySetUnits
{
    explicit EmptySetUnits(const CTLXCurves& set)
        : name(set.GetUnitName()), shortName(set.GetUnitShortName()), factor(set.GetUnitFactor()),
          scale(set.GetUnitScale()), lineTypeScale(set.GetLineTypeScale())
    {
    }
    // Nothing of a refused file stays: neither its entities nor its tables and units.
    void Empty(CTLXCurves& set) const
    {
        set.RemoveAll();
        set.SetUnits(name.c_str(), shortName.c_str(), factor);
        set.SetUnitScale(scale);
        set.SetLineTypeScale(lineTypeScale);
    }

    CString name;
    CString shortName;
    double factor;
    double scale;
    double lineTypeScale;
};

// The entities scaled about the origin and the base point with them, so that
// it stays on the same spot of the copies; false when a value can no longer
// be stored, or be stored so that a paste of the copy reads it back.
bool ScaleIntoUnits(CTLXCurves& set, CPoint2D& base, double ratio)
{
    if (std::fabs(ratio - 1.0) <= kFactorTol)
        return true;
    for (int i = 0; i < set.GetCount(); ++i) {
        CTLXCurve& entity = *set.GetItem(i);
        entity.ScaleXY(CPoint2D(0, 0), ratio, ratio, &set, nullptr, i);
        if (!entity.WritesReadableRecord(&set, StreamPurpose::DiskImage))
            return false;
    }
    base.x *= ratio;
    base.y *= ratio;
    return std::isfinite(base.x) && std::isfinite(base.y);
}

} // namespace

CString CCurvesClipboardFile::GetClipboardMapFileName()
{
    const CString folder = g_SharedFolder.IsEmpty() ? SettingsFolder() : g_SharedFolder;
    return folder + kFileName;
}

bool CCurvesClipboardFile::CheckClipboardMapFile(const char* path)
{
    // Only the plain file a view wrote: a link put in its place could lead
    // to a device or a pipe that a read would never finish.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec)))
        return false;
    try {
        CFile file(path, CFile::modeRead);
        int32_t length = -1;
        if (file.Read(&length, sizeof length) != sizeof length)
            return false;
        return length == PathLength(path);
    } catch (const CFileException&) {
        return false;
    }
}

bool CCurvesClipboardFile::FindClipboardMapFile(CString& path)
{
    path = GetClipboardMapFileName();
    if (CheckClipboardMapFile(path))
        return true;
    path.Empty();
    return false;
}

bool CCurvesClipboardFile::Write(const CTLXCurves& curves, const CPoint2D& base, Origin origin)
{
    const CString path = GetClipboardMapFileName();
    CMioMemFile stream;
    CArchive ar(stream, CArchive::store);
    ar << PathLength(path);
    if (!curves.Save(stream, StreamPurpose::DiskImage, true))
        return false;
    ar << base.x << base.y << static_cast<int32_t>(origin);
    if (ar.NonFiniteStored() > 0)
        return false;
    try {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path.str()).parent_path(), ec);
        // A link in the file's place goes, not what it leads to.
        if (std::filesystem::is_symlink(std::filesystem::symlink_status(path.str(), ec)))
            std::filesystem::remove(path.str(), ec);
        WriteFileReplacing(path, stream.Data());
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

bool CCurvesClipboardFile::Read(CTLXCurves& into, CPoint2D& base, Origin& origin, double unitFactor)
{
    into.RemoveAll();
    CString path;
    if (!FindClipboardMapFile(path))
        return false;
    const std::unique_ptr<CDrawingFileStream> stream = CDrawingFileStream::Open(path);
    if (!stream)
        return false;
    CFile& file = stream->File();
    const EmptySetUnits emptied(into);
    try {
        CArchive ar(file, CArchive::load);
        int32_t length = 0;
        ar >> length;
        if (length != PathLength(path) || !into.Load(file, StreamPurpose::DiskImage))
            return false;
        CPoint2D storedBase;
        int32_t storedOrigin = 0;
        ar >> storedBase.x >> storedBase.y >> storedOrigin;
        if (!stream->Finish()) {
            emptied.Empty(into);
            return false;
        }
        if (!ScaleIntoUnits(into, storedBase, into.GetUnitFactor() / unitFactor)) {
            emptied.Empty(into);
            ReportDamagedFile(file);
            return false;
        }
        base = storedBase;
        origin = storedOrigin == kFromCam ? kFromCam : kFromCad;
        return true;
    } catch (const CArchiveException&) {
        emptied.Empty(into);
        ReportDamagedFile(file);
        return false;
    }
}

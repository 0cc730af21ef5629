/*
 * Exchanges curves, a base point and an origin mark through one file in the shared folder or, when
 * none is set, the settings folder. The file starts with the length of its own path, then come the
 * curves, the base point and the origin; Write and Read must keep to this same order. A file whose
 * stored length does not match its path is not taken.
 */
#include "drawing/files/CurvesClipboardFile.h"

#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/files/DrawingFileSections.h"
#include "drawing/files/DrawingFileStream.h"

#include "core/DamagedFile.h"
#include "core/Globals.h"
#include "platform/Archive.h"
#include "platform/FileException.h"

#include <filesystem>

namespace {

constexpr const char* kFileName = "CKVV3";

int32_t PathLength(const CString& path)
{
    return static_cast<int32_t>(path.str().size());
}

} // namespace

CString CCurvesClipboardFile::GetClipboardMapFileName()
{
    const CString folder = g_SharedFolder.IsEmpty() ? SettingsFolder() : g_SharedFolder;
    // No separator is added, so the folder text must end with one.
    return folder + kFileName;
}

bool CCurvesClipboardFile::CheckClipboardMapFile(const char* path)
{
    try {
        CFile file(path, CFile::modeRead);
        int32_t length = -1;
        if (file.Read(&length, sizeof length) != sizeof length)
            return false;
        // A file written as "/tmp/CKVV3" stores 10; moved to "/home/CKVV3", whose length is 11, it
        // is refused.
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
    // Everything is gathered in memory first, so a failed Save leaves an earlier clipboard file as
    // it was.
    CMioMemFile stream;
    CArchive ar(stream, CArchive::store);
    ar << PathLength(path);
    if (!curves.Save(stream, StreamPurpose::DiskImage, true))
        return false;
    ar << base.x << base.y << static_cast<int32_t>(origin);
    try {
        std::error_code ec;
        // The error code overload keeps a failure from throwing an exception that the catch below
        // does not take.
        std::filesystem::create_directories(std::filesystem::path(path.str()).parent_path(), ec);
        WriteFileReplacing(path, stream.Data());
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

bool CCurvesClipboardFile::Read(CTLXCurves& into, CPoint2D& base, Origin& origin)
{
    into.RemoveAll();
    CString path;
    if (!FindClipboardMapFile(path))
        return false;
    const std::unique_ptr<CDrawingFileStream> stream = CDrawingFileStream::Open(path);
    if (!stream)
        return false;
    CFile& file = stream->File();
    try {
        CArchive ar(file, CArchive::load);
        int32_t length = 0;
        ar >> length;
        if (length != PathLength(path) || !into.Load(file, StreamPurpose::DiskImage))
            return false;
        int32_t storedOrigin = 0;
        ar >> base.x >> base.y >> storedOrigin;
        if (!stream->Finish()) {
            into.RemoveAll();
            return false;
        }
        // Any stored value but kFromCam reads as kFromCad; origin is set only on success.
        origin = storedOrigin == kFromCam ? kFromCam : kFromCad;
        return true;
    } catch (const CArchiveException&) {
        into.RemoveAll();
        ReportDamagedFile(file);
        return false;
    }
}

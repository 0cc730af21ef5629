#include "wing/model/GeometryCacheCurves.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/CountedString.h"

#include "platform/Archive.h"
#include "platform/FileException.h"

namespace {

bool IsCached(const CTLXCurve& curve)
{
    return curve.GetKind() >= 1 && curve.GetGeometry() != nullptr;
}

// The record, the value and the name; nothing is left of a refused record.
bool WriteEntry(CFile& file, CTLXCurve& curve)
{
    const uint64_t start = file.GetPosition();
    if (!curve.Write(file, StreamPurpose::DiskImage)) {
        file.Seek(static_cast<int64_t>(start), CFile::begin);
        file.SetLength(start);
        return false;
    }
    CArchive ar(file, CArchive::store);
    ar << int32_t{0};
    WriteCountedString(ar, curve.GetOwnerState().name);
    return true;
}

// The record into the curve, then its value and name; on damage the curve
// keeps its content and the file goes back where the entry began.
bool ReadEntry(CFile& file, CTLXCurve& curve, CTLXCurves& styles)
{
    const uint64_t start = file.GetPosition();
    CTLXCurve read(curve.GetId());
    if (!read.Read(file, &styles, StreamPurpose::DiskImage, false))
        return false;
    try {
        CArchive ar(file, CArchive::load);
        int32_t value = 0;
        ar >> value;
        const CString name = ReadCountedString(ar);
        curve.CopyFrom(read);
        curve.GetOwnerState().name = name;
        return true;
    } catch (const CArchiveException&) {
        file.Seek(static_cast<int64_t>(start), CFile::begin);
        return false;
    }
}

bool ReadMarker(CFile& file, int32_t& marker)
{
    const uint64_t start = file.GetPosition();
    try {
        CArchive ar(file, CArchive::load);
        ar >> marker;
        return true;
    } catch (const CArchiveException&) {
        file.Seek(static_cast<int64_t>(start), CFile::begin);
        return false;
    }
}

void WriteMarker(CFile& file, int32_t marker)
{
    CArchive ar(file, CArchive::store);
    ar << marker;
}

} // namespace

int SerializeCacheCurve(CFile& file, bool storing, CTLXCurve& curve)
{
    if (storing) {
        if (!IsCached(curve)) {
            WriteMarker(file, kCacheEmptyCurveMarker);
            return 1;
        }
        const uint64_t start = file.GetPosition();
        WriteMarker(file, kCacheCurveMarker);
        if (WriteEntry(file, curve))
            return 1;
        file.Seek(static_cast<int64_t>(start), CFile::begin);
        file.SetLength(start);
        return 0;
    }
    const uint64_t start = file.GetPosition();
    int32_t marker = 0;
    if (!ReadMarker(file, marker))
        return 0;
    if (marker == kCacheEmptyCurveMarker)
        return 1;
    CTLXCurves styles;
    if (marker == kCacheCurveMarker && ReadEntry(file, curve, styles))
        return 1;
    file.Seek(static_cast<int64_t>(start), CFile::begin);
    return 0;
}

int SerializeCacheCurveArray(CFile& file, bool storing, CTLXCurves& list)
{
    if (storing) {
        for (int i = list.GetCount() - 1; i >= 0; --i) {
            if (!IsCached(*list.GetItem(i)))
                list.RemoveAt(i);
        }
        if (list.GetCount() == 0) {
            WriteMarker(file, kCacheEmptyListMarker);
            return 1;
        }
        const uint64_t start = file.GetPosition();
        WriteMarker(file, kCacheListMarker);
        WriteMarker(file, list.GetCount());
        for (int i = 0; i < list.GetCount(); ++i) {
            if (!WriteEntry(file, *list.GetItem(i))) {
                file.Seek(static_cast<int64_t>(start), CFile::begin);
                file.SetLength(start);
                return 0;
            }
        }
        return 1;
    }
    int32_t marker = 0;
    if (!ReadMarker(file, marker))
        return 0;
    if (marker == kCacheEmptyListMarker)
        return 1;
    int32_t count = 0;
    if (marker != kCacheListMarker || !ReadMarker(file, count) || count < 0)
        return 0;
    CTLXCurves styles;
    // A damaged count ends at the first entry the stream does not hold.
    for (int32_t i = 0; i < count; ++i) {
        CTLXCurve entry(-1);
        if (!ReadEntry(file, entry, styles))
            return 0;
        list.AddCopy(entry, nullptr, CTLXCurves::kKeepLayer);
    }
    return 1;
}

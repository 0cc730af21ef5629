#include "wing/model/GeometryCacheCurves.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "core/CountedString.h"
#include "core/DamagedFile.h"

#include "geomlib/gk_curve.h"

#include "platform/Archive.h"
#include "platform/FileException.h"
#include "platform/Reporter.h"

#include <utility>

namespace {

// Passes everything on and notes whether the entity read said anything, so
// that a failed read says why exactly once.
class CSaidNoter : public IReporter {
public:
    explicit CSaidNoter(IReporter& next) : m_next(next) {}
    Answer ShowMessage(const CString& text, MessageKind kind, const CString& caption) override
    {
        if (kind != MessageKind::Question && kind != MessageKind::QuestionOrCancel)
            said = true;
        return m_next.ShowMessage(text, kind, caption);
    }
    bool Progress(int percent, const CString& text) override { return m_next.Progress(percent, text); }

    bool said = false;

private:
    IReporter& m_next;
};

// Back to where the failed part began, saying once that the stream is damaged.
int Refuse(CFile& file, uint64_t start, bool alreadySaid = false)
{
    file.Seek(static_cast<int64_t>(start), CFile::begin);
    if (!alreadySaid)
        ReportDamagedFile(file);
    return 0;
}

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
    WriteCountedString(ar, std::as_const(curve).GetOwnerState().name);
    return true;
}

// The record into the curve, then its value and name; on damage the curve
// keeps its content, the file goes back where the entry began and the
// damage is reported once.
bool ReadEntry(CFile& file, CTLXCurve& curve, CTLXCurves& styles)
{
    const uint64_t start = file.GetPosition();
    CTLXCurve read(curve.GetId());
    CSaidNoter noter(Reporter());
    int result = 0;
    {
        CScopedReporter scope(noter);
        result = read.Read(file, &styles, StreamPurpose::DiskImage, false);
    }
    if (result == 0) {
        Refuse(file, start, noter.said);
        return false;
    }
    try {
        CArchive ar(file, CArchive::load);
        int32_t value = 0;
        ar >> value;
        const CString name = ReadCountedString(ar);
        // A text's outline made again where it is kept can still overflow,
        // and an entry of no kind or no outline is one the cache never
        // writes; neither could be written again.
        CTLXCurve kept(curve.GetId());
        kept.CopyFrom(read);
        if (!IsCached(kept) || !gk_curve_is_finite(kept.GetGeometry())) {
            Refuse(file, start);
            return false;
        }
        curve.CopyFrom(kept);
        curve.GetOwnerState().name = name;
        return true;
    } catch (const CArchiveException&) {
        Refuse(file, start);
        return false;
    }
}

// A short read leaves the file where it was.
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
        return Refuse(file, start);
    if (marker == kCacheEmptyCurveMarker)
        return 1;
    if (marker != kCacheCurveMarker)
        return Refuse(file, start);
    CTLXCurves styles;
    if (ReadEntry(file, curve, styles))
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
    const uint64_t start = file.GetPosition();
    int32_t marker = 0;
    if (!ReadMarker(file, marker))
        return Refuse(file, start);
    if (marker == kCacheEmptyListMarker)
        return 1;
    int32_t count = 0;
    if (marker != kCacheListMarker || !ReadMarker(file, count) || count < 0)
        return Refuse(file, start);
    CTLXCurves styles;
    // A damaged count ends at the first entry the stream does not hold.
    for (int32_t i = 0; i < count; ++i) {
        const uint64_t entryStart = file.GetPosition();
        CTLXCurve entry(-1);
        if (!ReadEntry(file, entry, styles))
            return 0;
        CTLXCurve& kept = *list.GetItem(list.AddCopy(entry, nullptr, CTLXCurves::kKeepLayer));
        if (const GK_CURVE* geometry = kept.GetGeometry(); geometry && !gk_curve_is_finite(geometry)) {
            list.RemoveAt(list.GetCount() - 1);
            return Refuse(file, entryStart);
        }
    }
    return 1;
}

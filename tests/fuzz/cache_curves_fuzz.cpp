// The geometry cache's curve readers on any bytes, as a single curve and as
// a curve list, without a crash or a hang:
// - a refused read says so exactly once; a curve stays as it was and the
//   file goes back where it began; a list keeps the curves it held and
//   exactly the entries before the damaged one, which the same bytes up to
//   where the file stopped read back alone, silently;
// - an accepted read says at most one thing, and what is then written reads
//   back, silently, to the same bytes.
// A broken promise aborts, so that the fuzzer keeps the input.

#include "ReaderPromises.h"

#include "wing/model/GeometryCacheCurves.h"

#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "platform/Reporter.h"

#include <vector>

using namespace fuzz;

namespace {

// What was said, without the questions asked on the way.
size_t Statements(const std::vector<CRecordingReporter::Message>& messages)
{
    size_t said = 0;
    for (const CRecordingReporter::Message& m : messages)
        if (m.kind != MessageKind::Question && m.kind != MessageKind::QuestionOrCancel)
            ++said;
    return said;
}

void Forget(CRecordingReporter& reporter)
{
    reporter.messages.clear();
    reporter.progress.clear();
}

// A 10 by 5 box with a round hole, the kind of piece the cache holds.
void MakePiece(CTLXCurve& region)
{
    CTLXCurve outline(-1);
    outline.BeginPolyline(0.0, 0.0);
    outline.AppendVertex(10.0, 0.0);
    outline.AppendVertex(10.0, 5.0);
    outline.AppendVertex(0.0, 5.0);
    outline.AppendVertex(0.0, 0.0);
    region.MakeRegionFromCurve(outline);
    CTLXCurve hole(-1);
    hole.SetCircle(5.0, 2.5, 1.0);
    region.AddRegionHole(hole, false, false, 0.0);
}

Bytes CurveBytes(CTLXCurve& curve)
{
    CMemFile file;
    Require(SerializeCacheCurve(file, true, curve) == 1, "a curve cannot be written");
    return file.Data();
}

// Writing drops the list's empty entities, so a copy is written.
Bytes ListBytes(const CTLXCurves& list, int from = 0)
{
    CTLXCurves copy;
    for (int i = from; i < list.GetCount(); ++i)
        copy.AddCopy(*list.GetItem(i), nullptr, CTLXCurves::kKeepLayer);
    CMemFile file;
    Require(SerializeCacheCurveArray(file, true, copy) == 1, "a list cannot be written");
    return file.Data();
}

Bytes ListHeader(int32_t count)
{
    CMemFile file;
    {
        CArchive ar(file, CArchive::store);
        ar << kCacheListMarker << count;
    }
    return file.Data();
}

void CheckCurve(CRecordingReporter& reporter, const uint8_t* data, size_t size)
{
    CTLXCurve curve(-1);
    MakePiece(curve);
    const Bytes before = CurveBytes(curve);
    Forget(reporter);
    CMemFile file(data, size);
    if (SerializeCacheCurve(file, false, curve) != 1) {
        Require(Statements(reporter.messages) == 1, "a refused curve does not say so exactly once", reporter.messages);
        Require(CurveBytes(curve) == before, "a refused curve changed the curve", reporter.messages);
        Require(file.GetPosition() == 0, "a refused curve moved the file", reporter.messages);
        return;
    }
    Require(Statements(reporter.messages) <= 1, "an accepted curve raised more than one message", reporter.messages);
    Require(file.GetPosition() <= size, "an accepted curve read past the end");
    const Bytes first = CurveBytes(curve);
    Forget(reporter);
    CTLXCurve again(-1);
    CMemFile written(first);
    Require(SerializeCacheCurve(written, false, again) == 1, "a written curve is refused", reporter.messages);
    Require(written.GetPosition() == first.size(), "a written curve is not read to its end");
    Require(CurveBytes(again) == first, "a written curve does not read back to the same bytes");
    Require(Statements(reporter.messages) == 0, "a written curve raised a message", reporter.messages);
}

void CheckList(CRecordingReporter& reporter, const uint8_t* data, size_t size)
{
    CTLXCurves list;
    MakePiece(*list.AddNew());
    const Bytes held = CurveBytes(*list.GetItem(0));
    Forget(reporter);
    CMemFile file(data, size);
    const int result = SerializeCacheCurveArray(file, false, list);
    const auto said = reporter.messages;
    Require(list.GetCount() >= 1 && CurveBytes(*list.GetItem(0)) == held, "a read changed a curve the list held",
            said);
    const int kept = list.GetCount() - 1;
    const Bytes keptBytes = ListBytes(list, 1);
    const uint64_t stop = file.GetPosition();
    Require(stop <= size, "a list read past the end", said);
    Forget(reporter);
    if (result != 1) {
        Require(Statements(said) == 1, "a refused list does not say so exactly once", said);
        if (stop == 0) {
            Require(kept == 0, "a list refused at its start kept entries", said);
            return;
        }
        // The entries before the damage, alone, are exactly what was kept.
        Require(stop >= 8, "a refused list stopped inside its header", said);
        Bytes before = ListHeader(kept);
        before.insert(before.end(), data + 8, data + stop);
        CTLXCurves alone;
        CMemFile beforeFile(before);
        Require(SerializeCacheCurveArray(beforeFile, false, alone) == 1, "the entries before the damage are refused",
                reporter.messages);
        Require(beforeFile.GetPosition() == before.size(), "the entries before the damage are not read to their end");
        Require(ListBytes(alone) == keptBytes, "a refused list kept other entries than those before the damage");
        Require(Statements(reporter.messages) == 0, "the entries before the damage raised a message", reporter.messages);
        return;
    }
    Require(Statements(said) <= 1, "an accepted list raised more than one message", said);
    CTLXCurves again;
    CMemFile written(keptBytes);
    Require(SerializeCacheCurveArray(written, false, again) == 1, "a written list is refused", reporter.messages);
    Require(written.GetPosition() == keptBytes.size(), "a written list is not read to its end");
    Require(ListBytes(again) == keptBytes, "a written list does not read back to the same bytes");
    Require(Statements(reporter.messages) == 0, "a written list raised a message", reporter.messages);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CRecordingReporter reporter;
    static CScopedReporter scope(reporter);
    CheckCurve(reporter, data, size);
    CheckList(reporter, data, size);
    return 0;
}

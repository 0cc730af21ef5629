// The curve-list stream of drawings, undo steps and backups. The first byte
// frames the input: bit 0 memory snapshot (else disk image), bit 1 append
// instead of replace, bit 2 tables only, bit 3 into a collection that holds
// a small drawing already; the stream follows.

#include "ReaderPromises.h"

#include "drawing/entities/MioMemFile.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"

using namespace fuzz;

namespace {

std::optional<Bytes> Saved(const CTLXCurves& curves, StreamPurpose purpose)
{
    CMioMemFile file;
    if (!curves.Save(file, purpose))
        return std::nullopt;
    return file.Data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static PromiseChecker checker;
    const uint8_t flags = data[0];
    const StreamPurpose purpose = flags & 1 ? StreamPurpose::MemorySnapshot : StreamPurpose::DiskImage;
    CTLXCurves target;
    if (flags & 8) {
        target.GetLayers().AddLayer(CTLXLayer("Kept"));
        target.AddNew()->SetLine(CPoint2D(0, 0, 1), CPoint2D(5, 5, 1), CTLXCurve::kLine);
    }
    checker.Check({
        [&] { return Saved(target, purpose); },
        [&] {
            CMioMemFile file(data + 1, size - 1);
            return target.Load(file, purpose, false, !(flags & 2), flags & 4);
        },
        [&](const Bytes& saved) -> std::optional<Bytes> {
            CTLXCurves reread;
            CMioMemFile file(saved);
            if (!reread.Load(file, purpose))
                return std::nullopt;
            return Saved(reread, purpose);
        },
    });
    return 0;
}

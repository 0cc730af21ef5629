// The curves clipboard file, pasted into a CAD or a CAM drawing. The first
// byte frames the input: bit 0 a CAM drawing pastes (else CAD), bit 1 the
// file's first four bytes stay as given (else they become the validity mark,
// the length of the file's path); the file follows. A file without the mark
// is no clipboard: nothing to paste, nothing said. A pasted set copied back
// to the clipboard pastes again to the same file.

#include "DrawingFileTarget.h"

#include "drawing/document/CadDrawing.h"
#include "drawing/document/CamDrawing.h"
#include "drawing/document/CurvesClipboardFile.h"

#include <cstring>
#include <memory>

using namespace fuzz;

namespace {

std::unique_ptr<CDrawingObject> NewDrawing(bool cam)
{
    if (cam)
        return std::make_unique<CCamDrawing>();
    return std::make_unique<CCadDrawing>();
}

void PutClipboard(const Bytes& bytes)
{
    WriteBytes(CCurvesClipboardFile::GetClipboardMapFileName().str(), std::string(bytes.begin(), bytes.end()));
}

bool HasMark(const Bytes& bytes)
{
    const int32_t length = static_cast<int32_t>(CCurvesClipboardFile::GetClipboardMapFileName().str().size());
    return bytes.size() >= 4 && std::memcmp(bytes.data(), &length, 4) == 0;
}

// What copying the whole set back writes.
std::optional<Bytes> Copied(CTLXCurves& set, const CPoint2D& base, bool cam)
{
    for (int i = 0; i < set.GetCount(); ++i)
        set.GetItem(i)->SetSelected(true, 0);
    const auto origin = cam ? CCurvesClipboardFile::kFromCam : CCurvesClipboardFile::kFromCad;
    if (!CCurvesClipboardFile::Write(set, base, origin))
        return std::nullopt;
    return FileBytes(CCurvesClipboardFile::GetClipboardMapFileName().str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    UseScratchFolders();
    static PromiseChecker checker;
    const uint8_t flags = data[0];
    const bool cam = flags & 1;
    Bytes file(data + 1, data + size);
    if (!(flags & 2) && file.size() >= 4) {
        const int32_t length = static_cast<int32_t>(CCurvesClipboardFile::GetClipboardMapFileName().str().size());
        std::memcpy(file.data(), &length, 4);
    }
    const std::unique_ptr<CDrawingObject> drawing = NewDrawing(cam);
    CTLXCurves pasted;
    CPoint2D base;
    if (!HasMark(file)) {
        PutClipboard(file);
        checker.Recorder().messages.clear();
        Require(!drawing->PasteFromClipboard(pasted, base), "a file without the mark was pasted");
        Require(checker.Recorder().messages.empty(), "a file without the mark raised a message",
                checker.Recorder().messages);
        Require(pasted.GetCount() == 0, "a file without the mark left entities to paste");
        return 0;
    }
    checker.Check({
        [&] { return Copied(pasted, base, cam); },
        [&] {
            PutClipboard(file);
            return drawing->PasteFromClipboard(pasted, base);
        },
        [&](const Bytes& copied) -> std::optional<Bytes> {
            PutClipboard(copied);
            CTLXCurves again;
            CPoint2D againBase;
            if (!NewDrawing(cam)->PasteFromClipboard(again, againBase))
                return std::nullopt;
            return Copied(again, againBase, cam);
        },
    });
    return 0;
}

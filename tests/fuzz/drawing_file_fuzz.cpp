// The native drawing files, CAD (".kv1") and CAM (".kv2"), plain and
// compressed, and the backups drawings write in the same form. The first
// byte frames the input: bit 0 a CAM drawing (else CAD), bit 1 the rest is
// the stream, which the target packs as a compressed file (else the rest is
// the file as it is), bit 2 the accepted drawing is saved compressed, bit 3
// the file is read into a drawing that holds a small drawing already.
// An accepted file saves, plain or compressed, and opens again to the same
// stream, and its backup holds that stream too.

#include "DrawingFileTarget.h"

#include "drawing/document/CadDrawing.h"
#include "drawing/document/CamDrawing.h"
#include "drawing/formats/ZipArchiveWriter.h"

#include <memory>

using namespace fuzz;

namespace {

std::unique_ptr<CDrawingObject> NewDrawing(bool cam)
{
    if (cam)
        return std::make_unique<CCamDrawing>();
    return std::make_unique<CCadDrawing>();
}

void PutCompressed(const std::string& path, const uint8_t* data, size_t size)
{
    uint32_t error = kZipOk;
    const auto zip = CZipArchiveWriter::CreateFile(path.c_str(), error);
    Require(zip && zip->AddBuffer("a.dat", data, size) == kZipOk && zip->Close() == kZipOk,
            "the input cannot be packed");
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
    const std::string extension = cam ? ".kv2" : ".kv1";
    const std::string input = ScratchFolder() / ("input" + extension);
    if (flags & 2 && size > 1)
        PutCompressed(input, data + 1, size - 1);
    else
        PutFile("input" + extension, data + 1, size - 1);

    const std::unique_ptr<CDrawingObject> drawing = NewDrawing(cam);
    if (flags & 8)
        AddSmallDrawing(*drawing);
    checker.Check({
        [&] { return NativeBytes(*drawing); },
        [&] { return drawing->LoadFromFile(input.c_str()) == 1; },
        [&](const Bytes& stream) -> std::optional<Bytes> {
            drawing->SetModified();
            Require(drawing->WriteBackup(), "the backup of an accepted drawing is not written");
            Require(FileBytes(drawing->GetBackupPath().str()) == stream,
                    "the backup does not hold the drawing's stream");
            const std::string saved = ScratchFolder() / ("saved" + extension);
            if (!drawing->SaveToFile(saved.c_str(), flags & 4))
                return std::nullopt;
            const std::unique_ptr<CDrawingObject> reopened = NewDrawing(cam);
            if (!reopened->LoadFromFile(saved.c_str()))
                return std::nullopt;
            return NativeBytes(*reopened);
        },
    });
    return 0;
}

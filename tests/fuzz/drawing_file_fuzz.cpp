// The native drawing files, CAD (".kv1") and CAM (".kv2"), plain and
// compressed, as their formats read and write them, and the stream a backup
// writes of them. The first byte frames the input: bit 0 a CAM drawing
// (else CAD), bit 1 the rest is the stream, which the target packs as a
// compressed file (else the rest is the file as it is), bit 2 the accepted
// drawing is saved compressed, bit 3 the file is read in place of a small
// drawing. An accepted file saves, plain or compressed, and opens again to
// the same stream (from its saved copy on, when its extents section is not
// its entities' own), and its backup holds that stream too; no read changes
// the curve library's tolerance.

#include "DrawingFileTarget.h"

#include "drawing/formats/CadDrawingFormat.h"
#include "drawing/formats/CamDrawingFormat.h"
#include "drawing/formats/ZipArchiveWriter.h"

#include "geomlib/gk_tolerance.h"

#include <memory>
#include <optional>

using namespace fuzz;

namespace {

std::unique_ptr<CDrawingFormat> NewFormat(bool cam)
{
    if (cam)
        return std::make_unique<CCamDrawingFormat>();
    return std::make_unique<CCadDrawingFormat>();
}

void PutCompressed(const std::string& path, const uint8_t* data, size_t size)
{
    uint32_t error = kZipOk;
    const auto zip = CZipArchiveWriter::CreateFile(path.c_str(), error);
    Require(zip && zip->AddBuffer("a.dat", data, size) == kZipOk && zip->Close() == kZipOk,
            "the input cannot be packed");
}

// The file read by the format; the curve library's tolerance is as it was.
// The tolerance becomes the values the entities were read to.
std::unique_ptr<CDrawingContents> ReadLeavingTheTolerance(const CDrawingFormat& format, const std::string& path,
                                                          CCurveTolerance& tolerance)
{
    const double factor = gk_get_tolerance_factor();
    const double scale = gk_get_unit_scale();
    CBoundingBox extents;
    tolerance = CCurveTolerance::InForce();
    std::unique_ptr<CDrawingContents> read = format.ReadFile(path.c_str(), extents, tolerance);
    Require(gk_get_tolerance_factor() == factor && gk_get_unit_scale() == scale,
            "a read changed the curve library's tolerance");
    return read;
}

std::unique_ptr<CDrawingContents> ReadLeavingTheTolerance(const CDrawingFormat& format, const std::string& path)
{
    CCurveTolerance tolerance;
    return ReadLeavingTheTolerance(format, path, tolerance);
}

// A file is read to the tolerance its extents section asks for, before its
// entities are known. When that section is not the entities' own (a saved
// copy always states theirs), the saved copy is read to another tolerance,
// and what is worked out to it (the boxes of arcs, the point a zero-radius
// circle stands for) may move within it. Such a file is held to the
// promise from its saved copy on, which reads to the tolerance it states.
std::unique_ptr<CDrawingContents> AsItsSavedCopyReads(const CDrawingFormat& format,
                                                      std::unique_ptr<CDrawingContents> read,
                                                      const CCurveTolerance& readTo)
{
    const std::optional<Bytes> saved = NativeBytes(format, *read);
    if (!saved)
        return read;
    CMioMemFile file(*saved);
    CBoundingBox extents;
    CCurveTolerance tolerance = CCurveTolerance::InForce();
    std::unique_ptr<CDrawingContents> copy = format.Read(file, extents, tolerance);
    Require(copy != nullptr, "the saved bytes of an accepted input are refused");
    if (tolerance.factor == readTo.factor && tolerance.unitScale == readTo.unitScale)
        return read;
    return copy;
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

    const std::unique_ptr<CDrawingFormat> format = NewFormat(cam);
    std::unique_ptr<CDrawingContents> drawing = format->NewContents();
    if (flags & 8)
        AddSmallDrawing(*drawing->curves);
    checker.Check({
        [&] { return NativeBytes(*format, *drawing); },
        [&] {
            CCurveTolerance readTo;
            std::unique_ptr<CDrawingContents> read = ReadLeavingTheTolerance(*format, input, readTo);
            if (!read)
                return false;
            drawing = AsItsSavedCopyReads(*format, std::move(read), readTo);
            return true;
        },
        [&](const Bytes& stream) -> std::optional<Bytes> {
            CMioMemFile backup;
            Require(format->WriteToMemory(backup, *drawing->curves, format->Capture(*drawing)) &&
                        backup.Data() == stream,
                    "the backup of an accepted drawing does not hold the drawing's stream");
            const std::string saved = ScratchFolder() / ("saved" + extension);
            if (!format->Save(saved.c_str(), *drawing, flags & 4))
                return std::nullopt;
            const std::unique_ptr<CDrawingContents> reopened = ReadLeavingTheTolerance(*format, saved);
            if (!reopened)
                return std::nullopt;
            return NativeBytes(*format, *reopened);
        },
    });
    return 0;
}

// The DXF import into a drawing's entities and tables, those of a CAD
// drawing's contents. The first byte frames the input: bit 0 the file
// extends the drawing (else replaces it), bit 1 the drawing holds a small
// drawing already; the DXF file follows. A DXF export of the import is not
// the file read, so the promise of an accepted file is the native one: the
// drawing saves, opens again and saves to the same bytes.

#include "DrawingFileTarget.h"

#include "drawing/formats/CadDrawingFormat.h"
#include "drawing/formats/CurveTolerance.h"
#include "drawing/formats/DxfCurvesImport.h"

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    UseScratchFolders();
    static PromiseChecker checker;
    const uint8_t flags = data[0];
    const bool replace = !(flags & 1);
    const std::string input = PutFile("input.dxf", data + 1, size - 1);
    const CCadDrawingFormat format;
    const std::unique_ptr<CDrawingContents> drawing = format.NewContents();
    if (flags & 2)
        AddSmallDrawing(*drawing->curves);
    checker.Check({
        [&] { return NativeBytes(format, *drawing); },
        [&] {
            std::unique_ptr<CTLXCurves> target = NewDxfImportTarget(*drawing->curves, replace);
            if (!ConvertDxfFileToCurves(input.c_str(), replace, *target))
                return false;
            drawing->curves = std::move(target);
            return true;
        },
        [&](const Bytes& stream) -> std::optional<Bytes> {
            CMioMemFile file(stream);
            CBoundingBox extents;
            CCurveTolerance tolerance = CCurveTolerance::InForce();
            const std::unique_ptr<CDrawingContents> reopened = format.Read(file, extents, tolerance);
            if (!reopened)
                return std::nullopt;
            return NativeBytes(format, *reopened);
        },
    });
    return 0;
}

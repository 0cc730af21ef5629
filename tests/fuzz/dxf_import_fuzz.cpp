// The DXF import into a CAD drawing's entities and tables. The first byte
// frames the input: bit 0 the file extends the drawing (else replaces it),
// bit 1 the drawing holds a small drawing already; the DXF file follows.
// A DXF export of the import is not the file read, so the promise of an
// accepted file is the native one: the drawing saves, opens again and saves
// to the same bytes.

#include "DrawingFileTarget.h"

#include "drawing/document/CadDrawing.h"

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    UseScratchFolders();
    static PromiseChecker checker;
    const uint8_t flags = data[0];
    const std::string input = PutFile("input.dxf", data + 1, size - 1);
    CCadDrawing drawing;
    if (flags & 2)
        AddSmallDrawing(drawing);
    checker.Check({
        [&] { return NativeBytes(drawing); },
        [&] {
            CString path(input.c_str());
            return drawing.ImportDxfFile(path, !(flags & 1)) == 1;
        },
        [&](const Bytes& stream) -> std::optional<Bytes> {
            CCadDrawing reopened;
            CMioMemFile file(stream);
            if (!reopened.Read(file))
                return std::nullopt;
            return NativeBytes(reopened);
        },
    });
    return 0;
}

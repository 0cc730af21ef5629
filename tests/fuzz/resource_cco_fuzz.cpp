// Colour-palette files (".cco").

#include "StreamReaderTarget.h"

#include "drawing/styles/ColorPalette.h"

// Reads the input into a default palette through the shared stream check, passing on what the
// palette's own read and write calls return.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CColorPalette palette;
    fuzz::CheckStreamReader(
        data, size, palette, [](CColorPalette& p, CFile& file) { return p.ReadColors(file); },
        [](const CColorPalette& p, CFile& file) { return p.WriteColors(file); });
    return 0;
}

// Hatch-pattern files (".hst"): line families with their line types, symbol grids.

#include "StreamReaderTarget.h"

#include "drawing/entities/HatchPattern.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CheckStyleFile<CHatchPattern>(data, size);
    return 0;
}

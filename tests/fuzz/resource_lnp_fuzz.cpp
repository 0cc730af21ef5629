// Line-type files (".lnp"): dashes, embedded symbols and their drawings.

#include "StreamReaderTarget.h"

#include "drawing/entities/LineType.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CheckStyleFile<CLineType>(data, size);
    return 0;
}

// Dimension-style files (".qst") with their embedded line types and text style.

#include "StreamReaderTarget.h"

#include "drawing/entities/DimStyle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CheckStyleFile<CDimStyle>(data, size);
    return 0;
}

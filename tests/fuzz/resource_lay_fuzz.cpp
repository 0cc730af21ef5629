// Layer files (".lay"): a layer table.

#include "StreamReaderTarget.h"

#include "drawing/entities/TLXLayers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTLXLayers layers;
    fuzz::CheckStreamReader(
        data, size, layers, [](CTLXLayers& l, CFile& file) { return l.Read(file); },
        [](const CTLXLayers& l, CFile& file) { return l.Write(file) == 1; });
    return 0;
}

// Layer-category files (".lca"): read categories are appended to those held.

#include "StreamReaderTarget.h"

#include "drawing/entities/LayerCategories.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLayerCategories categories;
    categories.AddNew();
    fuzz::CheckStreamReader(
        data, size, categories, [](CLayerCategories& c, CFile& file) { return c.Read(file) == 1; },
        [](const CLayerCategories& c, CFile& file) { return c.Write(file) == 1; });
    return 0;
}

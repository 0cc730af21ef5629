// The facet-array record of the scene file: a refused record says so once
// and leaves the array as it was; an accepted one written back reads to the
// same bytes.

#include "StreamReaderTarget.h"

#include "view3d/Facet3DArray.h"

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CFacet3DArray facets;
    CheckStreamReader(
        data, size, facets, [](CFacet3DArray& f, CFile& file) { return f.Read(file) == 1; },
        [](const CFacet3DArray& f, CFile& file) { return f.Write(file) == 1; });
    return 0;
}

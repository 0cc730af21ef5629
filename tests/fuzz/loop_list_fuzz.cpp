// The 3D loop list, the form "Root.pol" is written in: a refused file says
// so once and leaves the list as it was; an accepted one written back reads
// to the same bytes.

#include "StreamReaderTarget.h"

#include "view3d/Loop3DList.h"

using namespace fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLoop3DList loops;
    CheckStreamReader(
        data, size, loops, [](CLoop3DList& l, CFile& file) { return l.Read(file); },
        [](const CLoop3DList& l, CFile& file) {
            l.Write(file);
            return true;
        });
    return 0;
}

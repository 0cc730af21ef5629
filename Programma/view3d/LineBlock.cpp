#include "view3d/LineBlock.h"

#include "view3d/PackedVertex.h"

#include <algorithm>

void BuildLineBlock(const CPoint3DArray& starts, const CPoint3DArray& ends, int32_t& count,
                    std::vector<uint8_t>& block)
{
    if (count == 0)
        count = std::min(starts.GetSize(), ends.GetSize());
    block.clear();
    if (count <= 0)
        return;
    block.assign(static_cast<size_t>(count) * kPackedLineBytes, 0);
    const int n = std::min({count, starts.GetSize(), ends.GetSize()});
    uint8_t* at = block.data();
    for (int i = 0; i < n; ++i)
        at = PutPoint32(PutPoint32(at, *starts.GetAt(i)), *ends.GetAt(i));
}

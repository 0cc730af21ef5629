// Line-weight files (".lwe").

#include "StreamReaderTarget.h"

#include "drawing/styles/LineWeightTable.h"

// The weight table's read and write return numbers, so the lambdas turn exactly 1 into success for
// the shared stream check.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLineWeightTable weights;
    fuzz::CheckStreamReader(
        data, size, weights, [](CLineWeightTable& w, CFile& file) { return w.ReadWeights(file) == 1; },
        [](const CLineWeightTable& w, CFile& file) { return w.WriteWeights(file) == 1; });
    return 0;
}

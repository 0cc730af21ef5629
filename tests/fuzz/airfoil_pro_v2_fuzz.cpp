// Airfoil files of the second ".pro" version: see AirfoilFileTarget.h.

#include "AirfoilFileTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CheckProReader(data, size, true);
    return 0;
}

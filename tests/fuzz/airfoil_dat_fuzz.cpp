// Airfoil coordinate texts (".dat"): see AirfoilFileTarget.h.

#include "AirfoilFileTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CheckTextReader(data, size, fuzz::TextKind::Dat);
    return 0;
}

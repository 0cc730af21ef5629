// Airfoil coordinate texts (".koo"): see AirfoilFileTarget.h.

#include "AirfoilFileTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CheckTextReader(data, size, fuzz::TextKind::Koo);
    return 0;
}

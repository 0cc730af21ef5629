// GEOS (its library and its C interface) does not free what it had built, or
// was handed, when an allocation throws inside it. A program that fails
// allocations inside GEOS leaves those leaks out of the leak check; its own
// records are still checked.

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libgeos\n";
}
#endif

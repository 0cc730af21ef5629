// Compiles against the curve library's include root alone.
#include "geomlib/gk_types.h"

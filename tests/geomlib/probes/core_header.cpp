// Must not compile against the curve library's include root alone.
#include "core/Point2D.h"

#include "core/Point2D.h"
#include <GL/glu.h>

// A sibling whose name begins like the allowed folder's.
#include <GL/gl.h>

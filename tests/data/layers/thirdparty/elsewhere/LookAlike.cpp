// Names that only look like the restricted ones.
#include "GLViewState.h"
#include "view3d/gl/Renderer.h"
#include <mysql.h>
#include <geos_c_helpers.h>
#include <tiff_tags.h>
// #include <GL/gl.h> is mentioned in a comment only

#pragma once

#include "platform/CString.h"

// Whether this display can show the OpenGL windows the 3D views need (3.3
// core), found by starting a context and ending it. `found` names what the
// driver gives ("OpenGL 4.5 (Core Profile) Mesa ..."), or says why there is
// none. Off-screen framebuffers need only the context.
bool CheckOpenGL(CString& found);

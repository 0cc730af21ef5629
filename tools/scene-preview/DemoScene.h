#pragma once

#include "platform/CString.h"

class CScene3D;

// A small half wing: ribs of a symmetric section along the span, two spars
// through them and, when a picture is given, the plan under them.
void BuildDemoScene(CScene3D& scene, const CString& planPicture);

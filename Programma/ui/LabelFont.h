#pragma once

#include "platform/gui/CFont.h"

// The font a label draws with. A face that is not installed is drawn with
// the closest one the system's font matching offers; the action log tells so
// once per face and run. False when the system has no font at all (told once).
bool MakeLabelFont(const LOGFONT& description, CFont& font);

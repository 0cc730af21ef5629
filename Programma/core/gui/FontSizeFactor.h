#pragma once

#include "platform/CString.h"

// The size factor of a face: the nominal character height divided by the
// height a capital P and a descending p actually ink (less two rows),
// measured at 300 pixels; 1 for a face that draws nothing.
double MeasureFontSizeFactor(const CString& faceName);

// Lets the program-wide font-factor map measure the faces it does not know.
void InstallFontSizeMeasurer();

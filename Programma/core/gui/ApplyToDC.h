#pragma once

class CDC;
class CTransform2D;

// Sets the transform as the device's world transform. The transform's
// linear part is seen through the device's downward y axis (eM12 = -c,
// eM21 = -b) while its translation is taken in device units as it stands.
// False when the device refuses it (not in the advanced graphics mode, or
// a singular matrix).
bool ApplyToDC(const CTransform2D& transform, CDC& dc);

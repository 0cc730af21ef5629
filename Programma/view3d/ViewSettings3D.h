#pragma once

#include "platform/ColorRef.h"

#include <cstdint>

class CIniFile;

// The 3D view settings of settings section "CDati3DView": the reference
// grids, the mirrored half and where the background plan lies. Lengths in
// millimetres.
struct CViewSettings3D
{
    static constexpr double kMinGridStep = 10.0;
    static constexpr double kMaxGridStep = 500.0;
    static constexpr double kDefaultGridStep = 50.0;
    static constexpr COLORREF kDefaultGridColour = 12632256;  // light grey

    // The fifteen keys, in their order. Steps get the grid dialog's clamp and
    // a step or offset that is not a finite number its default, so that no
    // stored value can make the grid builder loop without end.
    void Load(CIniFile& ini);
    void Save(CIniFile& ini) const;
    // 10 .. 500 mm; not a number: the default step.
    static double ClampGridStep(double step);

    int32_t drawAlsoXMirror = 0;
    int32_t showXYGrid = 1;
    int32_t showXZGrid = 1;
    int32_t showYZGrid = 1;
    int32_t linkWingplanToXYGrid = 1;
    int32_t setZGridOffsetUnderParts = 1;
    double xGridStep = kDefaultGridStep;
    double yGridStep = kDefaultGridStep;
    double zGridStep = kDefaultGridStep;
    double xGridOffset = 0.0;
    double yGridOffset = 0.0;
    double zGridOffset = -40.0;
    COLORREF xyRGBGrid = kDefaultGridColour;
    COLORREF xzRGBGrid = kDefaultGridColour;
    COLORREF yzRGBGrid = kDefaultGridColour;
};

// The grid line of the axis nearest the value on the offset's side:
// offset + step x k, k = (value - offset) / step truncated toward zero
// (saturating at the 32-bit range).
double SnapToGridStep(double value, double step, double offset);

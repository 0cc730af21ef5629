/*
 * Moves the 3D view settings between the struct and one section of an INI file, and places
 * coordinates on a grid line. Load hands the INI reader each member's present value as the
 * fallback, then passes the steps through ClampGridStep and the offsets through FiniteOr. Save
 * writes the members unchecked under the same key names, so a key renamed in one of the two has to
 * be renamed in the other. SnapToGridStep stands alone and reads no settings.
 */
#include "view3d/ViewSettings3D.h"

#include "core/IniFile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr const char* kSection = "CDati3DView";

double FiniteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

}  // namespace

double CViewSettings3D::ClampGridStep(double step)
{
    // NaN is tested first because every comparison with it is false, so std::clamp would hand it
    // back. Infinities do get clamped: 3 becomes 10 and plus infinity becomes 500.
    return std::isnan(step) ? kDefaultGridStep : std::clamp(step, kMinGridStep, kMaxGridStep);
}

void CViewSettings3D::Load(CIniFile& ini)
{
    drawAlsoXMirror = ini.GetInt(kSection, "DRAW_ALSO_X_MIRROR", drawAlsoXMirror);
    showXYGrid = ini.GetInt(kSection, "SHOW_XY_GRID", showXYGrid);
    showXZGrid = ini.GetInt(kSection, "SHOW_XZ_GRID", showXZGrid);
    showYZGrid = ini.GetInt(kSection, "SHOW_YZ_GRID", showYZGrid);
    linkWingplanToXYGrid = ini.GetInt(kSection, "LINK_WINGPLAN_TO_XY_GRID", linkWingplanToXYGrid);
    setZGridOffsetUnderParts = ini.GetInt(kSection, "SET_Z_GRID_OFFSET_UNDER_PARTS", setZGridOffsetUnderParts);
    xGridStep = ClampGridStep(ini.GetDouble(kSection, "xGridStep", xGridStep));
    yGridStep = ClampGridStep(ini.GetDouble(kSection, "yGridStep", yGridStep));
    zGridStep = ClampGridStep(ini.GetDouble(kSection, "zGridStep", zGridStep));
    // Offsets have no range, so only NaN and infinities are replaced. The replacements repeat the
    // members' initial values, not their present ones.
    xGridOffset = FiniteOr(ini.GetDouble(kSection, "xGridOffset", xGridOffset), 0.0);
    yGridOffset = FiniteOr(ini.GetDouble(kSection, "yGridOffset", yGridOffset), 0.0);
    zGridOffset = FiniteOr(ini.GetDouble(kSection, "zGridOffset", zGridOffset), -40.0);
    // The colour travels as an int both ways, and the casts here mirror those in Save.
    xyRGBGrid = static_cast<COLORREF>(ini.GetInt(kSection, "xyRGBGrid", static_cast<int>(xyRGBGrid)));
    xzRGBGrid = static_cast<COLORREF>(ini.GetInt(kSection, "xzRGBGrid", static_cast<int>(xzRGBGrid)));
    yzRGBGrid = static_cast<COLORREF>(ini.GetInt(kSection, "yzRGBGrid", static_cast<int>(yzRGBGrid)));
}

void CViewSettings3D::Save(CIniFile& ini) const
{
    ini.WriteInt(kSection, "DRAW_ALSO_X_MIRROR", drawAlsoXMirror);
    ini.WriteInt(kSection, "SHOW_XY_GRID", showXYGrid);
    ini.WriteInt(kSection, "SHOW_XZ_GRID", showXZGrid);
    ini.WriteInt(kSection, "SHOW_YZ_GRID", showYZGrid);
    ini.WriteInt(kSection, "LINK_WINGPLAN_TO_XY_GRID", linkWingplanToXYGrid);
    ini.WriteInt(kSection, "SET_Z_GRID_OFFSET_UNDER_PARTS", setZGridOffsetUnderParts);
    ini.WriteDouble(kSection, "xGridStep", xGridStep);
    ini.WriteDouble(kSection, "yGridStep", yGridStep);
    ini.WriteDouble(kSection, "zGridStep", zGridStep);
    ini.WriteDouble(kSection, "xGridOffset", xGridOffset);
    ini.WriteDouble(kSection, "yGridOffset", yGridOffset);
    ini.WriteDouble(kSection, "zGridOffset", zGridOffset);
    ini.WriteInt(kSection, "xyRGBGrid", static_cast<int>(xyRGBGrid));
    ini.WriteInt(kSection, "xzRGBGrid", static_cast<int>(xzRGBGrid));
    ini.WriteInt(kSection, "yzRGBGrid", static_cast<int>(yzRGBGrid));
}

double SnapToGridStep(double value, double step, double offset)
{
    // Truncation goes toward the offset from both sides: with step 50 and offset -40, the value 35
    // gives 75 / 50 = 1.5, k = 1 and the result 10.
    const double k = std::trunc((value - offset) / step);
    // A NaN quotient, such as 0 / 0 from a zero step, counts as k = 0 and yields the offset
    // itself.
    const double saturated = std::isnan(k) ? 0.0
                                           : std::clamp(k, double(std::numeric_limits<int32_t>::min()),
                                                        double(std::numeric_limits<int32_t>::max()));
    return offset + step * saturated;
}

#pragma once

#include "platform/CString.h"

// The size of one pixel of a raster picture, from "Calibrazioni.ini" in the
// settings folder: one section per picture, named by the picture's full path,
// key "PixelDimension" in millimetres. Only read here.
class CCalibrationSettings
{
public:
    static constexpr const char* kFileName = "Calibrazioni.ini";

    CCalibrationSettings();

    const CString& GetPath() const { return m_Path; }
    // The stored pixel size of the picture, or the default (rounded to eight
    // decimals, as every direct INI read of a double is).
    double GetPixelDimension(double defaultSize, const char* picturePath) const;

private:
    CString m_Path;
};

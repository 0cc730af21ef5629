#pragma once

class CIniFile;

// The program-wide tiling settings of printing (section "TilingSetting" of
// the program INI): fanfold paper and the overlaps of the sheets, paper
// millimetres. New printing layouts start with them.
class CTilingSettings
{
public:
    void Load();
    bool Save() const;
    // An overlap that is not a number, or below 0, keeps the current value.
    void LoadFrom(CIniFile& ini);
    bool SaveTo(CIniFile& ini) const;

    int m_FoglioContinuo = 0;  // fanfold paper
    double m_SovrappX = 10.0;
    double m_SovrappY = 10.0;
};

extern CTilingSettings g_TilingSettings;

#include "core/DrawingOptions.h"

#include "core/IniFile.h"

namespace {
const char* const kSection = "Options";
}

void CDrawingOptions::Load()
{
    CIniFile ini;
    m_TollUnits = ini.GetDouble(kSection, "TollUnits", 0.02);
}

bool CDrawingOptions::Save() const
{
    CIniFile ini;
    return ini.WriteDouble(kSection, "TollUnits", m_TollUnits) != 0;
}

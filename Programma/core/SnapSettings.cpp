/*
 * Fills the snap modes from the program INI, handing each mode's present value to the read as its
 * default, so values set before Load act as the fallback.
 */
#include "core/SnapSettings.h"

#include "core/IniFile.h"

void CSnapSettings::Load()
{
    static const char* const kSection = "Options";
    CIniFile ini;
    m_ObjectSnapOn = ini.GetInt(kSection, "AbilitaObjectSnap", m_ObjectSnapOn);
    ini.GetInt(kSection, "TipoObjectSnap", 0);
    // Cleared here as well as in the initialiser, so a repeated Load drops kinds chosen meanwhile.
    m_ObjectSnapKinds = 0;
    m_GridSnapOn = ini.GetInt(kSection, "AbilitaGridSnap", m_GridSnapOn);
    m_PolarSnapOn = ini.GetInt(kSection, "AbilitaPolarSnap", m_PolarSnapOn);
    m_SmartPolarSnapOn = ini.GetInt(kSection, "AbilitaSmartPolarSnap", m_SmartPolarSnapOn);
    m_SmartPolarSnap45On = ini.GetInt(kSection, "AbilitaSmartPolarSnap45", m_SmartPolarSnap45On);
    m_OrthoSnapOn = ini.GetInt(kSection, "AbilitaSnapOrto", m_OrthoSnapOn);
}

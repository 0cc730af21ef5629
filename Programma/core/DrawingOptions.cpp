#include "core/DrawingOptions.h"

#include "core/IniFile.h"

namespace {
const char* const kSection = "Options";
}

void CDrawingOptions::Load()
{
    CIniFile ini;
    m_TollUnits = ini.GetDouble(kSection, "TollUnits", 0.02);
    m_MaxNumUndo = ini.GetInt(kSection, "MaxNumUndo", 50);
    m_CAD_BACKUP = ini.GetInt(kSection, "CAD_BACKUP", 0);
    m_SecondsBetweenBackupsCad = ini.GetInt(kSection, "SecondsBetweenBackupsCad", 120);
    m_CAM_BACKUP = ini.GetInt(kSection, "CAM_BACKUP", 1);
    m_SecondsBetweenBackupsCam = ini.GetInt(kSection, "SecondsBetweenBackupsCam", 120);
    m_ZIPPA_CAD_FILE = ini.GetInt(kSection, "ZIPPA_CAD_FILE", 0);
    m_ZIPPA_CAM_FILE = ini.GetInt(kSection, "ZIPPA_CAM_FILE", 0);
    m_IncrementoPercZonaStampaTutto = ini.GetDouble(kSection, "IncrementoPercZonaStampaTutto", 0.002);
}

bool CDrawingOptions::Save() const
{
    CIniFile ini;
    return ini.WriteDouble(kSection, "TollUnits", m_TollUnits) != 0 &&
           ini.WriteInt(kSection, "MaxNumUndo", m_MaxNumUndo) != 0 &&
           ini.WriteInt(kSection, "CAD_BACKUP", m_CAD_BACKUP) != 0 &&
           ini.WriteInt(kSection, "SecondsBetweenBackupsCad", m_SecondsBetweenBackupsCad) != 0 &&
           ini.WriteInt(kSection, "CAM_BACKUP", m_CAM_BACKUP) != 0 &&
           ini.WriteInt(kSection, "SecondsBetweenBackupsCam", m_SecondsBetweenBackupsCam) != 0 &&
           ini.WriteInt(kSection, "ZIPPA_CAD_FILE", m_ZIPPA_CAD_FILE) != 0 &&
           ini.WriteInt(kSection, "ZIPPA_CAM_FILE", m_ZIPPA_CAM_FILE) != 0 &&
           ini.WriteDouble(kSection, "IncrementoPercZonaStampaTutto", m_IncrementoPercZonaStampaTutto) != 0;
}

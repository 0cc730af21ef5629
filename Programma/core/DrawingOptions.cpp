#include "core/DrawingOptions.h"

#include "core/IniFile.h"

namespace {

const char* const kSection = "Options";

// One field list drives both reading and writing, in the settings file's order.
template <typename Options, typename Visit>
void ForEachField(Options& o, Visit&& visit)
{
    visit("GridAngle", o.m_GridAngle);
    visit("PickBoxSizePixel", o.m_PickBoxSizePixel);
    visit("GripSizePixel", o.m_GripSizePixel);
    visit("AperturSizePixel", o.m_AperturSizePixel);
    visit("AutosnapmarkerSizePixel", o.m_AutosnapmarkerSizePixel);
    visit("MagnifyFactor", o.m_MagnifyFactor);
    visit("SecondiDiVitaOSnapElements", o.m_SecondiDiVitaOSnapElements);
    visit("SecondiDiVitaOSnapElementsFar", o.m_SecondiDiVitaOSnapElementsFar);
    visit("AbilitaMultiOSnap", o.m_AbilitaMultiOSnap);
    visit("DimPunto", o.m_DimPunto);
    visit("PercAumentoIngombroPerIntersezioniEstese", o.m_PercAumentoIngombroPerIntersezioniEstese);
    visit("MaxNumLineePolilineaPerVT2PuntiMezzo", o.m_MaxNumLineePolilineaPerVT2PuntiMezzo);
    visit("TollUnits", o.m_TollUnits);
    visit("MaxNumUndo", o.m_MaxNumUndo);
    visit("IncrementoPercZonaStampaTutto", o.m_IncrementoPercZonaStampaTutto);
    visit("CAD_BACKUP", o.m_CAD_BACKUP);
    visit("SecondsBetweenBackupsCad", o.m_SecondsBetweenBackupsCad);
    visit("ZIPPA_CAD_FILE", o.m_ZIPPA_CAD_FILE);
    visit("CadRGBVertT1", o.m_CadRGBVertT1);
    visit("CadRGBVertT2", o.m_CadRGBVertT2);
    visit("CadRGBVertT3", o.m_CadRGBVertT3);
    visit("MOSTRA_INDICE_VERTICI", o.m_MOSTRA_INDICE_VERTICI);
    visit("ZIPPA_CAM_FILE", o.m_ZIPPA_CAM_FILE);
    visit("CAM_BACKUP", o.m_CAM_BACKUP);
    visit("SecondsBetweenBackupsCam", o.m_SecondsBetweenBackupsCam);
    visit("Cam_GripSizePixel", o.m_Cam_GripSizePixel);
    visit("Cam_RGBVertex", o.m_Cam_RGBVertex);
    visit("Cam_RGBStartPoint", o.m_Cam_RGBStartPoint);
    visit("Cam_RGBDirTriangle", o.m_Cam_RGBDirTriangle);
    visit("Cam_RGBBridge", o.m_Cam_RGBBridge);
    visit("Cam_RGBSelBridge", o.m_Cam_RGBSelBridge);
}

struct Reader
{
    CIniFile& ini;
    void operator()(const char* key, double& value) { value = ini.GetDouble(kSection, key, value); }
    void operator()(const char* key, int& value) { value = ini.GetInt(kSection, key, value); }
    void operator()(const char* key, uint32_t& value) { value = uint32_t(ini.GetInt(kSection, key, int(value))); }
};

struct Writer
{
    CIniFile& ini;
    bool ok = true;
    void operator()(const char* key, double value) { ok = ini.WriteDouble(kSection, key, value) != 0 && ok; }
    void operator()(const char* key, int value) { ok = ini.WriteInt(kSection, key, value) != 0 && ok; }
    void operator()(const char* key, uint32_t value) { ok = ini.WriteInt(kSection, key, int(value)) != 0 && ok; }
};

}  // namespace

void CDrawingOptions::Load()
{
    CIniFile ini;
    ForEachField(*this, Reader{ini});
}

bool CDrawingOptions::Save() const
{
    CIniFile ini;
    Writer writer{ini};
    ForEachField(*this, [&](const char* key, auto value) { writer(key, value); });
    return writer.ok;
}

#include "core/DrawingOptions.h"

#include "core/IniFile.h"

#include <cmath>

namespace {

const char* const kSection = "Options";
const char* const kOldAnglesCount = "Num_PolarSnapAltriAngoli";
const char* const kAnglesCount = "Num_PolarSnapAltriAngoli2";

// One field list per stretch of the settings file drives both reading and
// writing, in the file's order; the additional polar angles come between
// the first two.
template <typename Options, typename Visit>
void ForEachGridField(Options& o, Visit&& visit)
{
    visit("GridSizeX", o.m_GridSizeX);
    visit("GridSizeY", o.m_GridSizeY);
    visit("GridOffsetX", o.m_GridOffsetX);
    visit("GridOffsetY", o.m_GridOffsetY);
    visit("GridAngle", o.m_GridAngle);
    visit("PolarSnapOffset", o.m_PolarSnapOffset);
    visit("PolarSnapStep", o.m_PolarSnapStep);
    visit("PolarSnapMagnet", o.m_PolarSnapMagnet);
    visit("PolarSnapRelative", o.m_PolarSnapRelative);
    visit("PolarSnapUsaAltriAngoli", o.m_PolarSnapUsaAltriAngoli);
}

template <typename Options, typename Visit>
void ForEachEditorField(Options& o, Visit&& visit)
{
    visit("RadialSnapSpace", o.m_RadialSnapSpace);
    visit("PickBoxSizePixel", o.m_PickBoxSizePixel);
    visit("GripSizePixel", o.m_GripSizePixel);
    visit("GripSizePixelT4", o.m_GripSizePixelT4);
    visit("AperturSizePixel", o.m_AperturSizePixel);
    visit("AutosnapmarkerSizePixel", o.m_AutosnapmarkerSizePixel);
    visit("MagnifyFactor", o.m_MagnifyFactor);
    visit("LenLineeCursor", o.m_LenLineeCursor);
    visit("SnapmarkerSizePixel", o.m_SnapmarkerSizePixel);
    visit("SmartSnapmarkerSizePixel", o.m_SmartSnapmarkerSizePixel);
    visit("CosCursor", o.m_CosCursor);
    visit("SinCursor", o.m_SinCursor);
    visit("SecondiDiVitaOSnapElements", o.m_SecondiDiVitaOSnapElements);
    visit("SecondiDiVitaOSnapElementsFar", o.m_SecondiDiVitaOSnapElementsFar);
    visit("AbilitaMultiOSnap", o.m_AbilitaMultiOSnap);
    visit("AbilitaCurvaLampeggianteSottoSelezione", o.m_AbilitaCurvaLampeggianteSottoSelezione);
    visit("DimPunto", o.m_DimPunto);
    visit("PercAumentoIngombroPerIntersezioniEstese", o.m_PercAumentoIngombroPerIntersezioniEstese);
    visit("MaxNumLineePolilineaPerVT2PuntiMezzo", o.m_MaxNumLineePolilineaPerVT2PuntiMezzo);
    visit("VisualizzaLineediRiferimento", o.m_VisualizzaLineediRiferimento);
    visit("VisualizzaTooltipSuCursore", o.m_VisualizzaTooltipSuCursore);
    visit("TollUnits", o.m_TollUnits);
    visit("MinAreaRegioneHatchPixels", o.m_MinAreaRegioneHatchPixels);
    visit("AltezzaTestoDefault", o.m_AltezzaTestoDefault);
    visit("MIRRTEXT", o.m_MIRRTEXT);
    visit("MaxNumUndo", o.m_MaxNumUndo);
    visit("IncrementoPercZonaStampaTutto", o.m_IncrementoPercZonaStampaTutto);
    visit("CAD_BACKUP", o.m_CAD_BACKUP);
    visit("SecondsBetweenBackupsCad", o.m_SecondsBetweenBackupsCad);
    visit("RitardoPopUpMenuMillisec", o.m_RitardoPopUpMenuMillisec);
    visit("APPLICA_RIGHTCLICK_ENTER", o.m_APPLICA_RIGHTCLICK_ENTER);
    visit("ZIPPA_CAD_FILE", o.m_ZIPPA_CAD_FILE);
    visit("CadBGColor", o.m_CadBGColor);
    visit("ColoreRGBLineaCostruzione", o.m_ColoreRGBLineaCostruzione);
    visit("ColoreTestoEditViewCad", o.m_ColoreTestoEditViewCad);
    visit("ColoreSfondoTestoEditViewCad", o.m_ColoreSfondoTestoEditViewCad);
    visit("NomeFontEditView", o.m_NomeFontEditView);
    visit("StileTestoEditView", o.m_StileTestoEditView);
    visit("AltezzaTestoEditView", o.m_AltezzaTestoEditView);
    visit("CadRGBVertT1", o.m_CadRGBVertT1);
    visit("CadRGBVertT2", o.m_CadRGBVertT2);
    visit("CadRGBVertT3", o.m_CadRGBVertT3);
    visit("CadRGBVertT4", o.m_CadRGBVertT4);
    visit("CadRGBVertHover", o.m_CadRGBVertHover);
    visit("CadRGBVertSnapped", o.m_CadRGBVertSnapped);
    visit("MOSTRA_INDICE_VERTICI", o.m_MOSTRA_INDICE_VERTICI);
    visit("CadRGBOSnaps", o.m_CadRGBOSnaps);
    visit("CadRGBOrthoMarker", o.m_CadRGBOrthoMarker);
    visit("CadRGBSmartMarker", o.m_CadRGBSmartMarker);
    visit("CAD_APPROSSIMA_IN_ARCHI_REGIONI", o.m_CAD_APPROSSIMA_IN_ARCHI_REGIONI);
    visit("BANDING_DISABLED", o.m_BANDING_DISABLED);
}

template <typename Options, typename Visit>
void ForEachCamField(Options& o, Visit&& visit)
{
    visit("ZIPPA_CAM_FILE", o.m_ZIPPA_CAM_FILE);
    visit("CAM_BACKUP", o.m_CAM_BACKUP);
    visit("SecondsBetweenBackupsCam", o.m_SecondsBetweenBackupsCam);
    visit("CamBGColor", o.m_CamBGColor);
    visit("iCamMaterialBlockColor", o.m_iCamMaterialBlockColor);
    visit("CamMaterialBlockTransparency", o.m_CamMaterialBlockTransparency);
    visit("ColoreTestoEditViewCam", o.m_ColoreTestoEditViewCam);
    visit("ColoreSfondoTestoEditViewCam", o.m_ColoreSfondoTestoEditViewCam);
    visit("Cam_AggiungiCentroACerchiInImportazione", o.m_Cam_AggiungiCentroACerchiInImportazione);
    visit("Cam_ConvertiPolilineeChiuseInRegioniInImportazione",
          o.m_Cam_ConvertiPolilineeChiuseInRegioniInImportazione);
    visit("CAM_APPROSSIMA_IN_ARCHI_REGIONI", o.m_CAM_APPROSSIMA_IN_ARCHI_REGIONI);
    visit("CAM_APPROSSIMA_IN_ARCHI_POLILINEE", o.m_CAM_APPROSSIMA_IN_ARCHI_POLILINEE);
    visit("Cam_GripSizePixel", o.m_Cam_GripSizePixel);
    visit("Cam_RGBVertex", o.m_Cam_RGBVertex);
    visit("Cam_RGBStartPoint", o.m_Cam_RGBStartPoint);
    visit("Cam_RGBDirTriangle", o.m_Cam_RGBDirTriangle);
    visit("Cam_RGBBridge", o.m_Cam_RGBBridge);
    visit("Cam_RGBSelBridge", o.m_Cam_RGBSelBridge);
    visit("Cam_ShowWorkingToolpath_Type", o.m_Cam_ShowWorkingToolpath_Type);
    visit("Cam_ShowRapidMoves_Type", o.m_Cam_ShowRapidMoves_Type);
    visit("Cam_ShowPlunge_Type", o.m_Cam_ShowPlunge_Type);
    visit("Cam_ShowPoints_Type", o.m_Cam_ShowPoints_Type);
    visit("Cam_ApplyThickness_Type", o.m_Cam_ApplyThickness_Type);
    visit("CAM_DOTTED_RAPID_MOVES", o.m_CAM_DOTTED_RAPID_MOVES);
    visit("CAM_SHOW_ELEMENTS_NUMBER", o.m_CAM_SHOW_ELEMENTS_NUMBER);
    visit("Cam_RGBWorkingToolpath", o.m_Cam_RGBWorkingToolpath);
    visit("Cam_RGBWorkingToolpathSel", o.m_Cam_RGBWorkingToolpathSel);
    visit("Cam_RGBRapidMoves", o.m_Cam_RGBRapidMoves);
    visit("Cam_RGBRapidMovesSel", o.m_Cam_RGBRapidMovesSel);
    visit("Cam_RGBPlunges", o.m_Cam_RGBPlunges);
    visit("Cam_RGBPlungesSel", o.m_Cam_RGBPlungesSel);
    visit("TollCamMM", o.m_TollCamMM);
    visit("TollCamInches", o.m_TollCamInches);
}

// A double is read from its text so that a missing key keeps the exact
// default (the direct mode would round it through "%.8lf"); a value that is
// not a number keeps it too.
bool ReadDouble(CIniFile& ini, const char* key, double& value)
{
    const CString text = ini.GetString(kSection, key, "");
    if (text.IsEmpty())
        return false;
    const double read = IniTextToDouble(text);
    if (std::isfinite(read))
        value = read;
    return true;
}

struct Reader
{
    CIniFile& ini;
    void operator()(const char* key, double& value) { ReadDouble(ini, key, value); }
    void operator()(const char* key, int& value) { value = ini.GetInt(kSection, key, value); }
    void operator()(const char* key, uint32_t& value) { value = uint32_t(ini.GetInt(kSection, key, int(value))); }
    void operator()(const char* key, CString& value) { value = ini.GetString(kSection, key, value); }
};

struct Writer
{
    CIniFile& ini;
    bool ok = true;
    void operator()(const char* key, double value) { ok = ini.WriteDouble(kSection, key, value) != 0 && ok; }
    void operator()(const char* key, int value) { ok = ini.WriteInt(kSection, key, value) != 0 && ok; }
    void operator()(const char* key, uint32_t value) { ok = ini.WriteInt(kSection, key, int(value)) != 0 && ok; }
    void operator()(const char* key, const CString& value) { ok = ini.WriteString(kSection, key, value) != 0 && ok; }
};

CString AngleKey(size_t i)
{
    return CString::Formatted("PolarSnapAltriAngoli#%zu", i);
}

// The count moved from the old key to its successor once; a file that
// still counts in the old key is moved on reading. The angles end at the
// first missing key, so that a damaged count reads no more than the file
// holds.
std::vector<double> ReadPolarAngles(CIniFile& ini)
{
    int count = ini.GetInt(kSection, kOldAnglesCount, 0);
    if (count == CDrawingOptions::kAnglesCountMoved)
        count = ini.GetInt(kSection, kAnglesCount, 0);
    else
        ini.WriteInt(kSection, kOldAnglesCount, CDrawingOptions::kAnglesCountMoved);
    std::vector<double> angles;
    for (size_t i = 0; count > 0 && i < size_t(count); ++i) {
        double angle = 0.0;
        if (!ReadDouble(ini, AngleKey(i), angle))
            break;
        angles.push_back(angle);
    }
    return angles;
}

// Spacings that steps divide by: one not above zero would make the grid and
// the snaps loop without end, and one below this would be written, with
// eight decimals, as zero.
constexpr double kLeastSpacing = 1e-6;

void KeepSpacingsPositive(CDrawingOptions& o)
{
    const CDrawingOptions defaults;
    for (auto field : {&CDrawingOptions::m_GridSizeX, &CDrawingOptions::m_GridSizeY,
                       &CDrawingOptions::m_PolarSnapStep, &CDrawingOptions::m_RadialSnapSpace}) {
        if (!(o.*field >= kLeastSpacing))
            o.*field = defaults.*field;
    }
}

}  // namespace

void CDrawingOptions::Load()
{
    CIniFile ini;
    LoadFrom(ini);
}

bool CDrawingOptions::Save() const
{
    CIniFile ini;
    return SaveTo(ini);
}

void CDrawingOptions::LoadFrom(CIniFile& ini)
{
    Reader reader{ini};
    ForEachGridField(*this, reader);
    m_PolarSnapAltriAngoli = ReadPolarAngles(ini);
    ForEachEditorField(*this, reader);
    // Compressed saving and periodic backups of CAD drawings stay off.
    m_ZIPPA_CAD_FILE = 0;
    m_CAD_BACKUP = 0;
    ForEachCamField(*this, reader);
    KeepSpacingsPositive(*this);
}

bool CDrawingOptions::SaveTo(CIniFile& ini) const
{
    Writer writer{ini};
    auto write = [&](const char* key, const auto& value) { writer(key, value); };
    ForEachGridField(*this, write);
    // The old count key is marked too, so that a file saved before it was
    // ever read keeps its angles.
    writer(kOldAnglesCount, kAnglesCountMoved);
    writer(kAnglesCount, int(m_PolarSnapAltriAngoli.size()));
    for (size_t i = 0; i < m_PolarSnapAltriAngoli.size(); ++i)
        writer(AngleKey(i), m_PolarSnapAltriAngoli[i]);
    ForEachEditorField(*this, [&](const char* key, const auto& value) {
        const void* field = &value;
        if (field == &m_ZIPPA_CAD_FILE || field == &m_CAD_BACKUP)
            writer(key, 0);
        else
            writer(key, value);
    });
    ForEachCamField(*this, write);
    return writer.ok;
}

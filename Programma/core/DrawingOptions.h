#pragma once

#include "platform/CString.h"

#include <cstdint>
#include <vector>

class CIniFile;

// The drawing options of the CAD and CAM editors (section "Options" of the
// program INI); the fields are named after their keys. Sizes are screen
// pixels, colours 0x00BBGGRR, angles radians, lengths drawing units.
class CDrawingOptions {
public:
    CDrawingOptions() = default;

    // Direct reads and writes of the program INI (ProgramIniPath()).
    void Load();
    bool Save() const;
    // The same on a given file, in either of its modes.
    void LoadFrom(CIniFile& ini);
    bool SaveTo(CIniFile& ini) const;

    void CopyFrom(const CDrawingOptions& other) { *this = other; }

    double m_GridSizeX = 10.0;
    double m_GridSizeY = 10.0;
    double m_GridOffsetX = 0.0;
    double m_GridOffsetY = 0.0;
    double m_GridAngle = 0.0;            // grid rotation; Ortho markers follow it
    double m_PolarSnapOffset = 0.0;      // angle the polar directions are counted from
    double m_PolarSnapStep = 0.7853981633974483;
    double m_PolarSnapMagnet = 0.20943951023931953;  // capture angle
    int m_PolarSnapRelative = 0;
    int m_PolarSnapUsaAltriAngoli = 0;   // also snap to the additional angles
    std::vector<double> m_PolarSnapAltriAngoli;
    double m_RadialSnapSpace = 10.0;
    int m_PickBoxSizePixel = 4;          // half side of the selection square
    int m_GripSizePixel = 4;             // half side of CAD grips
    int m_GripSizePixelT4 = 4;
    int m_AperturSizePixel = 10;         // half side of the object-snap aperture
    int m_AutosnapmarkerSizePixel = 10;  // half side of the object-snap marker
    int m_MagnifyFactor = 1;             // pick and aperture factor while Ctrl is held
    int m_LenLineeCursor = 2000;         // half length of the crosshair lines
    int m_SnapmarkerSizePixel = 6;
    int m_SmartSnapmarkerSizePixel = 6;
    double m_CosCursor = 1.0;
    double m_SinCursor = 0.0;
    int m_SecondiDiVitaOSnapElements = 2;     // life of a snap candidate, seconds
    int m_SecondiDiVitaOSnapElementsFar = 4;  // life of centres and extended intersections
    int m_AbilitaMultiOSnap = 1;         // 1: one candidate per type and entity; 0: per type
    int m_AbilitaCurvaLampeggianteSottoSelezione = 1;
    int m_DimPunto = 3;                  // half size of a point's cross
    // Percentage by which each side of the extents grows for extension snaps.
    int m_PercAumentoIngombroPerIntersezioniEstese = 100;
    // Polylines with at least this many spans show only their arc midpoints
    // as active type-2 grips.
    int m_MaxNumLineePolilineaPerVT2PuntiMezzo = 100;
    int m_VisualizzaLineediRiferimento = 1;
    int m_VisualizzaTooltipSuCursore = 1;
    double m_TollUnits = 0.02;           // tolerance of the active drawing
    int m_MinAreaRegioneHatchPixels = 4;
    double m_AltezzaTestoDefault = 10.0; // height of new texts
    int m_MIRRTEXT = 0;                  // mirroring reverses texts
    int m_MaxNumUndo = 50;               // undo depth of new drawings
    // Margin of a print area that follows the whole drawing, as a fraction
    // of (width + height / 2).
    double m_IncrementoPercZonaStampaTutto = 0.002;
    int m_CAD_BACKUP = 0;                // always 0 after Load
    int m_SecondsBetweenBackupsCad = 120;
    int m_RitardoPopUpMenuMillisec = 200;
    int m_APPLICA_RIGHTCLICK_ENTER = 0;
    int m_ZIPPA_CAD_FILE = 0;            // always 0 after Load
    uint32_t m_CadBGColor = 0xFFFFFF;
    uint32_t m_ColoreRGBLineaCostruzione = 0xFF0000;
    uint32_t m_ColoreTestoEditViewCad = 0xFFFF00;
    uint32_t m_ColoreSfondoTestoEditViewCad = 0x000000;
    CString m_NomeFontEditView = "Courier";
    int m_StileTestoEditView = 0;        // 0 normal, 1 bold, 2 italic, 3 bold italic
    int m_AltezzaTestoEditView = 16;
    uint32_t m_CadRGBVertT1 = 0xFF0000;  // grips of type 1
    uint32_t m_CadRGBVertT2 = 0x00FF00;  // type 2
    uint32_t m_CadRGBVertT3 = 0xFF0000;  // type 3 (radius grips)
    uint32_t m_CadRGBVertT4 = 0x0000FF;
    uint32_t m_CadRGBVertHover = 0x00FFFF;
    uint32_t m_CadRGBVertSnapped = 0x0000FF;
    int m_MOSTRA_INDICE_VERTICI = 0;     // grip index labels
    uint32_t m_CadRGBOSnaps = 0x7FBFFF;
    uint32_t m_CadRGBOrthoMarker = 0xFF0000;
    uint32_t m_CadRGBSmartMarker = 0xFFFF00;
    int m_CAD_APPROSSIMA_IN_ARCHI_REGIONI = 1;
    int m_BANDING_DISABLED = 0;
    int m_ZIPPA_CAM_FILE = 0;
    int m_CAM_BACKUP = 1;
    int m_SecondsBetweenBackupsCam = 120;
    uint32_t m_CamBGColor = 0xFFFFFF;
    int m_iCamMaterialBlockColor = 2;    // palette index
    int m_CamMaterialBlockTransparency = 90;  // percent
    uint32_t m_ColoreTestoEditViewCam = 0xFFFF00;
    uint32_t m_ColoreSfondoTestoEditViewCam = 0x000000;
    int m_Cam_AggiungiCentroACerchiInImportazione = 0;
    int m_Cam_ConvertiPolilineeChiuseInRegioniInImportazione = 0;
    int m_CAM_APPROSSIMA_IN_ARCHI_REGIONI = 1;
    int m_CAM_APPROSSIMA_IN_ARCHI_POLILINEE = 1;
    int m_Cam_GripSizePixel = 3;         // half side of CAM markers
    uint32_t m_Cam_RGBVertex = 0xFF0000;
    uint32_t m_Cam_RGBStartPoint = 0x00FF00;
    uint32_t m_Cam_RGBDirTriangle = 0x00FF00;
    uint32_t m_Cam_RGBBridge = 0x00FFFF;
    uint32_t m_Cam_RGBSelBridge = 0x0000FF;
    // Display scopes: 0 none, 1 selected elements, 2 all.
    int m_Cam_ShowWorkingToolpath_Type = 2;
    int m_Cam_ShowRapidMoves_Type = 1;
    int m_Cam_ShowPlunge_Type = 1;
    int m_Cam_ShowPoints_Type = 1;
    int m_Cam_ApplyThickness_Type = 1;
    int m_CAM_DOTTED_RAPID_MOVES = 1;
    int m_CAM_SHOW_ELEMENTS_NUMBER = 0;
    uint32_t m_Cam_RGBWorkingToolpath = 0x008000;
    uint32_t m_Cam_RGBWorkingToolpathSel = 0x0000FF;
    uint32_t m_Cam_RGBRapidMoves = 0xFFFF00;
    uint32_t m_Cam_RGBRapidMovesSel = 0xFF0000;
    uint32_t m_Cam_RGBPlunges = 0xA4FFA4;
    uint32_t m_Cam_RGBPlungesSel = 0x0080FF;
    double m_TollCamMM = 0.05;
    double m_TollCamInches = 0.002;

    // The old count key holds this once the count has moved to its
    // successor.
    static constexpr int kAnglesCountMoved = 2147483647;
};

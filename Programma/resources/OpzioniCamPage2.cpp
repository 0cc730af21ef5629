/*
 * Registers cursor sizes, the grip size and marker colours as rows, and adds a reset that covers
 * only the grip size and colours.
 */
#include "resources/OpzioniCamPage2.h"

#include "resources/OpzioniCamPage2Ids.h"

#include "core/ProgramOptions.h"

COpzioniCamPage2::COpzioniCamPage2() : COptionsPage(OpzioniCamPage2Ids::kTemplate)
{
    using namespace OpzioniCamPage2Ids;
    CDrawingOptions& o = g_DrawingOptions;
    AddCursorSizes(kCrosshair, kSelectionSquare, kSnapSquare);
    // Must be at least 2 before doubling: typing 3 halves to 1, so 2 is stored and shown as 4.
    AddNumber(kGrips, o.m_Cam_GripSizePixel, true, 1, 2);
    AddSwatch(kVertices, o.m_Cam_RGBVertex);
    AddSwatch(kStartPoints, o.m_Cam_RGBStartPoint);
    AddSwatch(kDirectionTriangles, o.m_Cam_RGBDirTriangle);
    AddSwatch(kBridges, o.m_Cam_RGBBridge);
    AddSwatch(kSelectedBridges, o.m_Cam_RGBSelBridge);
}

bool COpzioniCamPage2::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    BindCommand(OpzioniCamPage2Ids::kReset, "COpzioniCamPage2::ResetToFirstValues", [this] { ResetToFirstValues(); });
    return true;
}

void COpzioniCamPage2::ResetToFirstValues()
{
    const CDrawingOptions first;
    CDrawingOptions& o = g_DrawingOptions;
    o.m_Cam_GripSizePixel = first.m_Cam_GripSizePixel;
    o.m_Cam_RGBVertex = first.m_Cam_RGBVertex;
    o.m_Cam_RGBStartPoint = first.m_Cam_RGBStartPoint;
    o.m_Cam_RGBDirTriangle = first.m_Cam_RGBDirTriangle;
    o.m_Cam_RGBBridge = first.m_Cam_RGBBridge;
    o.m_Cam_RGBSelBridge = first.m_Cam_RGBSelBridge;
    // Without this the edit would keep the old grip size and StoreControls would write it back
    // over the reset.
    FillControls();
}

#include "cad/ui/ViewCadWindow.h"

#include "cad/ui/CadWindowCommands.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurves.h"
#include "resources/LayerManagerDlg.h"

// The resource managers the view's commands open.
void CViewCadWindow::BindDialogs()
{
    BindCommand(ID_CAD_LAYERS, "CViewCad::OnLayers", [this] { ShowLayerManager(); });
}

void CViewCadWindow::ShowLayerManager()
{
    CCadDrawing& drawing = GetDrawing();
    CTLXCurves* curves = drawing.GetCurves();
    if (!curves)
        return;
    CLayerManagerInputs inputs;
    inputs.curves = curves;
    inputs.palette = &drawing.GetPalette();
    inputs.lineTypes = &curves->GetLineTypes();
    inputs.lineWeights = &drawing.GetLineWeights();
    CLayerManagerDlg dialog(inputs, this);
    if (dialog.DoModal() == IDOK) {
        dialog.Commit();
        drawing.SetModified();
    }
    Redraw();
}

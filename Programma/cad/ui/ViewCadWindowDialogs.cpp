/*
 * Binds and runs the layer manager and the DXF export, two modal dialogs on the window's drawing.
 * Both methods give up with false when the drawing has no curves or the user cancels.
 */
#include "cad/ui/ViewCadWindow.h"

#include "cad/ui/CadWindowCommands.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurves.h"
#include "core/Globals.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/WaitCursor.h"
#include "resources/LayerListPickers.h"
#include "resources/LayerManagerDlg.h"

// The resource managers the view's commands open.
void CViewCadWindow::BindDialogs()
{
    BindCommand(ID_CAD_LAYERS, "CViewCad::OnLayers", [this] { ShowLayerManager(); });
    BindCommand(ID_CAD_EXPORT_DXF, "CViewCad::OnExportDxf", [this] { ExportDxf(); });
}

bool CViewCadWindow::ExportDxf()
{
    CCadDrawing& drawing = GetDrawing();
    if (!drawing.GetCurves())
        return false;
    CFileDialog dialog(false, ".dxf", drawing.GetDxfExportName(), "DXF file (*.dxf)|*.dxf||", this);
    if (dialog.DoModal() != IDOK)
        return false;
    // Created only after the file dialog has closed, so the wait cursor covers just the writing.
    CWaitCursor wait;
    return drawing.ExportDxfFile(dialog.GetPathName()) != 0;
}

bool CViewCadWindow::ShowLayerManager()
{
    CCadDrawing& drawing = GetDrawing();
    CTLXCurves* curves = drawing.GetCurves();
    if (!curves)
        return false;
    CLayerManagerInputs inputs;
    inputs.curves = curves;
    inputs.palette = &drawing.GetPalette();
    inputs.lineTypes = &curves->GetLineTypes();
    inputs.lineWeights = &drawing.GetLineWeights();
    inputs.categories = &drawing.GetLayerCategories();
    CLayerListDialogPickers pickers(*curves, drawing.GetPalette(), g_LinePatternsFolder, this);
    pickers.SetLineWeights(drawing.GetLineWeights());
    // Only a pointer is handed over, so the pickers must stay alive until the dialog is finished
    // with.
    inputs.pickers = &pickers;
    CLayerManagerDlg dialog(inputs, this);
    const bool ok = dialog.DoModal() == IDOK;
    if (ok) {
        // Commit comes before the layer box is refilled, so the box shows the layers as they are
        // after the changes.
        dialog.Commit(drawing);
        drawing.SetModified();
        FillFormatLayerBox();
    }
    // Runs after Cancel too, unlike the steps above.
    Redraw();
    return ok;
}

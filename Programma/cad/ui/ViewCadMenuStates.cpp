/*
 * Binds the view's edit, clipboard, raster and layer commands to their handlers and to the rules
 * that enable them in the menus. The update handlers read state at the moment they are asked: the
 * undo manager, the selection summary kept by Redraw, the view's own clipboard or the system's.
 * The commands act on the drawing and then redraw, which also renews that summary for the next
 * update.
 */
#include "cad/ui/ViewCadWindow.h"

#include "cad/ViewCad.h"
#include "cad/edit/CadEditTexts.h"
#include "cad/ui/CadWindowCommands.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/TLXCurves.h"
#include "drawing/entities/TLXLayers.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/Wnd.h"

void CViewCadWindow::BindMenuStates()
{
    BindReferenceLines();
    BindUpdate(ID_CAD_UNDO, [this](CCmdUI& ui) {
        // One answer decides both the enabling and the text, so the two cannot disagree within an
        // update.
        const bool possible = CanUndo();
        ui.Enable(possible);
        ui.SetText(UndoMenuText(false, possible, UndoDescription()).c_str());
    });
    BindUpdate(ID_CAD_REDO, [this](CCmdUI& ui) {
        const bool possible = CanRedo();
        ui.Enable(possible);
        ui.SetText(UndoMenuText(true, possible, RedoDescription()).c_str());
    });
    // The count comes from the summary last taken, so a change of selection reaches these items
    // once Redraw has run.
    for (UINT id : {ID_CAD_COPY_CLIP, ID_CAD_CUT_CLIP, ID_CAD_COPY_BASE, ID_CAD_LAYER_OF_OBJECT})
        BindUpdate(id, [this](CCmdUI& ui) { ui.Enable(m_selection.editable > 0); });
    for (UINT id : {ID_CAD_PASTE_CLIP, ID_CAD_PASTE_ORIGINAL})
        BindUpdate(id, [this](CCmdUI& ui) { ui.Enable(m_clipboard.HasClipboard()); });
    // Entities are pasted from the view's clipboard object, text from the system clipboard, so
    // this test needs nothing of the view.
    BindUpdate(ID_CAD_PASTE_TEXT, [](CCmdUI& ui) { ui.Enable(ClipboardHasText()); });
    BindCommand(ID_CAD_PASTE_TEXT, "CViewCad::OnPasteTextToCommandLine", [this] { PasteTextToCommandLine(); });
    for (UINT id : {ID_CAD_RASTER_LINE_COLOR, ID_CAD_REMOVE_RASTER})
        BindUpdate(id, [this](CCmdUI& ui) { ui.Enable(GetDrawing().GetRaster().HasImage()); });
    BindCommand(ID_CAD_RASTER_LINE_COLOR, "CViewCad::SetBackgroundImageLineColor",
                [this] { SetBackgroundImageLineColor(); });
    BindCommand(ID_CAD_LAYER_OF_OBJECT, "CViewCad::OnMakeObjectLayerCurrent", [this] { MakeObjectLayerCurrent(); });
    BindCommand(ID_CAD_REMOVE_RASTER, "CViewCad::RemoveBackgroundImage", [this] {
        GetDrawing().GetRaster().Remove();
        Redraw();
    });
}

void CViewCadWindow::SetBackgroundImageLineColor()
{
    CCadDrawing& drawing = GetDrawing();
    CColorDialog dialog(drawing.GetRaster().Stored().fadeColor, this);
    // The dialog starts at the stored fade colour; leaving it without OK changes neither the
    // picture nor the modified flag.
    if (dialog.DoModal() != IDOK)
        return;
    drawing.SetRasterImageGray(dialog.GetColor());
    drawing.SetModified();
    Redraw();
}

// Only the first line: a line break would run what is typed.
void CViewCadWindow::PasteTextToCommandLine()
{
    const CString text = GetClipboardText();
    // Clipboard text "line\r\n10,10" is typed as "LINE". With no line break the search gives npos
    // and substr takes the whole text; a leading break gives an empty line.
    CString line(text.str().substr(0, text.str().find_first_of("\r\n")));
    line.MakeUpper();
    Model().Transcript().Type(line);
    // The text has only been typed, so the panel takes the focus and the user's Enter can run it.
    if (GetEditPanel())
        GetEditPanel()->SetFocus();
}

// The layer of the first selected entity becomes the current one.
void CViewCadWindow::MakeObjectLayerCurrent()
{
    CTLXCurves& curves = *GetDrawing().GetCurves();
    for (int i = 0; i < curves.GetCount(); ++i) {
        const CTLXCurve& entity = *curves.GetItem(i);
        // Print areas are passed over, so a selected one ahead of a selected line does not decide
        // the layer.
        if (entity.IsSelected() && entity.GetKind() != CTLXCurve::kPrintArea) {
            if (GetDrawing().GetLayer(entity.GetLayer()))
                curves.GetLayers().SetCurrent(entity.GetLayer());
            // The search ends at the first match even when its layer is not found; the current
            // layer then stays as it was.
            break;
        }
    }
    Redraw();
}

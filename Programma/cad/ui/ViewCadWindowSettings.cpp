/*
 * Opens the options sheet, the properties of the selection and the printing layout sheet, and
 * turns the layout's paper. The methods that edit the drawing share one pattern: inside RunCommand
 * they lock the entities, open a commit, save each object before it can change and push the step
 * only when the change is kept. A commit left without a push puts the saved copies back, which is
 * how a cancelled dialog is undone.
 */
#include "cad/ui/ViewCadWindow.h"

#include "cad/ViewCad.h"
#include "cad/ui/CadWindowCommands.h"
#include "cad/ui/DocCad.h"
#include "core/ProgramOptions.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/document/DrawingCommit.h"
#include "drawing/document/UndoStep.h"
#include "drawing/entities/TLXCurve.h"
#include "drawing/entities/PrintAreaData.h"
#include "drawing/entities/TLXCurves.h"
#include "platform/PrinterPage.h"
#include "platform/StringTable.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/Document.h"
#include "platform/widgets/WinApp.h"
#include "resources/ObjectPropertiesDlg.h"
#include "resources/OpzioniSheet.h"
#include "resources/StampaSheet.h"

#include <iterator>
#include <mutex>
#include <vector>

namespace {

constexpr unsigned IDS_MODIFYING_LAYOUT = 63883;
constexpr unsigned IDS_LAYOUT_MODIFIED = 63886;
constexpr unsigned IDS_MODIFYING_OBJECTS = 63977;
constexpr unsigned IDS_MODIFIED_OBJECTS = 63978;

CString SettingsText(unsigned id, int count)
{
    static constexpr StringRow rows[] = {
        {IDS_MODIFYING_LAYOUT, "Modifying printing layout"},
        {IDS_LAYOUT_MODIFIED, "Printing layout modified"},
        {IDS_MODIFYING_OBJECTS, "Modifying %i objects"},
        {IDS_MODIFIED_OBJECTS, "Modifed %i objects"},
    };
    static std::once_flag once;
    std::call_once(once, [] { RegisterDefaultStrings(rows, std::size(rows)); });
    // The count fills the %i of the object texts, so 3 gives "Modifying 3 objects"; the layout
    // texts have no %i and their callers pass 0.
    return CString::Formatted(LoadResString(id).c_str(), count);
}

// Every open CAD drawing takes the options of the sheet.
class CCadOptionsHost : public IOptionsHost {
public:
    void ApplyOptions(bool undoDepthChanged) override
    {
        CWinApp* app = AfxGetApp();
        if (!app)
            return;
        for (const auto& docTemplate : app->GetDocTemplates())
            for (CDocument* document : docTemplate->GetDocuments()) {
                // The templates' documents are held as plain CDocument, so those that are not CAD
                // drawings are passed over.
                auto* cad = dynamic_cast<CDocCad*>(document);
                if (!cad)
                    continue;
                CCadDrawing& drawing = cad->GetDrawing();
                if (undoDepthChanged)
                    drawing.GetUndoManager().SetMaxDepth(g_DrawingOptions.m_MaxNumUndo);
                // The geometry is regenerated before the windows redraw, so that they show it
                // under the new options.
                if (CTLXCurves* curves = drawing.GetCurves())
                    curves->RegenerateAll();
                for (CView* view : cad->GetViews())
                    if (auto* window = dynamic_cast<CViewCadWindow*>(view))
                        window->Redraw();
            }
    }
};

}  // namespace

// The options sheet, the selection's properties and the printing layout.
void CViewCadWindow::BindSettings()
{
    BindCommand(ID_CAD_PRINT_LAYOUT, "CViewCad::EditCurrentPrintLayout", [this] { EditCurrentPrintLayout(); });
    BindUpdate(ID_CAD_PRINT_LAYOUT, [this](CCmdUI& ui) { ui.Enable(m_printLayoutId > 0); });
    BindCommand(ID_CAD_OPTIONS, "CViewCad::ShowOptions", [this] { ShowOptions(); });
    BindCommand(ID_CAD_PROPERTIES, "CViewCad::EditSelectionProperties", [this] { EditSelectionProperties(); });
}

void CViewCadWindow::ShowOptions()
{
    // The host lives on the stack, which suffices because the sheet is modal and declared after
    // it, and so is destroyed first.
    CCadOptionsHost host;
    COpzioniSheet sheet(host, GetDrawing().GetCurves(), this);
    sheet.DoModal();
    m_model->EndCommand(true, true, false, true);
}

// The dialog's changes are one undo step; a dialog that changed nothing
// leaves none, and the selection as it was.
void CViewCadWindow::EditSelectionProperties()
{
    CCadDrawing& drawing = GetDrawing();
    CTLXCurves* curves = drawing.GetCurves();
    const int count = curves ? curves->CountSelected() : 0;
    // With nothing selected, or no entity list, the command ends without a dialog or an undo step.
    if (count == 0) {
        m_model->EndCommand(false, true, false, true);
        return;
    }
    std::vector<int32_t> selected;
    const bool changed = drawing.RunCommand([&] {
        auto lock = curves->LockEntities();
        // Declared after the lock, the commit is destroyed before it, so the saved copies go back
        // while the entities are still locked.
        CDrawingCommit commit(drawing, CUndoStep::kModify);
        curves->SetAllGeometryChanged(false);
        for (int i = 0; i < curves->GetCount(); ++i)
            if (CTLXCurve* entity = curves->GetItem(i); entity && entity->IsSelected()) {
                // The copy is taken before the dialog opens, since the dialog can change the
                // entities and have them redrawn while it is still up.
                commit.Step().SaveObject(*entity, 1);
                // Ids are kept instead of pointers, so reselecting after a cancel does not depend
                // on an entity's address surviving the restore.
                selected.push_back(entity->GetId());
            }
        CObjectPropertiesDlg dialog(drawing, [this] { Redraw(); }, this);
        dialog.DoModal();
        // Leaving without a push is what cancels the changes; the modified flag is not set either.
        if (dialog.GetResult() == 0)
            return false;
        commit.Push(SettingsText(IDS_MODIFIED_OBJECTS, count));
        drawing.SetModified();
        m_model->Transcript().ShowPrompt(SettingsText(IDS_MODIFYING_OBJECTS, count), false, 1000);
        return true;
    });
    // The unused step put back the saved copies, which hold no selection.
    if (!changed)
        for (int32_t id : selected)
            if (CTLXCurve* entity = curves->FindById(id))
                entity->SetSelected(true, 1);
    m_model->EndCommand(false, true, false, true);
}

// The layout sheet on the drawing's current printing layout (a default one
// made when there is none); OK makes its changes one undo step.
void CViewCadWindow::EditCurrentPrintLayout()
{
    CCadDrawing& drawing = GetDrawing();
    CTLXCurves* curves = drawing.GetCurves();
    if (!curves)
        return;
    m_model->UnselectAll(false);
    Redraw();
    drawing.RunCommand([&] {
        auto lock = curves->LockEntities();
        CDrawingCommit commit(drawing, CUndoStep::kModify);
        CTLXCurve* area = EnsurePrintLayout();
        if (!area)
            return;
        // The sheet works on the layout entity itself, so its copy must be saved first for a
        // cancel to have something to put back.
        commit.Step().SaveObject(*area, 1);
        CStampaSheet sheet(*area, false, *curves, this);
        if (sheet.DoModal() != IDOK)
            return;
        // The print area is rebuilt from the accepted settings before the step is pushed, so the
        // step closes on the finished layout.
        area->RebuildPrintArea(curves, nullptr);
        commit.Push(SettingsText(IDS_MODIFYING_LAYOUT, 0));
        drawing.SetModified();
        m_model->Transcript().ShowPrompt(SettingsText(IDS_LAYOUT_MODIFIED, 0), false, 1000);
    });
    m_model->EndCommand(true, true, false, true);
}

// Swaps the paper's width and height in the layout's stored printer settings, as one undo step:
// 210 by 297 mm becomes 297 by 210, and a second turn restores it. The preview's request to turn
// the paper ends here.
void CViewCadWindow::TurnLayoutPaper()
{
    CCadDrawing& drawing = GetDrawing();
    CTLXCurves* curves = drawing.GetCurves();
    if (!curves)
        return;
    drawing.RunCommand([&] {
        auto lock = curves->LockEntities();
        CTLXCurve* area = EnsurePrintLayout();
        if (!area)
            return;
        CDrawingCommit commit(drawing, CUndoStep::kModify);
        // The settings below are edited in place inside the entity, so the copy has to be saved
        // before them.
        commit.Step().SaveObject(*area, 1);
        uint8_t* settings = area->GetPrintArea()->m_deviceMode;
        CPrinterPage page = GetPrinterPage(settings);
        std::swap(page.widthMm, page.heightMm);
        // The printer's name is read from the same settings and written back with the turned page,
        // so the layout keeps its printer.
        SetPrinterSettings(settings, GetPrinterName(settings).c_str(), page);
        area->RebuildPrintArea(curves, nullptr);
        commit.Push(SettingsText(IDS_MODIFYING_LAYOUT, 0));
        drawing.SetModified();
        m_model->Transcript().ShowPrompt(SettingsText(IDS_LAYOUT_MODIFIED, 0), false, 1000);
    });
    m_model->EndCommand(true, true, false, true);
}

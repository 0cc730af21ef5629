#include "cad/ui/ChildFrameCad.h"

#include "cad/ui/CadWindowCommands.h"
#include "cad/ui/DocCad.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "cad/ui/ViewCadWindow.h"
#include "platform/widgets/CommandDispatcher.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "core/ActionLog.h"
#include "core/CsvValueMap.h"
#include "core/Globals.h"
#include "core/ProgramOptions.h"
#include "drawing/document/CadDrawing.h"
#include "drawing/entities/TLXCurves.h"
#include "ui/FormatBarHost.h"
#include "ui/StatusPaneHost.h"


namespace {

// The CAD window's toolbars: main, modify, snap and format.
constexpr unsigned kCadMainBar = 278, kCadModifyBar = 294, kCadSnapBar = 295, kCadFormatBar = 325;

}  // namespace

// The Edit menu's keys under the shortcut file's; the file's unknown keys
// were told at start-up.
void CChildFrameCad::BindKeys()
{
    std::map<CString, CString> keys = CadWindowKeys();
    for (const auto& [key, word] : g_ShortcutKeys.Map())
        keys[key] = word;
    GetMDIFrame()->Commands().BindShortcuts(*GetMDIFrame(), keys);
}

void CChildFrameCad::OnMDIActivate(bool activate)
{
    CMDIChildWnd::OnMDIActivate(activate);
    // Going or coming, the CAD bars show as the user left them.
    if (auto* bars = dynamic_cast<IFormatBarHost*>(GetMDIFrame()))
        bars->ShowOnlyBars({kCadMainBar, kCadModifyBar, kCadSnapBar, kCadFormatBar});
    auto* view = dynamic_cast<CViewCadWindow*>(GetActiveView());
    // The frame going inactive may hear so after the next one came in: it
    // takes out only its own pane.
    if (!activate) {
        // A late deactivation leaves the next window's tolerance in force.
        const CMDIChildWnd* active = GetMDIFrame()->MDIGetActive();
        if (!active || active == this)
            g_DrawingTolerance = g_WingOptions.m_TollMM;
        if (view) {
            view->HideSnapPane();
            view->DetachFormatBar();
            view->Activate(false);
        }
        return;
    }
    GetMDIFrame()->Commands().AddTable(CadWindowCommands());
    BindKeys();
    MDIMaximize();
    if (!view)
        return;
    if (auto* host = dynamic_cast<IStatusPaneHost*>(GetMDIFrame())) {
        host->RemoveExtraStatusPanes();
        CRect client;
        GetMDIFrame()->GetClientRect(client);
        view->ShowSnapPane(*host, client.Width());
    }
    if (auto* bar = dynamic_cast<IFormatBarHost*>(GetMDIFrame()))
        view->AttachFormatBar(*bar);
    if (CWnd* preview = GetViewReplacement())
        preview->SetFocus();
    else if (view->GetEditPanel())
        view->GetEditPanel()->SetFocus();
    view->Activate(true);
    CCadDrawing& drawing = view->GetDrawing();
    if (const CTLXCurves* curves = drawing.GetCurves())
        g_DrawingTolerance = curves->GetTolerance();
    drawing.UpdateToleranceScale();
    const CString title = view->GetDocCad().GetTitle();
    g_CadDocumentPath = title;
    LogAction(CString("Switch to " + title.str()));
}

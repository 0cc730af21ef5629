#include "cad/ui/ChildFrameCad.h"

#include "cad/ui/CadWindowCommands.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "cad/ui/ViewCadWindow.h"
#include "platform/widgets/CommandDispatcher.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "ui/StatusPaneHost.h"

void CChildFrameCad::OnMDIActivate(bool activate)
{
    CMDIChildWnd::OnMDIActivate(activate);
    auto* view = dynamic_cast<CViewCadWindow*>(GetActiveView());
    // The frame going inactive may hear so after the next one came in: it
    // takes out only its own pane.
    if (!activate) {
        if (view)
            view->HideSnapPane();
        return;
    }
    GetMDIFrame()->Commands().AddTable(CadWindowCommands());
    MDIMaximize();
    if (auto* host = dynamic_cast<IStatusPaneHost*>(GetMDIFrame()); host && view) {
        host->RemoveExtraStatusPanes();
        view->ShowSnapPane(*host);
    }
    if (view && view->GetEditPanel())
        view->GetEditPanel()->SetFocus();
}

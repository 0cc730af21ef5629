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
    auto* host = dynamic_cast<IStatusPaneHost*>(GetMDIFrame());
    if (host)
        host->RemoveExtraStatusPanes();
    if (!activate)
        return;
    GetMDIFrame()->Commands().AddTable(CadWindowCommands());
    MDIMaximize();
    auto* view = dynamic_cast<CViewCadWindow*>(GetActiveView());
    if (view && host)
        view->ShowSnapPane(*host);
    if (view && view->GetEditPanel())
        view->GetEditPanel()->SetFocus();
}

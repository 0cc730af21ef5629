#include "cad/ui/ChildFrameCad.h"

#include "cad/ui/CadWindowCommands.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "cad/ui/ViewCadWindow.h"
#include "platform/widgets/CommandDispatcher.h"
#include "platform/widgets/MDIFrameWnd.h"

void CChildFrameCad::OnMDIActivate(bool activate)
{
    CMDIChildWnd::OnMDIActivate(activate);
    if (!activate)
        return;
    GetMDIFrame()->Commands().AddTable(CadWindowCommands());
    MDIMaximize();
    if (auto* view = dynamic_cast<CViewCadWindow*>(GetActiveView()); view && view->GetEditPanel())
        view->GetEditPanel()->SetFocus();
}

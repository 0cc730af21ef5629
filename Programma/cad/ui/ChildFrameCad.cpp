#include "cad/ui/ChildFrameCad.h"

#include "cad/ui/ViewCadEditPanel.h"
#include "cad/ui/ViewCadWindow.h"

void CChildFrameCad::OnMDIActivate(bool activate)
{
    CMDIChildWnd::OnMDIActivate(activate);
    if (!activate)
        return;
    MDIMaximize();
    if (auto* view = dynamic_cast<CViewCadWindow*>(GetActiveView()); view && view->GetEditPanel())
        view->GetEditPanel()->SetFocus();
}

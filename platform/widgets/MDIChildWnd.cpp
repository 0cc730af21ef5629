#include "platform/widgets/MDIChildWnd.h"

#include "platform/widgets/Document.h"
#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/View.h"

#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

CMDIChildWnd::~CMDIChildWnd()
{
    // The view's window goes after this frame's, and then it must not reach back.
    if (m_view)
        m_view->m_frame = nullptr;
}

bool CMDIChildWnd::Create(CMDIFrameWnd& mainFrame, UINT menuResourceId)
{
    auto* area = qobject_cast<QMdiArea*>(mainFrame.GetDocumentArea().GetWidget()->parentWidget());
    if (!area)
        return false;
    auto* sub = new QMdiSubWindow();
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    area->addSubWindow(sub);
    m_mainFrame = &mainFrame;
    m_menuId = menuResourceId;
    Attach(sub, true);
    return true;
}

void CMDIChildWnd::InitialUpdateFrame()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(GetWidget());
    if (!sub)
        return;
    OnUpdateFrameTitle(true);
    sub->show();
    MDIActivate();
}

void CMDIChildWnd::ShowInPlaceOfView(CWnd& replacement)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(GetWidget());
    QWidget* widget = replacement.GetWidget();
    if (!sub || !widget || !sub->layout() || &replacement == m_replacement)
        return;
    RestoreView();
    // The view's widget stays in the frame, hidden: it is not reparented, so
    // it keeps its state and comes back as it was.
    widget->setParent(sub);
    sub->layout()->addWidget(widget);
    if (QWidget* view = m_view ? m_view->GetWidget() : nullptr)
        view->hide();
    widget->show();
    m_replacement = &replacement;
    if (m_mainFrame)
        m_mainFrame->FollowViewReplacement();
}

void CMDIChildWnd::RestoreView()
{
    QWidget* widget = m_replacement ? m_replacement->GetWidget() : nullptr;
    m_replacement = nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(GetWidget()); sub && widget) {
        sub->layout()->removeWidget(widget);
        widget->hide();
    }
    if (QWidget* view = m_view ? m_view->GetWidget() : nullptr)
        view->show();
    if (m_mainFrame)
        m_mainFrame->FollowViewReplacement();
}

CDocument* CMDIChildWnd::GetActiveDocument() const { return m_view ? m_view->GetDocument() : nullptr; }

void CMDIChildWnd::MDIActivate()
{
    if (m_mainFrame)
        m_mainFrame->MDIActivate(*this);
}

void CMDIChildWnd::MDIMaximize()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(GetWidget()))
        sub->showMaximized();
}

void CMDIChildWnd::MDIClose()
{
    if (QWidget* sub = GetWidget())
        sub->close();
}

void CMDIChildWnd::TrackSystemMenu(CPoint screenPoint)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(GetWidget());
    if (sub && sub->systemMenu())
        sub->systemMenu()->exec(QPoint(screenPoint.x, screenPoint.y));
}

std::vector<CCmdTarget*> CMDIChildWnd::CommandRoute() const
{
    std::vector<CCmdTarget*> route;
    if (m_replacement) {
        route.push_back(m_replacement);
    } else if (m_view) {
        route.push_back(m_view);
        if (CDocument* document = m_view->GetDocument())
            route.push_back(document);
    }
    return route;
}

bool CMDIChildWnd::OnCmdMsg(UINT id)
{
    for (CCmdTarget* target : CommandRoute()) {
        if (target->OnCmdMsg(id))
            return true;
    }
    return CWnd::OnCmdMsg(id);
}

bool CMDIChildWnd::OnUpdateCmdUI(CCmdUI& ui)
{
    for (CCmdTarget* target : CommandRoute()) {
        if (target->OnUpdateCmdUI(ui))
            return true;
    }
    return CWnd::OnUpdateCmdUI(ui);
}

bool CMDIChildWnd::HandlesCommand(UINT id) const
{
    for (const CCmdTarget* target : CommandRoute()) {
        if (target->HandlesCommand(id))
            return true;
    }
    return CWnd::HandlesCommand(id);
}

void CMDIChildWnd::OnUpdateFrameTitle(bool)
{
    const CDocument* document = GetActiveDocument();
    SetWindowText(document ? document->GetTitle() : CString());
    if (m_mainFrame)
        m_mainFrame->OnUpdateFrameTitle(true);
}

void CMDIChildWnd::OnMDIActivate(bool) {}

void CMDIChildWnd::OnClose()
{
    CDocument* document = GetActiveDocument();
    if (document && !document->CanCloseFrame(this))
        return;
    if (document && document->GetFrames().size() <= 1) {
        document->OnCloseDocument();
        return;
    }
    DestroyWindow();
}

void CMDIChildWnd::PostNcDestroy() { delete this; }

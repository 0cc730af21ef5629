/*
 * Gives a document a widget inside an MDI child window and repaints it through OnDraw. Create must
 * attach the widget before JoinFrame registers the view with frame and document; on destruction
 * both links are undone.
 */
#include "platform/widgets/View.h"

#include "platform/widgets/Document.h"
#include "platform/widgets/MDIChildWnd.h"
#include "platform/widgets/PaintDC.h"

#include <QMdiSubWindow>

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

bool CView::Create(CMDIChildWnd& frame, CDocument& document)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(frame.GetWidget());
    if (!sub)
        return false;
    auto* widget = new QWidget();
    widget->setMouseTracking(true);
    widget->setFocusPolicy(Qt::StrongFocus);
    // Qt then skips clearing the background, so painting has to cover it.
    widget->setAttribute(Qt::WA_OpaquePaintEvent);
    sub->setWidget(widget);
    Attach(widget, true);
    JoinFrame(frame, document);
    return true;
}

void CView::JoinFrame(CMDIChildWnd& frame, CDocument& document)
{
    m_frame = &frame;
    frame.SetActiveView(this);
    document.AddView(this);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr); }

void CView::OnUpdate(CView*) { Invalidate(); }

void CView::OnDraw(CDC*) {}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}

void CView::PostNcDestroy()
{
    // The frame must forget the view before it is deleted.
    if (m_frame && m_frame->GetActiveView() == this)
        m_frame->SetActiveView(nullptr);
    delete this;
}

/*
 * Disables a top-level window on construction and undoes that once, through Restore or the
 * destructor. The saved window pointers double as the mark that Restore is still due.
 */
#include "platform/widgets/ProgressOwner.h"

#include "platform/widgets/MDIFrameWnd.h"
#include "platform/widgets/WinApp.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>


struct CProgressOwner::Windows {
    // QPointer turns null when its widget is destroyed, so Restore can skip a window that closed
    // in the meantime.
    QPointer<QWidget> owner;
    QPointer<QWidget> foreground;
};

CProgressOwner::CProgressOwner(CWnd* owner) : m_windows(std::make_unique<Windows>())
{
    QWidget* window = owner && owner->GetWidget() ? owner->GetWidget()->window()
                      : AfxGetMainWnd()                ? AfxGetMainWnd()->GetWidget()
                                                       : nullptr;
    m_windows->owner = window;
    m_windows->foreground = QApplication::activeWindow();
    // Only a window disabled here is enabled again, so nested holds leave that to the outermost
    // one.
    if (window && window->isEnabled()) {
        window->setEnabled(false);
        m_disabledOwner = true;
    }
}

CProgressOwner::~CProgressOwner() { Restore(); }

void CProgressOwner::Restore()
{
    if (!m_windows)
        return;
    if (m_disabledOwner && m_windows->owner)
        m_windows->owner->setEnabled(true);
    else if (m_windows->foreground)
        m_windows->foreground->activateWindow();
    m_windows.reset();
}

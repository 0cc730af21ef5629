/*
 * Shows one text as the tooltip of one window by filtering that window's Qt tooltip events. Create
 * installs the filter, AddTool supplies the text and Activate turns it on; until those three have
 * run, the events are swallowed and nothing appears.
 */
#include "platform/widgets/ToolTipCtrl.h"

#include "platform/widgets/QtText.h"
#include "platform/widgets/Wnd.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

struct CToolTipCtrl::Impl : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != window || event->type() != QEvent::ToolTip)
            return false;
        if (active && hasTool && !text.isEmpty()) {
            const auto* help = static_cast<QHelpEvent*>(event);
            QToolTip::showText(help->globalPos(), text, window, window->rect());
        } else {
            Hide();
        }
        // Reporting the event as handled keeps the widget from showing a tip of its own, even
        // while this one is inactive.
        return true;
    }

    void Hide() const
    {
        // Qt has one tooltip for the whole program, so the text is compared first: a tip showing
        // another text stays up.
        if (QToolTip::isVisible() && window && QToolTip::text() == text)
            QToolTip::hideText();
    }

    // Becomes null when Qt destroys the widget first, so the destructor then has no filter to
    // remove.
    QPointer<QWidget> window;
    QString text;
    bool hasTool = false;
    bool active = false;
};

CToolTipCtrl::CToolTipCtrl() = default;

CToolTipCtrl::~CToolTipCtrl()
{
    if (!m_impl)
        return;
    m_impl->Hide();
    if (m_impl->window)
        m_impl->window->removeEventFilter(m_impl.get());
}

bool CToolTipCtrl::Create(CWnd& window)
{
    QWidget* widget = window.GetWidget();
    if (!widget || m_impl)
        return false;
    m_impl = std::make_unique<Impl>();
    m_impl->window = widget;
    widget->installEventFilter(m_impl.get());
    return true;
}

bool CToolTipCtrl::IsCreated() const { return m_impl != nullptr; }

bool CToolTipCtrl::AddTool(const char* text)
{
    if (!m_impl || m_impl->hasTool)
        return false;
    m_impl->hasTool = true;
    m_impl->text = ToQString(text);
    return true;
}

int CToolTipCtrl::GetToolCount() const { return m_impl && m_impl->hasTool ? 1 : 0; }

void CToolTipCtrl::UpdateTipText(const char* text)
{
    if (!m_impl || !m_impl->hasTool)
        return;
    // Must run before the text changes, because Hide recognises its tip by the old text.
    m_impl->Hide();
    m_impl->text = ToQString(text);
}

CString CToolTipCtrl::GetTipText() const { return m_impl ? ToCString(m_impl->text) : CString(); }

void CToolTipCtrl::Activate(bool active)
{
    if (!m_impl)
        return;
    if (!active)
        m_impl->Hide();
    m_impl->active = active;
}

bool CToolTipCtrl::IsActive() const { return m_impl && m_impl->active; }

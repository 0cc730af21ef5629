/*
 * Shows a text in a QLabel and keeps the notify flag as a dynamic property of that widget, so the
 * flag can be set only once Create has run.
 */
#include "platform/widgets/Static.h"

#include "platform/widgets/QtText.h"

#include <QLabel>

bool CStatic::Create(const char* text, CWnd* parent, UINT id, const CRect& rect)
{
    auto* label = new QLabel(ToQString(text), parent ? parent->GetWidget() : nullptr);
    label->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    Attach(label, true);
    SetDlgCtrlID(id);
    label->show();
    return true;
}

void CStatic::SetNotify(bool notify)
{
    if (QWidget* widget = GetWidget())
        widget->setProperty("notify", notify);
}

bool CStatic::GetNotify() const
{
    const QWidget* widget = GetWidget();
    // A property that was never set reads as false.
    return widget && widget->property("notify").toBool();
}

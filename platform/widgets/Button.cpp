/*
 * Makes or adopts a Qt button and turns its clicks into the virtual OnClicked. Create builds a
 * push button and hands it to Attach, which makes the connection, so a widget attached from
 * elsewhere gets the same wiring. The check state is not copied: it is read and written on the
 * widget itself.
 */
#include "platform/widgets/Button.h"

#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/QtText.h"

#include <QAbstractButton>
#include <QPushButton>

CButton::CButton() : m_signals(std::make_unique<QObject>()) {}

CButton::~CButton() = default;

bool CButton::Create(CWnd* parent, UINT id, const CRect& rect, const char* caption)
{
    auto* button = new QPushButton(ToQString(caption), parent ? parent->GetWidget() : nullptr);
    button->setProperty("ctrlId", id);
    button->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    Attach(button, true);
    button->show();
    return true;
}

void CButton::Attach(QWidget* widget, bool owns)
{
    // A fresh context object drops the connection made for an earlier widget, so that widget's
    // clicks no longer reach OnClicked.
    m_signals = std::make_unique<QObject>();
    CWnd::Attach(widget, owns);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QObject::connect(button, &QAbstractButton::clicked, m_signals.get(), [this] {
            RunHandler(HandlerPlace(typeid(*this), "OnClicked").c_str(), [this] { OnClicked(); }, false);
        });
    }
}

void CButton::OnClicked() {}

int CButton::GetCheck() const
{
    const auto* button = qobject_cast<const QAbstractButton*>(GetWidget());
    return button && button->isChecked() ? 1 : 0;
}

void CButton::SetCheck(int check)
{
    // Only 1 checks the button; 0 and other values uncheck it.
    if (auto* button = qobject_cast<QAbstractButton*>(GetWidget()))
        button->setChecked(check == 1);
}

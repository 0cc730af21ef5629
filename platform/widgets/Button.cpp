#include "platform/widgets/Button.h"

#include <QAbstractButton>

int CButton::GetCheck() const
{
    const auto* button = qobject_cast<const QAbstractButton*>(GetWidget());
    return button && button->isChecked() ? 1 : 0;
}

void CButton::SetCheck(int check)
{
    if (auto* button = qobject_cast<QAbstractButton*>(GetWidget()))
        button->setChecked(check == 1);
}

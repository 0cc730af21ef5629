#pragma once

#include "platform/widgets/Wnd.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include <string>

// A dialog's control by id, skipping the windows (popups) that share it.
inline QWidget& Control(QWidget& window, UINT id)
{
    for (QWidget* child : window.findChildren<QWidget*>()) {
        if (WidgetControlId(child) == id && !child->isWindow())
            return *child;
    }
    ADD_FAILURE() << "no control " << id;
    return window;
}

// The text a label, edit or button shows.
inline std::string TextOf(QWidget& window, UINT id)
{
    QWidget& control = Control(window, id);
    if (auto* label = qobject_cast<QLabel*>(&control))
        return label->text().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(&control))
        return edit->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(&control))
        return button->text().toStdString();
    return {};
}

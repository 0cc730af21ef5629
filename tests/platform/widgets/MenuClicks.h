#pragma once

#include "platform/widgets/Wnd.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

// The menu bar the main window shows now.
inline QMenuBar* ShownMenuBar(const CWnd& frame)
{
    for (QMenuBar* bar : frame.GetWidget()->findChildren<QMenuBar*>()) {
        if (bar->isVisible())
            return bar;
    }
    return nullptr;
}

// Waits until the menu is up (a popup opens on the next turns of the loop).
inline bool WaitShown(QWidget& popup)
{
    QElapsedTimer clock;
    clock.start();
    while (!popup.isVisible() && clock.elapsed() < 3000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return popup.isVisible();
}

// The item of a popup menu whose text is the given one.
inline QAction* ItemNamed(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Opens the main window's menu of that title with the mouse and clicks its
// item of that text.
inline void ClickMenuItem(const CWnd& frame, const QString& menuTitle, const QString& itemText)
{
    QMenuBar* bar = ShownMenuBar(frame);
    ASSERT_TRUE(bar);
    QMenu* menu = nullptr;
    for (QAction* top : bar->actions()) {
        if (top->menu() && top->text().remove('&') == menuTitle) {
            menu = top->menu();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(top).center());
        }
    }
    ASSERT_TRUE(menu) << menuTitle.toStdString();
    ASSERT_TRUE(WaitShown(*menu)) << menuTitle.toStdString();
    QAction* item = ItemNamed(*menu, itemText);
    ASSERT_TRUE(item) << itemText.toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QApplication::processEvents();
}

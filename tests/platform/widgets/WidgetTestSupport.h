#pragma once

#include "platform/widgets/Wnd.h"
#include "platform/widgets/WinApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>

// Widget tests run on Qt's offscreen platform (or the display the test
// command gives them) inside one Qt application.
class WidgetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
};

// Runs the action on the next modal window that comes up (a dialog or a
// message box), once it is shown.
inline void OnNextModal(std::function<void(QWidget&)> action)
{
    auto* timer = new QTimer(QApplication::instance());
    timer->setObjectName(QStringLiteral("OnNextModal"));
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        action(*modal);
    });
    timer->start();
}

// Drops the actions still waiting for a modal window, so that none of them
// meets the windows of a later test.
inline void DropModalActions()
{
    for (QTimer* timer : QApplication::instance()->findChildren<QTimer*>(QStringLiteral("OnNextModal"),
                                                                         Qt::FindDirectChildrenOnly))
        delete timer;
}

// Clicks the control of the id inside the window.
inline void ClickControl(QWidget& window, UINT id)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (WidgetControlId(button) == id) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "no button " << id;
}

// Runs what is waiting, windows given up for deletion included.
inline void ProcessEvents()
{
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Lets a real display show what was asked of it (screen tests, before a
// screenshot or a pixel probe): events run for a third of a second.
inline void Settle()
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

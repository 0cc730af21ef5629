#pragma once

#include <QTest>
#include <QToolTip>
#include <QWidget>

// Rests the pointer on the widget's point (its window made active, as a
// user's is) and gives back the tip that comes up, empty when none does.
inline QString ToolTipAfterRestingOn(QWidget& widget, QPoint point)
{
    // A hidden tip lingers a moment.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
        return {};
    QWidget* window = widget.window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return {};
    QTest::mouseMove(window, QPoint(window->width() - 1, window->height() - 1));
    QTest::mouseMove(&widget, point);
    if (!QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000))
        return {};
    const QString text = QToolTip::text();
    QToolTip::hideText();
    return text;
}

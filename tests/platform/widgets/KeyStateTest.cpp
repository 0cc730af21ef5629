/*
 * Feeds key and mouse events to a widget one after another and checks after each what
 * IsShiftKeyDown answers. The answer comes from state kept between events, so the order of the
 * steps matters.
 */
#include "platform/widgets/KeyState.h"

#include "WidgetTestSupport.h"

#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using KeyStateTest = WidgetTest;

// Shift is held as the input events last told it: its own press and
// release, and the keys held that any key or mouse event carries.
TEST_F(KeyStateTest, ShiftIsHeldAsTheLastInputEventTellsIt)
{
    auto widget = std::make_unique<QWidget>();
    widget->resize(100, 100);
    widget->show();
    // Sends a mouse move that carries the given modifiers and no button.
    const auto move = [&](Qt::KeyboardModifiers held) {
        QMouseEvent event(QEvent::MouseMove, QPointF(10, 10), QPointF(widget->mapToGlobal(QPoint(10, 10))),
                          Qt::NoButton, Qt::NoButton, held);
        QApplication::sendEvent(widget.get(), &event);
    };
    // Each step starts from the state the one before it left. The first press carries no Shift
    // modifier itself, so the key alone must count; the plain move after the Shift click shows
    // that an event without the modifier clears the state, although no release was seen.
    const struct {
        const char* name;
        std::function<void()> event;
        bool shift;
    } steps[] = {
        {"Shift pressed", [&] { QTest::keyPress(widget.get(), Qt::Key_Shift); }, true},
        {"a key with Shift", [&] { QTest::keyPress(widget.get(), Qt::Key_A, Qt::ShiftModifier); }, true},
        {"Shift released", [&] { QTest::keyRelease(widget.get(), Qt::Key_Shift); }, false},
        {"a click with Shift", [&] { QTest::mouseClick(widget.get(), Qt::LeftButton, Qt::ShiftModifier); }, true},
        {"a move without", [&] { move(Qt::NoModifier); }, false},
        {"a move with Shift and Ctrl", [&] { move(Qt::ShiftModifier | Qt::ControlModifier); }, true},
        {"a key without", [&] { QTest::keyPress(widget.get(), Qt::Key_B); }, false},
    };
    for (const auto& step : steps) {
        step.event();
        EXPECT_EQ(IsShiftKeyDown(), step.shift) << step.name;
    }
}

}  // namespace

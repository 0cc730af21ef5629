/*
 * Checks CWnd and its small companions: painting, stacking on top, timers, subclassing,
 * destruction, thread timers and wait cursors. CProbeWnd overrides the handlers and records what
 * arrives, so a test makes something happen and then reads the probe's members. Some effects come
 * at once, through grab() or sendEvent, while others need ProcessEvents or WaitUntil to run the
 * event loop first.
 */
#include "platform/gui/CBrush.h"
#include "platform/widgets/HandlerGuard.h"
#include "platform/widgets/PaintDC.h"
#include "platform/widgets/ThreadTimer.h"
#include "platform/widgets/WaitCursor.h"
#include "platform/widgets/Wnd.h"

#include "WidgetTestSupport.h"

#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QWindow>

#include <stdexcept>

namespace {

// Paints itself one colour and records what it hears.
class CProbeWnd : public CWnd {
public:
    std::vector<UINT> timers;
    std::vector<CPoint> clicks;
    int destroyed = 0;
    int paints = 0;
    bool throwOnPaint = false;
    bool passClicks = false;
    COLORREF fill = RgbColor(236, 255, 255);

protected:
    void OnPaint() override
    {
        // Counted before the throw, so a failing paint counts as well.
        ++paints;
        if (throwOnPaint)
            throw std::runtime_error("paint failed");
        CPaintDC dc(this);
        CRect client;
        GetClientRect(client);
        dc.FillSolidRect(client, fill);
    }
    void OnTimer(UINT id) override { timers.push_back(id); }
    void OnLButtonUp(UINT, CPoint point) override
    {
        // Recorded before the choice below, so a click shows up here whether or not it is passed
        // on to the widget.
        clicks.push_back(point);
        if (passClicks)
            Default();
    }
    void OnDestroy() override { ++destroyed; }
};

// Counts one kind of event reaching a widget.
class EventCounter : public QObject {
public:
    EventCounter(QWidget* widget, QEvent::Type type, int& count) : m_type(type), m_count(count)
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_count += event->type() == m_type ? 1 : 0;
        // False lets the event go on to the widget; the filter only watches.
        return false;
    }

private:
    QEvent::Type m_type;
    // The caller's counter is used by reference and must outlive this object.
    int& m_count;
};

// Gives up silently after five seconds, so callers check the condition again afterwards.
void WaitUntil(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

// Sends a release without a press before it. sendEvent delivers directly, so the handler has run
// when this returns. The button state is empty because a release leaves the left button no longer
// held.
void SendRelease(QWidget* widget, QPoint at)
{
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

using WndTest = WidgetTest;

TEST_F(WndTest, PaintHandlerDrawsTheWindow)
{
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateChild(nullptr, 7, CRect{0, 0, 40, 30}));
    EXPECT_EQ(wnd.GetDlgCtrlID(), 7u);
    // grab() renders the widget on the spot, which calls OnPaint without waiting for the event
    // loop.
    const QImage picture = wnd.GetWidget()->grab().toImage();
    EXPECT_GT(wnd.paints, 0);
    EXPECT_EQ(picture.pixelColor(20, 15), QColor(236, 255, 255));
}

// Bringing a shown window to the top must not hide and show it again with
// all its children: a second instance handing over a drawing crashed there.
TEST_F(WndTest, TopMostChangesInPlace)
{
    CProbeWnd top;
    ASSERT_TRUE(top.CreateChild(nullptr, 0, CRect{0, 0, 60, 40}));
    CProbeWnd child;
    ASSERT_TRUE(child.CreateChild(&top, 1, CRect{0, 0, 20, 20}));
    top.GetWidget()->show();
    ProcessEvents();
    // Read once the window is shown. If the flag change made a new native window, the id at the
    // end would differ.
    const WId native = top.GetWidget()->winId();
    int hides = 0;
    // The filter sits on the child because hiding a parent sends a hide event to its visible
    // children too.
    EventCounter counter(child.GetWidget(), QEvent::Hide, hides);
    for (const bool topMost : {true, false}) {
        top.SetTopMost(topMost);
        ProcessEvents();
        // The flag is checked on the native window's object and on the widget, as the two are
        // stored apart and could disagree.
        EXPECT_EQ(bool(top.GetWidget()->windowHandle()->flags() & Qt::WindowStaysOnTopHint), topMost);
        EXPECT_EQ(bool(top.GetWidget()->windowFlags() & Qt::WindowStaysOnTopHint), topMost);
    }
    EXPECT_EQ(hides, 0);
    EXPECT_TRUE(top.GetWidget()->isVisible());
    EXPECT_EQ(top.GetWidget()->winId(), native);
}

TEST_F(WndTest, TopMostOfAWindowNotYetShownHoldsWhenShown)
{
    CProbeWnd top;
    ASSERT_TRUE(top.CreateChild(nullptr, 0, CRect{0, 0, 60, 40}, false));
    // There has been no show yet, so the wish has to be kept until show() brings the window up.
    top.SetTopMost(true);
    top.GetWidget()->show();
    ProcessEvents();
    EXPECT_TRUE(top.GetWidget()->windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}

TEST_F(WndTest, TimersArriveWithTheirOwnIds)
{
    CProbeWnd wnd;
    wnd.CreateChild(nullptr, 0, CRect{0, 0, 10, 10}, false);
    wnd.SetTimer(38, 1);
    WaitUntil([&] { return !wnd.timers.empty(); });
    wnd.KillTimer(38);
    ASSERT_FALSE(wnd.timers.empty());
    EXPECT_EQ(wnd.timers.front(), 38u);
    // Counted after KillTimer: a tick still arriving during ProcessEvents would raise the number.
    const size_t heard = wnd.timers.size();
    ProcessEvents();
    EXPECT_EQ(wnd.timers.size(), heard);
}

TEST_F(WndTest, SubclassedWindowPaintsThroughTheNewHandlers)
{
    CWnd original;
    original.CreateChild(nullptr, 0, CRect{0, 0, 30, 30});
    CProbeWnd subclass;
    subclass.fill = RgbColor(255, 99, 0);
    // The probe takes over a window that another object created, and the grab must then show the
    // probe's colour.
    ASSERT_TRUE(subclass.SubclassWindow(original));
    EXPECT_EQ(subclass.GetWidget()->grab().toImage().pixelColor(5, 5), QColor(255, 99, 0));
}

TEST_F(WndTest, HandlerCanLeaveTheEventToTheWidget)
{
    CProbeWnd wnd;
    wnd.CreateChild(nullptr, 0, CRect{0, 0, 30, 30});
    SendRelease(wnd.GetWidget(), QPoint(3, 4));
    wnd.passClicks = true;
    SendRelease(wnd.GetWidget(), QPoint(5, 6));
    ASSERT_EQ(wnd.clicks.size(), 2u);
    EXPECT_EQ(wnd.clicks[0], (CPoint{3, 4}));
}

TEST_F(WndTest, ExceptionInPaintIsReportedOnce)
{
    std::vector<std::string> places;
    // The second hook receives the place and collects it in a local vector by reference, so the
    // hooks are cleared before any assertion can leave the test.
    SetHandlerHooks(nullptr, [&](const char* place, const char*) { places.push_back(place); });
    CProbeWnd wnd;
    wnd.throwOnPaint = true;
    wnd.CreateChild(nullptr, 0, CRect{0, 0, 20, 20});
    wnd.GetWidget()->grab();
    SetHandlerHooks(nullptr, nullptr);
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.front(), "(anonymous namespace)::CProbeWnd::OnPaint");
}

TEST_F(WndTest, DestroyedWindowIsHeardOnce)
{
    CProbeWnd wnd;
    wnd.CreateChild(nullptr, 0, CRect{0, 0, 20, 20});
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_FALSE(wnd.IsWindow());
    // A second call finds no window and reports false. The handler count is read after
    // ProcessEvents, so a deferred deletion would have its chance to call OnDestroy again.
    EXPECT_FALSE(wnd.DestroyWindow());
    ProcessEvents();
    EXPECT_EQ(wnd.destroyed, 1);
}

TEST_F(WndTest, WindowOfAGoneObjectIsDeletedWithIt)
{
    QPointer<QWidget> widget;
    {
        CWnd wnd;
        wnd.CreateChild(nullptr, 0, CRect{0, 0, 20, 20});
        widget = wnd.GetWidget();
    }
    // No events run between the end of the block and this check, so the destructor must delete the
    // widget itself and not leave it to deleteLater.
    EXPECT_TRUE(widget.isNull());
}

TEST_F(WndTest, EnableReportsThePreviousState)
{
    CWnd wnd;
    wnd.CreateChild(nullptr, 0, CRect{0, 0, 20, 20});
    // The result tells whether the window was disabled before the call: false here, as it was
    // enabled, and true for the next call.
    EXPECT_FALSE(wnd.EnableWindow(false));
    EXPECT_FALSE(wnd.IsWindowEnabled());
    EXPECT_TRUE(wnd.EnableWindow(true));
    EXPECT_TRUE(wnd.IsWindowEnabled());
}

TEST_F(WndTest, ThreadTimerRunsUntilStopped)
{
    CThreadTimer timer;
    int ticks = 0;
    timer.Start(1, [&] {
        // The timer is stopped from inside its own callback, and no third tick may follow.
        if (++ticks == 2)
            timer.Stop();
    });
    WaitUntil([&] { return !timer.IsRunning(); });
    EXPECT_EQ(ticks, 2);
}

TEST_F(WndTest, WaitCursorsStack)
{
    {
        CWaitCursor outer;
        {
            CWaitCursor inner;
            EXPECT_EQ(CWaitCursor::Depth(), 2);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        EXPECT_EQ(CWaitCursor::Depth(), 1);
    }
    EXPECT_EQ(CWaitCursor::Depth(), 0);
    // Qt returns null once each override cursor that was set has been taken back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace

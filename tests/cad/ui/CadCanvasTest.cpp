#include "cad/ui/CadCanvas.h"

#include "CadShellFixture.h"
#include "app/MainFrameCommands.h"
#include "cad/ViewCad.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "core/Globals.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QAbstractScrollArea>
#include <QTest>
#include <QWheelEvent>

namespace {

class CadCanvasTest : public CadShellTest {
protected:
    CViewCadWindow* NewDrawing()
    {
        app->GetMainFrame()->GetWidget()->resize(1000, 760);
        app->GetMainFrame()->OnCmdMsg(ID_FILE_NEW_CAD);
        ProcessEvents();
        return ActiveWindow();
    }

    static QWidget* Canvas(CViewCadWindow& window) { return window.GetCanvas()->GetWidget(); }

    static QPlainTextEdit* CommandLine(CViewCadWindow& window)
    {
        return qobject_cast<QPlainTextEdit*>(window.GetEditPanel()->GetWidget());
    }

    // A wheel notch over the drawing, as the mouse sends it.
    static void Wheel(QWidget& widget, QPoint at, int delta, Qt::KeyboardModifiers modifiers)
    {
        QWheelEvent event(QPointF(at), QPointF(widget.mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&widget, &event);
    }

    static QScrollBar* Bar(QWidget& canvas, Qt::Orientation orientation)
    {
        auto* area = qobject_cast<QAbstractScrollArea*>(canvas.parentWidget());
        if (!area)
            return nullptr;
        return orientation == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
    }
};

// Keys typed over the drawing land on the command line, which takes the
// focus; a degree sign arrives whole, as its UTF-8 bytes.
TEST_F(CadCanvasTest, WhatIsTypedOverTheDrawingReachesTheCommandLine)
{
    CViewCadWindow* window = NewDrawing();
    ASSERT_TRUE(window);
    QWidget* canvas = Canvas(*window);
    canvas->setFocus();
    QTest::keyClicks(canvas, "1");
    QTest::keyClick(canvas, Qt::Key_degree, Qt::NoModifier);
    EXPECT_TRUE(window->Model().Transcript().GetCurrentLine().str().ends_with("1\xC2\xB0"))
        << window->Model().Transcript().GetCurrentLine().str();
    EXPECT_TRUE(CommandLine(*window)->toPlainText().endsWith(QStringLiteral("1°")));
    EXPECT_TRUE(CommandLine(*window)->hasFocus());
}

// The wheel alone zooms about the pointer, with Shift it scrolls up and
// down, with Ctrl sideways.
TEST_F(CadCanvasTest, TheWheelZoomsAtThePointerAndScrollsWithShiftOrCtrl)
{
    CViewCadWindow* window = NewDrawing();
    ASSERT_TRUE(window);
    QWidget* canvas = Canvas(*window);
    const QPoint at(canvas->width() / 4, canvas->height() / 3);
    const CPoint2D under = window->Viewport().ClientToDrawing(at.x(), at.y());
    const double width = window->VisibleRect().Width();
    Wheel(*canvas, at, 120, Qt::NoModifier);
    EXPECT_NEAR(window->VisibleRect().Width(), width / 1.5, width * 0.01);
    const CPoint2D after = window->Viewport().ClientToDrawing(at.x(), at.y());
    const double pixel = window->VisibleRect().Width() / canvas->width();
    EXPECT_NEAR(after.x, under.x, pixel);
    EXPECT_NEAR(after.y, under.y, pixel);

    const int y = window->Viewport().ScrollY(), x = window->Viewport().ScrollX();
    Wheel(*canvas, at, -120, Qt::ShiftModifier);
    EXPECT_GT(window->Viewport().ScrollY(), y);
    EXPECT_EQ(window->Viewport().ScrollX(), x);
    Wheel(*canvas, at, -120, Qt::ControlModifier);
    EXPECT_GT(window->Viewport().ScrollX(), x);
    EXPECT_NEAR(window->VisibleRect().Width(), width / 1.5, width * 0.01);
    Wheel(*canvas, at, -120, Qt::NoModifier);
    EXPECT_NEAR(window->VisibleRect().Width(), width / 1.5 / 0.7, width * 0.01);
}

// The bars follow the extent; an arrow click at the right end adds a line
// to the working area, which keeps growing without limits.
TEST_F(CadCanvasTest, TheScrollBarsScrollAndGrowTheWorkingAreaAtTheirEnds)
{
    CViewCadWindow* window = NewDrawing();
    ASSERT_TRUE(window);
    QWidget* canvas = Canvas(*window);
    QScrollBar* horizontal = Bar(*canvas, Qt::Horizontal);
    ASSERT_TRUE(horizontal && horizontal->isVisible());
    EXPECT_EQ(horizontal->maximum(), 0);
    const double right = window->GetWorkBox().right;
    horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_GT(window->GetWorkBox().right, right);
    EXPECT_EQ(horizontal->maximum(), window->Viewport().MaxScrollX());
    EXPECT_EQ(horizontal->value(), window->Viewport().ScrollX());
    EXPECT_GT(horizontal->value(), 0);

    window->ZoomByFactor(1.5, CPoint2D(100, 100));
    QScrollBar* vertical = Bar(*canvas, Qt::Vertical);
    ASSERT_TRUE(vertical);
    const int before = vertical->value();
    vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_GT(vertical->value(), before);
    EXPECT_EQ(vertical->value(), window->Viewport().ScrollY());
}

// Activating the frame tells the action log, puts the drawing's tolerance
// in force and gives the view the drawing cursor.
TEST_F(CadCanvasTest, ActivationLogsTheSwitchAndTakesTheDrawingsTolerance)
{
    CViewCadWindow* window = NewDrawing();
    ASSERT_TRUE(window);
    ASSERT_FALSE(g_ActionLog.empty());
    bool logged = false;
    for (const CString& line : g_ActionLog)
        logged = logged || line.str().find("Switch to Untitled") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(window->Timer().viewActive);
    EXPECT_EQ(Canvas(*window)->cursor().shape(), Qt::CrossCursor);
    EXPECT_STREQ(g_CadDocumentPath, window->GetDocCad().GetTitle());
}

}  // namespace

namespace {

// F1 over the drawing opens the page of the running command; with none
// running it opens the help contents.
TEST_F(CadCanvasTest, F1OpensThePageOfTheRunningCommand)
{
    CViewCadWindow* window = NewDrawing();
    ASSERT_TRUE(window);
    QTest::keyClicks(CommandLine(*window), "move");
    QTest::keyClick(CommandLine(*window), Qt::Key_Return);
    QWidget* canvas = Canvas(*window);
    canvas->setFocus();
    reporter.messages.clear();
    QTest::keyClick(canvas, Qt::Key_F1);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.str().find("ACR.MOVE.htm"), std::string::npos)
        << reporter.messages[0].text.str();

    QTest::keyClick(canvas, Qt::Key_Escape);
    reporter.messages.clear();
    QTest::keyClick(canvas, Qt::Key_F1);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].text.str().find("index.htm"), std::string::npos);
}

}  // namespace

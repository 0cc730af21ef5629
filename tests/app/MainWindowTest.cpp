#include "app/MainFrame.h"
#include "app/StartWindow.h"

#include "ShellFixture.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

#include <cstdlib>

namespace {

using MainWindowTest = ShellTest;

// Within a few steps of the colour in each channel (text edges are smoothed).
bool IsNear(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 && std::abs(a.blue() - b.blue()) < 24;
}

TEST_F(MainWindowTest, OnlyTheMainBarIsShownWithoutADocument)
{
    ChooseLanguage(1);
    ASSERT_TRUE(Start());
    CMainFrame& frame = *app->GetMainFrame();
    for (UINT id : {128u, 278u, 294u, 295u, 325u, 469u, 131u, 130u, 134u, 135u}) {
        ASSERT_NE(frame.GetBar(id), nullptr) << id;
        EXPECT_EQ(frame.GetBar(id)->IsWindowVisible(), id == 128u) << id;
    }
    EXPECT_EQ(frame.GetBarTitle(325), "Format");
    EXPECT_EQ(frame.GetBarTitle(4711), "");
    EXPECT_EQ(frame.GetStatusBar().GetPaneText(0), "Ready");
    EXPECT_EQ(frame.GetWindowText(), "Velmora QE 3.07");
    EXPECT_TRUE(frame.IsFirstLayout());
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(MainWindowTest, StartWindowPaintsTheEmptyDocumentArea)
{
    ChooseLanguage(1);
    ASSERT_TRUE(Start());
    CWnd& area = app->GetMainFrame()->GetDocumentArea();
    QApplication::processEvents();
    const QImage picture = area.GetWidget()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(236, 255, 255));
    // The title's bright letters stand right of the middle, from two thirds down.
    bool bright = false;
    for (int x = picture.width() / 2; x < picture.width() && !bright; ++x) {
        for (int y = picture.height() * 66 / 100; y < picture.height() * 80 / 100 && !bright; ++y)
            bright = IsNear(picture.pixelColor(x, y), QColor(255, 99, 0));
    }
    EXPECT_TRUE(bright);
}

}  // namespace

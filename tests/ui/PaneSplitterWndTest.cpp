/*
 * Checks how a splitter's pane sizes travel between the window on screen and the text kept in the
 * settings store. Each test opens a window, changes it by mouse or by call, lets it close and
 * reads the stored text back through Saved. In that text the first number is the hidden column, or
 * -1 for none; the second is the first pane's size and the fourth the second pane's. Closing
 * matters: the sizes are looked for after the window's scope has ended.
 */
#include "ui/PaneSplitterWnd.h"

#include "platform/Reporter.h"

#include "platform/widgets/WidgetTestSupport.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QSplitter>
#include <QTest>

#include <memory>
#include <string>

namespace {

std::unique_ptr<CWnd> PlainPane(CWnd& splitter)
{
    auto pane = std::make_unique<CWnd>();
    pane->CreateChild(&splitter, 0, CRect{0, 0, 100, 100});
    return pane;
}

// A frame of 600 x 400 holding splitter 0: a pane on the left, and on the
// right splitter 1 with a pane above another; the settings in a folder of
// the test's own.
class PaneSplitterTest : public WidgetTest {
protected:
    void SetUp() override { frame.CreateChild(nullptr, 0, CRect{0, 0, 600, 400}); }

    // Builds the whole layout before any saved sizes are read, since LoadSizes needs the panes to
    // apply them to. With loadSaved false, stored sizes are left unread and the test sets its own.
    // The caller owns the splitter, so it goes before the fixture's frame and settings.
    std::unique_ptr<CPaneSplitterWnd> OpenWindow(bool loadSaved = true)
    {
        auto outer = std::make_unique<CPaneSplitterWnd>(0, settings);
        outer->CreatePanes(&frame, PlainPane, nullptr, true, 59648);
        outer->CreateNestedSplitter(1, PlainPane, PlainPane, false);
        outer->MoveWindow(CRect{0, 0, 600, 400});
        if (loadSaved && outer->HasSavedSizes())
            outer->LoadSizes();
        frame.GetWidget()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(frame.GetWidget()));
        return outer;
    }

    std::string Saved(int number) const
    {
        return settings.GetProfileString("SplitterWnd", CString::Formatted("Panes_%d", number)).c_str();
    }

    static int Width(const CSplitterWnd& splitter, int column)
    {
        return splitter.GetPane(0, column)->GetWidget()->width();
    }

    // Declaration order counts: the folder exists before the environment names it, and the
    // environment is set before the settings store is made.
    TestFolder config;
    ScopedEnv configEnv{"XDG_CONFIG_HOME", config.path()};
    CSettingsStore settings{"PaneSplitterTest"};
    CRecordingReporter reporter;
    CScopedReporter messages{reporter};
    CWnd frame;
};

TEST_F(PaneSplitterTest, FirstWindowTakesOwnSizesAndTheNextOneTheSavedOnes)
{
    {
        const auto window = OpenWindow();
        EXPECT_EQ(Saved(0), "");
        // Nothing is stored yet, so the column takes the 100 pixels PlainPane gave its window. The
        // drag below adds 80, and "-1 180 " is what the second window reads.
        EXPECT_EQ(Width(*window, 0), 100);
        // The user drags the bar 80 pixels to the right.
        auto* splitter = static_cast<QSplitter*>(window->GetWidget());
        QWidget* bar = splitter->handle(1);
        const QPoint middle = bar->rect().center();
        QTest::mousePress(bar, Qt::LeftButton, {}, middle);
        QTest::mouseMove(bar, middle + QPoint(80, 0));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, middle + QPoint(80, 0));
        EXPECT_EQ(Width(*window, 0), 180);
    }
    const std::string outer = Saved(0);
    EXPECT_EQ(outer.substr(0, 7), "-1 180 ");
    EXPECT_EQ(Saved(1).substr(0, 3), "-1 ");

    const auto again = OpenWindow();
    EXPECT_EQ(Width(*again, 0), 180);
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(PaneSplitterTest, SavedHiddenColumnOpensHiddenUntilToggled)
{
    settings.WriteProfileString("SplitterWnd", "Panes_0", "1 200 -1 300");
    const auto window = OpenWindow();
    EXPECT_EQ(window->GetHiddenColumn(), 1);
    EXPECT_EQ(window->GetColumnCount(), 1);
    EXPECT_FALSE(window->GetPane(0, 1)->IsWindowVisible());
    // With one column in view no bar takes room, so only the frame on both sides comes off the
    // 600.
    EXPECT_EQ(Width(*window, 0), 600 - 2 * static_cast<QSplitter*>(window->GetWidget())->frameWidth());

    // Column 1 is the hidden one, so toggling column 0 changes nothing.
    window->TogglePane(0);
    EXPECT_EQ(window->GetHiddenColumn(), 1);
    window->TogglePane(1);
    EXPECT_EQ(window->GetHiddenColumn(), -1);
    EXPECT_EQ(window->GetColumnCount(), 2);
    EXPECT_TRUE(window->GetPane(0, 1)->IsWindowVisible());
    EXPECT_EQ(Width(*window, 0), 200);
}

TEST_F(PaneSplitterTest, AHiddenPaneKeepsTheSizesItHadAndGivesUpTheFocus)
{
    const auto window = OpenWindow(false);
    window->SetColumnInfo(0, 240, 10);
    window->RecalcLayout();
    window->SetActivePane(0, 0);
    window->HideColumn(0);
    int row = 0, column = 0;
    window->GetActivePane(row, column);
    EXPECT_EQ(column, 1);
    // Refused because column 0 is hidden already; one column stays in view. The 240 stored below
    // is the width from before the hiding.
    window->HideColumn(1);
    EXPECT_EQ(window->GetHiddenColumn(), 0);
    window->SavePaneSizes();
    EXPECT_EQ(Saved(0).substr(0, 7), "0 240 -");
}

TEST_F(PaneSplitterTest, SizesAreSavedAlsoWhenTheFrameWentFirst)
{
    auto window = OpenWindow(false);
    window->SetColumnInfo(0, 220, 10);
    window->RecalcLayout();
    // Deleting the frame's widget deletes its Qt children too, so the sizes saved at reset can't
    // be read from live widgets.
    delete frame.Detach();
    window.reset();
    EXPECT_EQ(Saved(0).substr(0, 7), "-1 220 ");
    EXPECT_EQ(Saved(1).substr(0, 3), "-1 ");
}

TEST_F(PaneSplitterTest, APaneOfUnknownSizeIsStoredAs100)
{
    {
        CPaneSplitterWnd lonely(4, settings);
        lonely.CreatePanes(&frame, PlainPane, nullptr, true, 1);
        lonely.SetColumnInfo(0, 240, 10);
    }
    EXPECT_EQ(Saved(4), "-1 240 -1 100");
}

TEST_F(PaneSplitterTest, DamagedValuesOpenTheDefaultLayoutSilently)
{
    // Each value replaces what the previous window stored on closing.
    for (const std::string& value : {std::string("x 999999999 -5"), std::string("0 999999999 0 -5"),
                                     std::string("-1 150 -1"), std::string(10000, '9'), std::string("--5")}) {
        SCOPED_TRACE(value.substr(0, 20));
        settings.WriteProfileString("SplitterWnd", "Panes_0", value.c_str());
        const auto window = OpenWindow();
        EXPECT_EQ(window->GetHiddenColumn(), -1);
        EXPECT_EQ(window->GetColumnCount(), 2);
        EXPECT_EQ(Width(*window, 0), 150);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_TRUE(reporter.messages.empty());
    // The first ten characters must be "-1 150 -1 ", a sound text in place of the damaged one; the
    // last size is left open.
    EXPECT_EQ(Saved(0), "-1 150 -1 " + Saved(0).substr(10));
}

}  // namespace

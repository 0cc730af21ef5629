/*
 * Fills splitter grids through CreateView and checks pane order, sizes and visibility against the
 * underlying QSplitter. CreateView takes a row, a column, a function that makes the pane and an
 * ideal size. The panes may arrive in any order, and a cell outside the grid or already taken is
 * refused.
 */
#include "platform/widgets/SplitterWnd.h"
#include "platform/widgets/ScrollBarWnd.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QSplitter>
#include <QTest>

namespace {

// Maker function handed to CreateView; the new window is a child of the splitter, and the
// unique_ptr passes its ownership to the caller.
std::unique_ptr<CWnd> Pane(CWnd& splitter)
{
    auto pane = std::make_unique<CWnd>();
    pane->CreateChild(&splitter, 0, CRect{0, 0, 50, 50});
    return pane;
}

using SplitterWndTest = WidgetTest;

TEST_F(SplitterWndTest, PanesTakeTheirPlacesWhateverOrderTheyAreMadeIn)
{
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(nullptr, 2, 1, 3));
    // Column 1 does not exist in a grid of 2 rows and 1 column.
    EXPECT_FALSE(splitter.CreateView(0, 1, Pane, CSize{100, 100}));
    ASSERT_TRUE(splitter.CreateView(1, 0, Pane, CSize{100, 80}));
    ASSERT_TRUE(splitter.CreateView(0, 0, Pane, CSize{100, 120}));
    EXPECT_FALSE(splitter.CreateView(0, 0, Pane, CSize{100, 120}));
    auto* widget = static_cast<QSplitter*>(splitter.GetWidget());
    EXPECT_EQ(widget->widget(0), splitter.GetPane(0, 0)->GetWidget());
    EXPECT_EQ(widget->widget(1), splitter.GetPane(1, 0)->GetWidget());
    EXPECT_EQ(splitter.GetRowCount(), 2);
    EXPECT_EQ(splitter.GetColumnCount(), 1);
}

TEST_F(SplitterWndTest, SizesAreIdealUntilLaidOutAndUnknownForAnEmptyPane)
{
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(nullptr, 1, 2, 3));
    ASSERT_TRUE(splitter.CreateView(0, 0, Pane, CSize{140, 100}));
    int current = 0, minimum = 0;
    splitter.GetColumnInfo(0, current, minimum);
    EXPECT_EQ(current, 140);
    splitter.GetColumnInfo(1, current, minimum);
    // No pane has been made in column 1 yet, so there is no size to give.
    EXPECT_EQ(current, -1);
    splitter.GetRowInfo(0, current, minimum);
    // The panes lie side by side in this single row, so its height is reported as unknown although
    // the pane asked for 100.
    EXPECT_EQ(current, -1);

    ASSERT_TRUE(splitter.CreateView(0, 1, Pane, CSize{100, 100}));
    splitter.MoveWindow(CRect{0, 0, 400, 100});
    splitter.GetWidget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(splitter.GetWidget()));
    splitter.GetColumnInfo(1, current, minimum);
    EXPECT_EQ(current, splitter.GetPane(0, 1)->GetWidget()->width());
    // The splitter is 400 wide and the ideals add up to 240, so a width above 100 shows that the
    // laid-out size has replaced the ideal one.
    EXPECT_GT(current, 100);

    splitter.ShowPane(0, false);
    EXPECT_EQ(splitter.GetColumnCount(), 1);
    EXPECT_FALSE(splitter.IsPaneShown(0));
}

TEST_F(SplitterWndTest, AWindowWithItsOwnBarsGoesInWithThem)
{
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(nullptr, 1, 2, 3));
    ASSERT_TRUE(splitter.CreateView(
        0, 0,
        [](CWnd& parent) {
            auto window = std::make_unique<CScrollBarWnd>();
            window->Create(&parent, 0, CRect{0, 0, 50, 50}, true);
            return window;
        },
        CSize{100, 100}));
    auto* widget = static_cast<QSplitter*>(splitter.GetWidget());
    ASSERT_EQ(widget->count(), 1);
    // The splitter must hold the outer widget that carries window and bars; holding the inner one
    // would leave the bars out.
    EXPECT_EQ(widget->widget(0), splitter.GetPane(0, 0)->GetWidget()->parentWidget());
    splitter.ShowPane(0, false);
    // The splitter is not shown in this test, so isVisible would be false anyway; isVisibleTo
    // tells whether the pane itself was hidden.
    EXPECT_FALSE(widget->widget(0)->isVisibleTo(widget));
}

}  // namespace

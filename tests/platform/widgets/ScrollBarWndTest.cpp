/*
 * Clicks a real scroll bar and checks that the window hears the code while the position stays put
 * until the window sets it.
 */
#include "platform/widgets/ScrollBarWnd.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QScrollBar>
#include <QTest>

#include <vector>

namespace {

// Records the bar codes it hears and moves nothing.
class CRecordingBars : public CScrollBarWnd {
public:
    std::vector<UINT> codes;

protected:
    void OnVScroll(UINT code, int) override { codes.push_back(code); }
};

using ScrollBarWndTest = WidgetTest;

TEST_F(ScrollBarWndTest, BarsReportTheirCodesAndMoveOnlyWhenTheWindowSaysSo)
{
    CRecordingBars window;
    ASSERT_TRUE(window.Create(nullptr, 0, CRect{0, 0, 200, 150}, true));
    window.ShowScrollBar(SB_VERTICAL, true);
    // Range 500 with a page of 100 leaves 400 as the highest position, which is the bar's maximum
    // checked below; 30 is the start position.
    window.SetScrollInfo(SB_VERTICAL, 500, 100, 30);
    EXPECT_TRUE(window.IsScrollBarShown(SB_VERTICAL));
    EXPECT_FALSE(window.IsScrollBarShown(SB_HORIZONTAL));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.GetWidget()->window()));
    QScrollBar* bar = nullptr;
    // The bars lie beside the window's widget under a common parent, so the search starts at the
    // parent.
    for (QScrollBar* each : window.GetWidget()->parentWidget()->findChildren<QScrollBar*>())
        bar = each->orientation() == Qt::Vertical ? each : bar;
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 400);
    // Three pixels above the bottom edge hits the line-down arrow.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, bar->height() - 3));
    EXPECT_EQ(window.codes, (std::vector<UINT>{SB_LINEDOWN}));
    EXPECT_EQ(window.GetScrollPos(SB_VERTICAL), 30);
    window.SetScrollPos(SB_VERTICAL, 45);
    EXPECT_EQ(bar->value(), 45);
}

}  // namespace

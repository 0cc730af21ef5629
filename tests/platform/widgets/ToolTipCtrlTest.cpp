/*
 * Rests the mouse on a tool window and compares the tip that appears with what the tip control
 * should allow. A control is tied to its tool by Create, gets one text through AddTool and shows
 * it after Activate. While it exists it also suppresses the widget's own Qt tip, which returns
 * when the control is destroyed.
 */
#include "platform/widgets/ToolTipCtrl.h"
#include "platform/widgets/ToolTipTestSupport.h"
#include "platform/widgets/WidgetTestSupport.h"

namespace {

class ToolTipCtrlTest : public WidgetTest {
protected:
    void SetUp() override
    {
        window.CreateChild(nullptr, 0, CRect{100, 100, 300, 200});
        tool.CreateChild(&window, 1, CRect{10, 10, 110, 50});
        window.GetWidget()->show();
    }

    // The point is the middle of the 100 x 40 tool, in the tool's coordinates.
    QString TipOverTool() { return ToolTipAfterRestingOn(*tool.GetWidget(), QPoint(50, 20)); }

    CWnd window;
    CWnd tool;
};

TEST_F(ToolTipCtrlTest, ActiveTipShowsItsTextOverTheTool)
{
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(tool));
    EXPECT_FALSE(tip.IsActive());
    EXPECT_TRUE(tip.AddTool("Zoom – all"));
    EXPECT_FALSE(tip.AddTool("second"));
    EXPECT_EQ(tip.GetToolCount(), 1);
    tip.Activate(true);
    EXPECT_EQ(TipOverTool(), QString::fromUtf8("Zoom – all"));
    tip.UpdateTipText("Pan");
    EXPECT_EQ(TipOverTool(), QStringLiteral("Pan"));
}

TEST_F(ToolTipCtrlTest, InactiveTipOrOneWithoutToolKeepsTheWindowsOwnTipHidden)
{
    tool.GetWidget()->setToolTip(QStringLiteral("own"));
    // Proves the own tip does appear without a control, so the empty results below mean something.
    ASSERT_EQ(TipOverTool(), QStringLiteral("own"));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(tool));
    tip.Activate(true);
    EXPECT_EQ(TipOverTool(), QString());
    tip.AddTool("Grid");
    tip.Activate(false);
    EXPECT_EQ(TipOverTool(), QString());
}

TEST_F(ToolTipCtrlTest, TipGoesWithItsControl)
{
    tool.GetWidget()->setToolTip(QStringLiteral("own"));
    {
        CToolTipCtrl tip;
        tip.Create(tool);
        // One control cannot be attached twice.
        EXPECT_FALSE(tip.Create(tool));
    }
    EXPECT_EQ(TipOverTool(), QStringLiteral("own"));
    // A window that was never created has no widget to attach to, so the later calls must fail or
    // do nothing.
    CWnd none;
    CToolTipCtrl tip;
    EXPECT_FALSE(tip.Create(none));
    EXPECT_FALSE(tip.AddTool("x"));
    tip.Activate(true);
    EXPECT_FALSE(tip.IsActive());
}

}  // namespace

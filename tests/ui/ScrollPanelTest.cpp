/*
 * Drives a scroll panel inside a real, exposed dialog and checks its placement, bars, scrolling,
 * painting and focus. The fixture builds a dialog, a placeholder and a tiny panel; each test first
 * calls PlaceOverControl, which gives the panel the placeholder's 300 x 200 area, and then sets
 * the scroll sizes. The dialog doubles as the parent that may answer the panel's layout query, and
 * the viewer supplies contents with one recognisable red square. Results are read both from the
 * panel's own getters and from the Qt scroll bars found below the dialog.
 */
#include "ui/ScrollPanel.h"

#include "platform/gui/CDC.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/SystemMetrics.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <optional>

namespace {

constexpr UINT kPlaceholder = 1500;
const COLORREF kWhite = RgbColor(255, 255, 255);
const COLORREF kRed = RgbColor(255, 0, 0);

// A viewer drawing white with a red square at 100, 50 of its contents.
class CSquareViewer : public CScrollPanel {
protected:
    // Paints in content coordinates and ignores the scroll position; the shift is left to the base
    // class. The white area is larger than the biggest total size used here, 1000 x 800, so a
    // pixel outside the square is white at any position.
    void OnDraw(CDC* dc) override
    {
        dc->FillSolidRect(CRect{0, 0, 2000, 2000}, kWhite);
        dc->FillSolidRect(CRect{100, 50, 110, 60}, kRed);
    }
};

// A dialog that answers the panel's layout question when given a client area.
class LayoutHost : public CWnd, public CMessageTarget {
public:
    // Counts each layout query, but fills it in only when a test has set an answer. With no answer
    // the query stays untouched and the panel uses its own client area. For this message lParam
    // must point to a live CRecalcParentQuery, since the cast can't be checked.
    void OnChildMessage(UINT message, WPARAM, LPARAM lParam) override
    {
        if (message != kRecalcParentMessage)
            return;
        ++asked;
        if (answer) {
            auto* query = reinterpret_cast<CRecalcParentQuery*>(lParam);
            query->client = *answer;
            query->answered = true;
        }
    }

    std::optional<CRect> answer;
    int asked = 0;
};

// A dialog of 500 x 400 with a placeholder of 300 x 200 at 20, 30.
class ScrollPanelTest : public WidgetTest {
protected:
    void SetUp() override
    {
        dialog.CreateChild(nullptr, 0, CRect{0, 0, 500, 400});
        placeholder.CreateChild(&dialog, kPlaceholder, CRect{20, 30, 320, 230});
        // The 10 x 10 size is only a start; PlaceOverControl replaces it in the tests.
        panel.Create(&dialog, 0, CRect{0, 0, 10, 10}, true);
        // Visibility and grabs are only meaningful once the window is on screen: Qt reports a
        // child as visible only while its ancestors are shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.GetWidget()));
    }

    // Searches all descendants of the dialog and returns the first bar with this orientation, or
    // null if there is none.
    QScrollBar* Bar(Qt::Orientation orientation) const
    {
        for (QScrollBar* bar : dialog.GetWidget()->findChildren<QScrollBar*>())
            if (bar->orientation() == orientation)
                return bar;
        return nullptr;
    }

    bool Shown(Qt::Orientation orientation) const { return Bar(orientation)->isVisible(); }

    // Taken from the system metrics so that the expected sizes follow the bar thickness in use.
    static CSize Bars() { return CSize{GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)}; }

    // Declared first and therefore destroyed last, after the placeholder and the panel created in
    // it.
    LayoutHost dialog;
    CWnd placeholder;
    CSquareViewer panel;
};

TEST_F(ScrollPanelTest, TakesThePlaceholdersRectangleWithoutBars)
{
    ASSERT_TRUE(panel.PlaceOverControl(kPlaceholder));
    // The initial total already leaves room for both bars, so it fits the 300 x 200 client and
    // neither bar appears.
    EXPECT_EQ(panel.GetTotalSize(), (CSize{300 - Bars().cx, 200 - Bars().cy}));
    CSize total, page, line;
    panel.GetScrollSizes(total, page, line);
    // Default page and line are successive tenths with the remainder dropped: a total width of 283
    // gives a page of 28 and a line of 2.
    EXPECT_EQ(page, (CSize{total.cx / 10, total.cy / 10}));
    EXPECT_EQ(line, (CSize{page.cx / 10, page.cy / 10}));
    CRect client;
    panel.GetClientRect(client);
    EXPECT_EQ(client, (CRect{0, 0, 300, 200}));
    CPoint corner;
    // The panel's origin goes to screen and back into dialog coordinates, which must give the
    // placeholder's corner.
    panel.ClientToScreen(corner);
    dialog.ScreenToClient(corner);
    EXPECT_EQ(corner, (CPoint{20, 30}));
    EXPECT_FALSE(Shown(Qt::Horizontal));
    EXPECT_FALSE(Shown(Qt::Vertical));
}

TEST_F(ScrollPanelTest, AMissingPlaceholderLeavesThePanelWhereItWas)
{
    ASSERT_TRUE(panel.PlaceOverControl(kPlaceholder));
    // An unknown id fails and keeps the earlier rectangle, while id 0 below succeeds and collapses
    // the panel to zero width.
    EXPECT_FALSE(panel.PlaceOverControl(999));
    CRect client;
    panel.GetClientRect(client);
    EXPECT_EQ(client.Width(), 300);
    EXPECT_TRUE(panel.PlaceOverControl(0));
    panel.GetClientRect(client);
    EXPECT_EQ(client.Width(), 0);
}

TEST_F(ScrollPanelTest, ShowsTheBarsTheTotalSizeNeeds)
{
    ASSERT_TRUE(panel.PlaceOverControl(kPlaceholder));
    panel.SetScrollSizes(CSize{600, 100});
    EXPECT_TRUE(Shown(Qt::Horizontal));
    EXPECT_FALSE(Shown(Qt::Vertical));
    // The horizontal bar's room makes the height too small too.
    panel.SetScrollSizes(CSize{600, 200 - Bars().cy / 2});
    EXPECT_TRUE(Shown(Qt::Horizontal));
    EXPECT_TRUE(Shown(Qt::Vertical));
    panel.SetScrollSizes(CSize{100, 100});
    EXPECT_FALSE(Shown(Qt::Horizontal));
    EXPECT_FALSE(Shown(Qt::Vertical));
}

TEST_F(ScrollPanelTest, ThePanelLaysItsBarsOutInTheClientAreaItsParentGives)
{
    ASSERT_TRUE(panel.PlaceOverControl(kPlaceholder));
    // Placing the panel may already have asked, so only the increase is checked.
    const int before = dialog.asked;
    panel.SetScrollSizes(CSize{250, 150});
    EXPECT_GT(dialog.asked, before);
    EXPECT_FALSE(Shown(Qt::Horizontal));
    EXPECT_FALSE(Shown(Qt::Vertical));
    // From here the bars follow the 200 x 120 answer instead of the panel's own 300 x 200. A width
    // of 250 now needs a bar, and a height of 150 does too, though both fitted before.
    dialog.answer = CRect{0, 0, 200, 120};
    panel.SetScrollSizes(CSize{250, 90});
    EXPECT_TRUE(Shown(Qt::Horizontal));
    EXPECT_FALSE(Shown(Qt::Vertical));
    panel.SetScrollSizes(CSize{250, 150});
    EXPECT_TRUE(Shown(Qt::Horizontal));
    EXPECT_TRUE(Shown(Qt::Vertical));
}

TEST_F(ScrollPanelTest, ScrollingStopsAtZeroAndAtTheLimit)
{
    ASSERT_TRUE(panel.PlaceOverControl(kPlaceholder));
    panel.SetScrollSizes(CSize{1000, 800});
    panel.ScrollToPosition(CPoint{-50, -50});
    EXPECT_EQ(panel.GetScrollPosition(), (CPoint{0, 0}));
    panel.ScrollToPosition(CPoint{100000, 100000});
    // Read after the bars have appeared, because the limit is total minus the client area left
    // over. A client 280 wide would stop a 1000 wide total at 720.
    CRect client;
    panel.GetClientRect(client);
    EXPECT_EQ(panel.GetScrollPosition(), (CPoint{1000 - client.Width(), 800 - client.Height()}));
}

TEST_F(ScrollPanelTest, BarClicksStepByTheLineAndThePage)
{
    ASSERT_TRUE(panel.PlaceOverControl(kPlaceholder));
    panel.SetScrollSizes(CSize{1000, 800}, CSize{150, 120}, CSize{7, 9});
    QScrollBar* horizontal = Bar(Qt::Horizontal);
    // The right arrow, then the trough left of it.
    const QPoint arrow(horizontal->width() - 3, horizontal->height() / 2);
    QTest::mouseClick(horizontal, Qt::LeftButton, {}, arrow);
    EXPECT_EQ(panel.GetScrollPosition(), (CPoint{7, 0}));
    // Moving left by one bar thickness plus 10 pixels leaves the arrow and lands in the trough to
    // the right of the thumb, so the position grows by a page: 7 + 150 = 157.
    QTest::mouseClick(horizontal, Qt::LeftButton, {}, arrow - QPoint(Bars().cx + 10, 0));
    EXPECT_EQ(panel.GetScrollPosition(), (CPoint{157, 0}));
    EXPECT_EQ(horizontal->value(), 157);
}

TEST_F(ScrollPanelTest, DrawsItsContentsMovedByTheScrollPosition)
{
    ASSERT_TRUE(panel.PlaceOverControl(kPlaceholder));
    panel.SetScrollSizes(CSize{1000, 800});
    panel.ScrollToPosition(CPoint{40, 20});
    const QImage moved = panel.GetWidget()->grab().toImage();
    // Scrolling by 40, 20 moves the square from 100, 50 to 60, 30, so its middle is at 65, 35. The
    // old middle at 105, 55 must be white again.
    EXPECT_EQ(moved.pixelColor(65, 35), QColor(255, 0, 0));
    EXPECT_EQ(moved.pixelColor(105, 55), QColor(255, 255, 255));
}

TEST_F(ScrollPanelTest, TheWheelScrollsNothing)
{
    ASSERT_TRUE(panel.PlaceOverControl(kPlaceholder));
    panel.SetScrollSizes(CSize{1000, 800});
    QWidget* viewport = panel.GetWidget();
    // An angle delta of -120 is one ordinary notch downwards, sent straight to the panel's widget
    // while there is plenty of room to scroll.
    QWheelEvent wheel(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_EQ(panel.GetScrollPosition(), (CPoint{0, 0}));
}

TEST_F(ScrollPanelTest, TakesTheFocusOnlyFromWindowsThatAreNotListsCombosOrSiblings)
{
    ASSERT_TRUE(panel.PlaceOverControl(kPlaceholder));
    CComboBox layers;
    layers.Create(&dialog, 1501, CRect{20, 250, 200, 270});
    dialog.GetWidget()->activateWindow();
    // Qt gives a widget the keyboard focus only in the active window, so the hasFocus checks below
    // depend on this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.GetWidget()));

    layers.SetFocus();
    panel.TakeFocus();
    EXPECT_TRUE(layers.GetWidget()->hasFocus());
    placeholder.GetWidget()->setFocusPolicy(Qt::StrongFocus);
    placeholder.SetFocus();
    panel.TakeFocus();
    EXPECT_TRUE(placeholder.GetWidget()->hasFocus());
    // The dialog itself is neither a list, a combo nor a sibling, so now the panel may take the
    // focus.
    dialog.GetWidget()->setFocus();
    panel.TakeFocus();
    EXPECT_TRUE(panel.GetWidget()->hasFocus());
}

}  // namespace

// The trees, the splitter and the scroll panel together in one window, used
// as a user would: with VELMORA_SHOT_DIR set, the window is saved there as
// "33-panes33-window.png" to be looked at.

#include "ui/NotifyTreeCtrl.h"
#include "ui/PaneSplitterWnd.h"
#include "ui/ScrollPanel.h"
#include "ui/TreeCtrlEx.h"

#include "platform/gui/CDC.h"

#include "platform/widgets/WidgetTestSupport.h"
#include "ShowcaseSupport.h"
#include "support/TestFolder.h"

#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>

namespace {

// A grid of squares larger than its pane.

using PanesShowcaseTest = WidgetTest;

TEST_F(PanesShowcaseTest, AWindowOfTreesSplitterAndScrollPanelWorksWithMouseAndKeys)
{
    TestFolder config;
    ScopedEnv configEnv{"XDG_CONFIG_HOME", config.path()};
    CSettingsStore settings{"PanesShowcase"};
    // Declared before the splitter, so the splitter is destroyed first, while its parent window
    // still exists.
    CWnd frame;
    frame.CreateChild(nullptr, 0, CRect{0, 0, 720, 480});
    frame.SetWindowText("Trees, splitter and scroll panel");

    CPaneSplitterWnd splitter(0, settings);
    const ShowcasePanes panes =
        CreateShowcasePanes(splitter, frame, true, false, Board{1200, 900, 60, RgbColor(200, 220, 255)});
    CNotifyTreeCtrl* parts = panes.parts;
    CTreeCtrlEx* paths = panes.paths;
    CBoardPanel* viewer = panes.board;
    splitter.MoveWindow(CRect{0, 0, 720, 480});
    // The sizes fill the frame exactly: 240 + 480 is its width of 720, and 300 + 180 its height of
    // 480. They are written after the panes are made, so LoadSizes has to be called by hand.
    settings.WriteProfileString("SplitterWnd", "Panes_0", "-1 240 -1 480");
    settings.WriteProfileString("SplitterWnd", "Panes_1", "-1 300 -1 180");
    splitter.LoadSizes();

    const HTREEITEM wing = parts->InsertItem("Wing");
    for (const char* name : {"Root rib", "Spar", "Tip rib"})
        parts->InsertItem(name, wing);
    const HTREEITEM tail = parts->InsertItem("Tail");
    parts->InsertItem("Fin", tail);
    parts->ExpandAll(true);
    const HTREEITEM toolpaths = paths->InsertItem("Toolpaths");
    paths->SetItemBold(paths->InsertItem("Contour 1 (current)", toolpaths), true);
    paths->InsertItem("Pocket 2", toolpaths);
    paths->Expand(toolpaths, TVE_EXPAND);
    viewer->SetScrollSizes(CSize{1200, 900});
    frame.GetWidget()->show();
    // An assertion, as the mouse and key events below need a window that is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.GetWidget()));

    // Check the wing with a click on its box, select the tail and press Space.
    QWidget* partsViewport = static_cast<QTreeWidget*>(parts->GetWidget())->viewport();
    CRect row;
    parts->GetItemRect(wing, row, false);
    // The box's place depends on the indent and the style, so the row is searched from the left
    // until the hit test reports the state icon. The click goes 2 pixels further in, off the box's
    // edge.
    for (int x = row.left; x < row.right; ++x) {
        UINT where = 0;
        if (parts->HitTest(CPoint{x, row.top + row.Height() / 2}, &where) == wing && where == TVHT_ONITEMSTATEICON) {
            QTest::mouseClick(partsViewport, Qt::LeftButton, {}, QPoint(x + 2, row.top + row.Height() / 2));
            break;
        }
    }
    parts->GetItemRect(tail, row, true);
    // The click on the label selects the tail, so that Space acts on it and not on the wing.
    QTest::mouseClick(partsViewport, Qt::LeftButton, {}, QPoint(row.left + 2, row.top + row.Height() / 2));
    QTest::keyClick(parts->GetWidget(), Qt::Key_Space);
    // The click and the key went to the parents; the first child of each must have followed.
    EXPECT_TRUE(parts->GetCheck(parts->GetChildItem(wing)));
    EXPECT_TRUE(parts->GetCheck(parts->GetChildItem(tail)));
    // Scroll the grid with its bars.
    for (QScrollBar* bar : frame.GetWidget()->findChildren<QScrollBar*>()) {
        // The search finds the trees' bars as well, and hidden ones are skipped. The point 3
        // pixels from the far corner lies at the right end of a horizontal bar and at the lower
        // end of a vertical one.
        if (bar->isVisible())
            QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 3, bar->height() - 3));
    }
    // The sum is enough: it passes when the grid has moved in either direction.
    EXPECT_GT(viewer->GetScrollPosition().x + viewer->GetScrollPosition().y, 0);

    if (const char* folder = std::getenv("VELMORA_SHOT_DIR")) {
        EXPECT_TRUE(frame.GetWidget()->grab().save(QString::fromUtf8(folder) + "/33-panes33-window.png"));
    }
}

}  // namespace

/*
 * Runs the preview dialog modally on a small scene and works its controls as a user would, then
 * checks the scene's flags, the camera and the window geometry. DoModal blocks, so each test
 * registers its steps with OnNextModal first and they run inside the dialog's own event loop. Most
 * tests go through Run, which waits for the view to draw, performs the steps and closes the dialog
 * with Escape. Tests with no drawing view, or whose steps must outlast the callback, register
 * their own.
 */
#include "view3d/ui/Dial3DPreview.h"
#include "view3d/ui/Dial3DPreviewIds.h"

#include "core/IniFile.h"

#include "PreviewDialogFixture.h"

#include <QOpenGLWidget>
#include <QSlider>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>

namespace {

using namespace Dial3DPreviewIds;

class Dial3DPreviewTest : public PreviewDialogTest {
protected:
    void SetUp() override
    {
        PreviewDialogTest::SetUp();
        // A-1 occurs twice in Ribs and once in Spars. The four meshes therefore give three named
        // items, and a test can tell a match by name within a group from a match by name alone.
        ribA = &AddSquare(scene, "Ribs", "A-1", 0, 0, RgbColor(255, 0, 0));
        ribB = &AddSquare(scene, "Ribs", "A-1", 200, 0, RgbColor(255, 0, 0));
        ribC = &AddSquare(scene, "Ribs", "A-2", 400, 0, RgbColor(255, 0, 0));
        spar = &AddSquare(scene, "Spars", "A-1", 0, 50, RgbColor(0, 0, 255));
        scene.UpdateBounds();
        // The dialog holds a pointer to the fixture's scene, so the tests can read changes
        // straight from the meshes.
        dialog.m_scene = &scene;
    }

    // Runs the dialog with the steps once its view draws, then Exit.
    void Run(const std::function<void(QWidget&)>& steps)
    {
        // Expectations inside the callback prove nothing if it never runs, so the flag is checked
        // after DoModal returns.
        bool ran = false;
        OnNextModal([&](QWidget& window) {
            ran = true;
            EXPECT_TRUE(WaitUntil([&] { return dialog.GetView() && dialog.GetView()->View().IsReady(); }));
            // A failed ASSERT in the steps leaves the steps alone, and control comes back here to
            // close the dialog.
            steps(window);
            // The steps may have closed the window already. In full size Escape just leaves full
            // size, so steps that enter it must leave it before they return, or the dialog would
            // stay open.
            if (window.isVisible())
                QTest::keyClick(&window, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(ran);
    }

    QTreeWidget& Tree(QWidget& window) { return static_cast<QTreeWidget&>(Control(window, kObjects)); }

    QTreeWidgetItem* Item(QWidget& window, const char* group, const char* name)
    {
        // The same name can occur in several groups, so the parent's text decides. An empty group
        // name picks a top-level item, as in Item(window, "", "Spars"). With no match the failure
        // is recorded and null returned.
        for (QTreeWidgetItem* item : Tree(window).findItems(name, Qt::MatchExactly | Qt::MatchRecursive)) {
            const QTreeWidgetItem* parent = item->parent();
            if ((parent ? parent->text(0) : QString()) == QString(group) || (!parent && !*group))
                return item;
        }
        ADD_FAILURE() << group << "/" << name;
        return nullptr;
    }

    void ClickLabel(QWidget& window, QTreeWidgetItem* item)
    {
        QTreeWidget& tree = Tree(window);
        const QRect row = tree.visualItemRect(item);
        // Clicks four pixels in from the row's right end, well away from the check box at its
        // left, so the item is selected and its check state stays as it is.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(row.right() - 4, row.center().y()));
    }

    CScene3D scene;
    CDial3DPreview dialog;
    CMesh3D *ribA = nullptr, *ribB = nullptr, *ribC = nullptr, *spar = nullptr;
};

TEST_F(Dial3DPreviewTest, TheTreeListsGroupsAndNamesWithTheirPictures)
{
    Run([&](QWidget& window) {
        QTreeWidget& tree = Tree(window);
        // Asserted, as the checks below dereference both top-level items.
        ASSERT_EQ(tree.topLevelItemCount(), 2);
        EXPECT_EQ(tree.topLevelItem(0)->text(0), "Ribs");
        EXPECT_EQ(tree.topLevelItem(0)->childCount(), 2) << "one item per name";
        EXPECT_EQ(tree.topLevelItem(1)->text(0), "Spars");
        EXPECT_FALSE(tree.topLevelItem(0)->icon(0).isNull());
        EXPECT_FALSE(tree.topLevelItem(0)->child(0)->icon(0).isNull());
        EXPECT_EQ(tree.topLevelItem(0)->checkState(0), Qt::Checked);
        EXPECT_EQ(tree.palette().color(QPalette::Base), QColor(255, 255, 255));
        EXPECT_EQ(dialog.GetView()->View().m_camera.m_viewMode, CPreviewCamera::kFreeView);
        EXPECT_EQ(scene.m_alpha, 255);
    });
}

TEST_F(Dial3DPreviewTest, SelectingANameHighlightsItInItsGroupOnlyAndTheNextSelectionClearsIt)
{
    Run([&](QWidget& window) {
        ClickLabel(window, Item(window, "Ribs", "A-1"));
        EXPECT_EQ(ribA->m_highlight, 1);
        EXPECT_EQ(ribB->m_highlight, 1);
        EXPECT_EQ(ribC->m_highlight, 0);
        EXPECT_EQ(spar->m_highlight, 0) << "the same name in another group";
        ClickLabel(window, Item(window, "Ribs", "A-2"));
        // The flags are 0 or 1, so their sum is 0 exactly when both are cleared.
        EXPECT_EQ(ribA->m_highlight + ribB->m_highlight, 0);
        EXPECT_EQ(ribC->m_highlight, 1);
        ClickLabel(window, Item(window, "", "Spars"));
        EXPECT_EQ(ribC->m_highlight + spar->m_highlight, 0) << "a group only clears";
    });
}

TEST_F(Dial3DPreviewTest, AClearedCheckBoxHidesTheNamedObjects)
{
    Run([&](QWidget& window) {
        QTreeWidget& tree = Tree(window);
        QTreeWidgetItem* item = Item(window, "Ribs", "A-1");
        const QRect row = tree.visualItemRect(item);
        int x = row.left();
        CTreeCtrl* ctrl = dynamic_cast<CTreeCtrl*>(FindWnd(&tree));
        ASSERT_TRUE(ctrl);
        UINT where = 0;
        // The check box's place depends on indent and style, so it is searched for: x moves right
        // until the hit test reports the state icon. The flag in where is looked at after HitTest
        // has found an item. The click then goes two pixels further, inside the box and off its
        // edge.
        while (x < row.right() && !(ctrl->HitTest(CPoint{x, row.center().y()}, &where) && where == TVHT_ONITEMSTATEICON))
            ++x;
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(x + 2, row.center().y()));
        EXPECT_EQ(ribA->m_visible, 0);
        EXPECT_EQ(ribB->m_visible, 0);
        EXPECT_EQ(ribC->m_visible, 1);
        EXPECT_EQ(spar->m_visible, 1);
    });
}

TEST_F(Dial3DPreviewTest, LockingRotationShowsThePlanFromTheTopAndDragsNoLongerTurnIt)
{
    Run([&](QWidget& window) {
        ClickControl(window, kLockRotation);
        const CPreviewCamera& camera = dialog.GetView()->View().m_camera;
        EXPECT_EQ(camera.m_viewMode, CPreviewCamera::kTop);
        EXPECT_EQ(camera.m_arcball.GetLockRotation(), 1);
        // Taken after the lock, because locking has itself turned the camera to the top view. This
        // is a copy, so the drag cannot change it.
        const auto before = camera.m_arcball.Rotation().Flat();
        QWidget& view = Control(window, kView);
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(40, 40));
        QTest::mouseMove(&view, QPoint(140, 90));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(140, 90));
        EXPECT_EQ(camera.m_arcball.Rotation().Flat(), before);
        ClickControl(window, kFreeView);
        EXPECT_EQ(camera.m_arcball.GetLockRotation(), 0) << "the free view clears the lock";
    });
}

TEST_F(Dial3DPreviewTest, TheSliderAtItsEndMakesTheSceneFullyTransparent)
{
    Run([&](QWidget& window) {
        auto& slider = static_cast<QSlider&>(Control(window, kTransparency));
        EXPECT_EQ(slider.maximum(), 255);
        slider.setFocus();
        // The slider runs against the alpha: alpha is 255 less the position. End is position 255
        // and alpha 0, one step left is 254 and alpha 1, Home is 0 and alpha 255.
        QTest::keyClick(&slider, Qt::Key_End);
        EXPECT_EQ(scene.m_alpha, 0);
        QTest::keyClick(&slider, Qt::Key_Left);
        EXPECT_EQ(scene.m_alpha, 1);
        QTest::keyClick(&slider, Qt::Key_Home);
        EXPECT_EQ(scene.m_alpha, 255);
    });
}

TEST_F(Dial3DPreviewTest, FullWingOnlyChecksAndDisablesTheBoxAndMirrorsFromTheStart)
{
    // Set before the dialog runs, as it takes effect while the dialog opens.
    dialog.m_fullWingOnly = 1;
    Run([&](QWidget& window) {
        auto& box = static_cast<QAbstractButton&>(Control(window, kShowFullWing));
        EXPECT_TRUE(box.isChecked());
        EXPECT_FALSE(box.isEnabled());
        EXPECT_EQ(scene.m_mirror, 1);
        EXPECT_EQ(ribA->m_mirror, 1);
    });
}

TEST_F(Dial3DPreviewTest, ResizingSetsTheCameraUpOnceAfterTheLastSizeAndKeepsItsTurn)
{
    Run([&](QWidget& window) {
        CWnd3DView& view = *dialog.GetView();
        // The first size is recorded some time after opening. Waiting for it gives a settled value
        // to compare with, so that late event is not taken for one of the resizes below.
        ASSERT_TRUE(WaitUntil([&] { return view.GetLastDialogSize().cx > 0; }));
        QWidget& frame = Control(window, kView);
        QTest::mousePress(&frame, Qt::LeftButton, {}, QPoint(40, 40));
        QTest::mouseMove(&frame, QPoint(120, 70));
        QTest::mouseRelease(&frame, Qt::LeftButton, {}, QPoint(120, 70));
        const auto turned = view.View().m_camera.m_arcball.Rotation().Flat();
        const CSize settled = view.GetLastDialogSize();
        const QRect viewBefore = frame.geometry();
        QWidget& exitButton = Control(window, IDCANCEL);
        // Measured from the bottom edge, since that distance must stay the same while the window's
        // height changes.
        const QPoint exitFromBottomLeft(exitButton.x(), window.height() - exitButton.y());
        // Five steps of 20 x 10 pixels take 100 off the width and 50 off the height, the amounts
        // checked on the view below. The 40 ms pauses are shorter than the dialog's settling time,
        // so each new size puts the camera setup off again.
        for (int step = 1; step <= 5; ++step) {
            window.resize(window.width() - 20, window.height() - 10);
            Wait(40);
        }
        EXPECT_EQ(view.GetLastDialogSize(), settled) << "not while the sizes keep coming";
        ASSERT_TRUE(WaitUntil([&] { return !(view.GetLastDialogSize() == settled); }));
        EXPECT_EQ(view.GetLastDialogSize(), (CSize{window.width(), window.height()}));
        // Setting the camera up for the new size must keep the user's rotation exactly.
        EXPECT_EQ(view.View().m_camera.m_arcball.Rotation().Flat(), turned);
        EXPECT_EQ(frame.width(), viewBefore.width() - 100) << "the view follows the right edge";
        EXPECT_EQ(frame.height(), viewBefore.height() - 50);
        EXPECT_EQ(QPoint(exitButton.x(), window.height() - exitButton.y()), exitFromBottomLeft)
            << "buttons keep to the bottom-left corner";
    });
}

TEST_F(Dial3DPreviewTest, FullSizeCoversTheScreenWithTheViewAloneAndEscapeOnItBringsTheDialogBack)
{
    Run([&](QWidget& window) {
        const QRect before = window.geometry();
        QWidget& frame = Control(window, kView);
        const QRect framePlace = frame.geometry();
        ClickControl(window, kFullSize);
        CWnd3DView& view = *dialog.GetView();
        EXPECT_TRUE(view.IsFullSize());
        // Gives the event loop time to deliver a late close, hide or move of the dialog before its
        // state is checked.
        Wait(100);
        EXPECT_TRUE(window.isVisible()) << "the dialog's run goes on";
        EXPECT_EQ(window.geometry(), before) << "the dialog keeps its place, caption and frame";
        EXPECT_FALSE(window.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_TRUE(frame.isWindow());
        EXPECT_TRUE(frame.windowFlags() & Qt::FramelessWindowHint) << "no caption or frame over the view";
        EXPECT_EQ(frame.geometry(), window.screen()->geometry()) << "over the whole screen, the caption's rows too";
        EXPECT_EQ(frame.mapToGlobal(QPoint(0, 0)), window.screen()->geometry().topLeft());
        EXPECT_FALSE(Control(window, kTop).isVisible());
        // Moving a QOpenGLWidget to another top-level window gives it a new context, so its GL
        // resources have to be made again. The same holds on the way back into the dialog.
        EXPECT_TRUE(WaitUntil([&] { return view.View().IsReady(); })) << "the view draws in its new window";

        // The key goes to the view, which is a window of its own now, and must not close the
        // dialog as well.
        QTest::keyClick(&frame, Qt::Key_Escape);
        EXPECT_FALSE(view.IsFullSize());
        EXPECT_TRUE(window.isVisible()) << "Escape used up by full size";
        EXPECT_FALSE(frame.isWindow());
        // The geometry is relative to the dialog again, so it equals the place saved before.
        EXPECT_EQ(frame.geometry(), framePlace);
        EXPECT_TRUE(Control(window, kTop).isVisible());
        EXPECT_FALSE(Control(window, kObjects).isHidden());
        EXPECT_EQ(window.geometry(), before);
        EXPECT_TRUE(WaitUntil([&] { return view.View().IsReady(); })) << "and draws again in the dialog";
    });
}

TEST_F(Dial3DPreviewTest, TheModalRunGoesOnInFullSizeAndEscapeOnTheDialogLeavesItToo)
{
    bool leftLater = false;
    // Run is not used here: it would press Escape as soon as the steps returned, whereas this
    // callback has to return with the view still in full size.
    OnNextModal([&](QWidget& window) {
        ClickControl(window, kFullSize);
        // The timer fires from the modal loop after the callback has returned. Had entering full
        // size ended that loop, DoModal would return first and leftLater would stay false.
        QTimer::singleShot(300, &window, [&] {
            QTest::keyClick(&window, Qt::Key_Escape);
            leftLater = !dialog.GetView()->IsFullSize();
            // The first Escape leaves full size, and this second one closes the dialog.
            QTest::keyClick(&window, Qt::Key_Escape);
        });
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(leftLater) << "the dialog was still running when full size was left";
}

TEST_F(Dial3DPreviewTest, DragsAndTheWheelInFullSizeMoveTheCamera)
{
    Run([&](QWidget& window) {
        ClickControl(window, kFullSize);
        QWidget& frame = Control(window, kView);
        ASSERT_TRUE(frame.isWindow());
        const CArcball& arcball = dialog.GetView()->View().m_camera.m_arcball;
        const auto before = arcball.Rotation().Flat();
        // Far from the dialog's own rectangle: the whole screen is the view's.
        const QPoint from = window.screen()->geometry().bottomRight() - QPoint(300, 200);
        QTest::mousePress(&frame, Qt::LeftButton, {}, from);
        QTest::mouseMove(&frame, from + QPoint(120, 40));
        QTest::mouseRelease(&frame, Qt::LeftButton, {}, from + QPoint(120, 40));
        EXPECT_NE(arcball.Rotation().Flat(), before);
        QTest::keyClick(&frame, Qt::Key_Escape);
    });
}

namespace {

// A point of the dialog's own surface, away from every control.
QPoint BareSurface(QWidget& window)
{
    // Searches from the bottom-right corner in steps of three pixels, keeping four off the edges;
    // childAt returns null where no control lies. If nothing is found the failure is recorded and
    // (0, 0) returned.
    for (int y = window.height() - 4; y > 4; y -= 3) {
        for (int x = window.width() - 4; x > 4; x -= 3) {
            if (!window.childAt(x, y))
                return {x, y};
        }
    }
    ADD_FAILURE() << "no bare surface";
    return {};
}

}  // namespace

TEST_F(Dial3DPreviewTest, ALeftReleaseAnywhereOnTheDialogTogglesMeasuringAndTheWheelThereDollies)
{
    Run([&](QWidget& window) {
        ClickControl(window, kTop);
        const CPreviewCamera& camera = dialog.GetView()->View().m_camera;
        ASSERT_EQ(camera.m_measuring, 0) << "a preset view clears it";
        // Found after the view's buttons have been laid out, and used for the clicks, the release
        // and the wheel below.
        const QPoint bare = BareSurface(window);

        // Measuring flips on each left release, so the state expected at every step below depends
        // on all the clicks before it.
        QTest::mouseClick(&window, Qt::LeftButton, {}, bare);
        EXPECT_EQ(camera.m_measuring, 1) << "on the dialog's surface";
        QTest::mouseClick(&window, Qt::LeftButton, {}, bare);
        EXPECT_EQ(camera.m_measuring, 0);

        QWidget& view = Control(window, kView);
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(30, 30));
        EXPECT_EQ(camera.m_measuring, 1) << "on the view";

        // Pressed on the view and let go over the dialog: one release, one toggle.
        QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(30, 30));
        QTest::mouseRelease(&window, Qt::LeftButton, {}, bare);
        EXPECT_EQ(camera.m_measuring, 0);

        // A click on a control is the control's own.
        ClickControl(window, kOrthogonal);
        EXPECT_EQ(camera.m_measuring, 0);

        // One wheel notch over the dialog's surface must move the camera by the same 60 as a notch
        // over the view itself.
        const float z = camera.m_arcball.Translation().m[3][2];
        QWheelEvent wheel(bare, window.mapToGlobal(bare), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&window, &wheel);
        EXPECT_FLOAT_EQ(camera.m_arcball.Translation().m[3][2], z + 60);
    });
}

// A move with no button held, as the window system delivers it.
void Hover(QWidget& window, QPoint at)
{
    // Both button arguments are empty, which marks a plain hover and not a drag. sendEvent
    // delivers at once, so the caption can be read on the next line.
    QMouseEvent move(QEvent::MouseMove, at, window.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
}

TEST_F(Dial3DPreviewTest, HoveringOverTheBareDialogReadsOutThePlanesCoordinates)
{
    Run([&](QWidget& window) {
        ClickControl(window, kTop);
        const CPreviewCamera& camera = dialog.GetView()->View().m_camera;
        // The button toggles, so it is clicked only when the projection is not orthogonal yet.
        if (!camera.m_orthogonal)
            ClickControl(window, kOrthogonal);
        ASSERT_TRUE(camera.m_orthogonal);
        ASSERT_TRUE(camera.m_caption.IsEmpty()) << "a preset view clears it";
        const QPoint bare = BareSurface(window);
        Hover(window, bare);
        const CString first = camera.m_caption;
        EXPECT_EQ(first.Left(3), CString("x: ")) << "no button held, over the dialog's surface";
        QPoint other = bare;
        // Looks for a second bare point straight above the first, three pixels at a time and at
        // most 57 away. The loop also ends without finding one, so the assertion after it checks
        // the result.
        for (int step = 3; step < 60 && (other == bare || window.childAt(other)); step += 3)
            other = bare - QPoint(0, step);
        ASSERT_EQ(window.childAt(other), nullptr);
        Hover(window, other);
        EXPECT_EQ(camera.m_caption.Left(3), CString("x: "));
        EXPECT_NE(camera.m_caption, first) << "the read-out follows the pointer";
    });
}

TEST_F(Dial3DPreviewTest, TheBackgroundComesFromTheSettings)
{
    // Written before the dialog opens, which is when the setting is read.
    CIniFile().WriteInt("3DStl", "BGColor", 0x102030);
    Run([&](QWidget& window) {
        EXPECT_EQ(dialog.GetView()->GetBackground(), 0x102030u);
        const QImage frame = static_cast<QOpenGLWidget&>(Control(window, kView)).grabFramebuffer();
        // The stored value has red in its high byte, unlike a COLORREF: 0x102030 is drawn as red
        // 0x10, green 0x20, blue 0x30. The pixel is taken near the bottom-left corner, away from
        // the model.
        EXPECT_EQ(frame.pixelColor(3, frame.height() - 3), QColor(0x10, 0x20, 0x30));
    });
}

TEST_F(Dial3DPreviewTest, WithThreeDDisabledTheDialogOpensWithoutAViewAndItsControlsWork)
{
    g_Disable3D = 1;
    bool ran = false;
    // Run would wait for a view that is ready to draw, which cannot happen without a device, so
    // the steps are registered directly.
    OnNextModal([&](QWidget& window) {
        ran = true;
        EXPECT_EQ(Tree(window).topLevelItemCount(), 2);
        EXPECT_EQ(window.findChildren<QOpenGLWidget*>().size(), 0);
        ClickControl(window, kTop);
        ClickControl(window, kLockRotation);
        ClickControl(window, kFullSize);
        // The view object exists even with 3D disabled, though it has no widget, so full size must
        // be refused.
        EXPECT_FALSE(dialog.GetView()->IsFullSize());
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(ran);
    // Opening without 3D is a normal case and reports nothing to the user.
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(Dial3DPreviewTest, WithoutASceneTheDialogOpensEmpty)
{
    // A dialog of its own, with no scene assigned. Unlike the disabled case there is no view
    // object at all, so each button clicked has to cope with a null view.
    CDial3DPreview empty;
    OnNextModal([&](QWidget& window) {
        EXPECT_EQ(empty.GetView(), nullptr);
        ClickControl(window, kTop);
        ClickControl(window, kGridSettings);
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    EXPECT_EQ(empty.DoModal(), IDCANCEL);
}

}  // namespace

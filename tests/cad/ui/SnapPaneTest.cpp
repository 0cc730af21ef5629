/*
 * Tests the six snap buttons that a CAD window places in the main frame's status bar: where they
 * sit, how they are painted and how they stay in step with the view. Clicks and typed commands
 * change the switches of the view's model, and the buttons must then show the same state. Switches
 * and Checks read the two sides in the same button order, so whole arrays can be compared. Painted
 * pixels are checked as well as stored states, since a button may hold the right state and still
 * show the wrong one.
 */
#include "CadShellFixture.h"

#include "app/MainFrameCommands.h"
#include "cad/ViewCad.h"
#include "cad/ui/SnapSettingsDlg.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "platform/widgets/ResourceBitmap.h"
#include "platform/widgets/Wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>

#include <array>

namespace {

class SnapPaneTest : public CadShellTest {
protected:
    CViewCadWindow* NewDrawing()
    {
        app->GetMainFrame()->OnCmdMsg(ID_FILE_NEW_CAD);
        ProcessEvents();
        return ActiveWindow();
    }

    CControlStatusBar& StatusBar() { return app->GetMainFrame()->GetStatusBar(); }

    // Looks the button up by its caption among the pane's child widgets; null when none matches
    // exactly.
    static QAbstractButton* Button(CViewCadWindow& window, const char* text)
    {
        for (QAbstractButton* button : window.GetSnapPane()->GetWidget()->findChildren<QAbstractButton*>())
            if (button->text() == QLatin1String(text))
                return button;
        return nullptr;
    }

    // Pressed states by button index, 0 to 5: SNAP, GRID, ORTHO, POLAR, OSNAP, SMART.
    static std::array<bool, 6> Checks(CViewCadWindow& window)
    {
        std::array<bool, 6> checks{};
        for (std::size_t i = 0; i < checks.size(); ++i)
            checks[i] = window.GetSnapPane()->GetButton(i).GetCheck();
        return checks;
    }

    // Whether the button as painted shows text in the colour.
    static bool ShowsColor(QAbstractButton& button, COLORREF color)
    {
        // Needs one pixel of exactly this colour. Smoothed letter edges blend with the background
        // and do not count, but a full stroke does.
        const QImage shot = button.grab().toImage();
        const QRgb wanted = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) == wanted)
                    return true;
        return false;
    }

    // Lists the flags in the button order of Checks; changing one order without the other would
    // make the comparisons meaningless.
    static std::array<bool, 6> Switches(CViewCad& view)
    {
        return {view.gridSnap, view.gridVisible, view.orthoSnap, view.polarSnap, view.objectSnapOn,
                view.smartPolarSnap};
    }
};

TEST_F(SnapPaneTest, AnActiveCadFrameHasOneSnapPaneAfterTheFirstStatusPane)
{
    CViewCadWindow* first = NewDrawing();
    ASSERT_TRUE(first && first->GetSnapPane());
    CMDIChildWnd* firstFrame = app->GetMainFrame()->MDIGetActive();
    CViewCadWindow* second = NewDrawing();
    ASSERT_TRUE(second && second != first);
    app->GetMainFrame()->MDIActivate(*firstFrame);
    ProcessEvents();
    // Activating the frame that is already active must not add a second pane, which the counts
    // below would show.
    app->GetMainFrame()->MDIActivate(*firstFrame);
    ProcessEvents();
    EXPECT_EQ(ActiveWindow(), first);
    ASSERT_EQ(StatusBar().GetCount(), 2);
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    // Index 1 is the pane after the first one. The window's snap pane is the control placed in it.
    ASSERT_TRUE(StatusBar().GetPaneInfo(1, id, style, width));
    EXPECT_EQ(id, 352u);
    EXPECT_EQ(width, 720);
    EXPECT_TRUE(style & SBPS_NOBORDERS);
    EXPECT_EQ(StatusBar().GetPaneControlCount(), 1);
    EXPECT_EQ(StatusBar().PaneOfControl(*first->GetSnapPane()), 352u);
    // The second window still has its snap pane, but with its frame inactive that control belongs
    // to no status pane, which reads as 0.
    EXPECT_EQ(StatusBar().PaneOfControl(*second->GetSnapPane()), 0u);
    EXPECT_TRUE(first->GetSnapPane()->GetWidget()->isVisible());
}

TEST_F(SnapPaneTest, AllSixButtonsLieInsideTheStatusBar)
{
    CViewCadWindow* window = NewDrawing();
    ASSERT_TRUE(window && window->GetSnapPane());
    QWidget* bar = StatusBar().GetWidget();
    ASSERT_GT(bar->width(), 0);
    const char* names[] = {"SNAP", "GRID", "ORTHO", "POLAR", "OSNAP", "SMART"};
    for (const char* name : names) {
        QAbstractButton* button = Button(*window, name);
        ASSERT_TRUE(button) << name;
        // The button's corner is mapped into the status bar's coordinates, as it is a child of the
        // snap pane and its own position is relative to that.
        const QRect box(button->mapTo(bar, QPoint(0, 0)), button->size());
        EXPECT_LE(box.right(), bar->width()) << name;
        EXPECT_GE(box.left(), 0) << name;
    }
}

// Each button shows its own picture, every pixel but the key colour, left of
// its caption.
TEST_F(SnapPaneTest, EachButtonShowsItsPictureBesideItsCaption)
{
    CViewCadWindow* window = NewDrawing();
    ASSERT_TRUE(window && window->GetSnapPane());
    const struct {
        const char* name;
        unsigned picture;
    } buttons[] = {{"SNAP", 416}, {"GRID", 353}, {"ORTHO", 417}, {"POLAR", 418}, {"OSNAP", 420}, {"SMART", 423}};
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        const auto& expected = buttons[i];
        QAbstractButton* button = Button(*window, expected.name);
        ASSERT_TRUE(button) << expected.name;
        const CBitmap picture = LoadResourceBitmap(expected.picture);
        ASSERT_FALSE(picture.IsEmpty()) << expected.name;
        ASSERT_LE(picture.GetHeight(), button->height()) << expected.name;
        const QImage shot = button->grab().toImage();
        // The picture is expected 5 pixels from the left edge and centred in height: 16 rows in a
        // button 20 high start at row 2.
        const int top = (button->height() - picture.GetHeight()) / 2;
        int inked = 0;
        int wrong = 0;
        for (int y = 0; y < picture.GetHeight(); ++y) {
            for (int x = 0; x < picture.GetWidth(); ++x) {
                const COLORREF pixel = picture.GetPixel(x, y);
                // Magenta is the key colour: those pixels are left out when the picture is drawn,
                // so the button's own face shows there and cannot be compared.
                if (pixel == RgbColor(255, 0, 255))
                    continue;
                ++inked;
                wrong += shot.pixel(5 + x, top + y) != qRgb(GetRValue(pixel), GetGValue(pixel), GetBValue(pixel));
            }
        }
        // Without a least number of compared pixels, a picture made of the key colour alone would
        // pass with no mismatch.
        EXPECT_GT(inked, 5) << expected.name;
        EXPECT_EQ(wrong, 0) << expected.name;
        // The caption is looked for by its text colour; index i works because the table above
        // follows the pane's button order.
        EXPECT_TRUE(ShowsColor(*button, window->GetSnapPane()->GetButton(i).GetTextColor())) << expected.name;
    }
}

// Both the pane and the control in it have to go with the last frame, leaving the bar with the
// single pane it has without a drawing.
TEST_F(SnapPaneTest, ClosingTheLastCadFrameLeavesOnlyTheFirstPane)
{
    ASSERT_TRUE(NewDrawing());
    app->GetMainFrame()->MDIGetActive()->MDIClose();
    ProcessEvents();
    EXPECT_EQ(app->GetMainFrame()->MDIGetActive(), nullptr);
    EXPECT_EQ(StatusBar().GetCount(), 1);
    EXPECT_EQ(StatusBar().GetPaneControlCount(), 0);
}

// A click runs the view's command, whose rules clear the modes it excludes.
TEST_F(SnapPaneTest, EachButtonRunsTheViewsCommandAndLeavesTheFocusOnTheView)
{
    CViewCadWindow* window = NewDrawing();
    ASSERT_TRUE(window);
    CViewCad& view = window->Model();
    struct Case {
        const char* button;
        std::array<bool, 6> after;   // SNAP, GRID, ORTHO, POLAR, OSNAP, SMART
    };
    // Each row starts from the state the row before left, so the order matters. ORTHO clears SNAP
    // but keeps GRID, POLAR then clears ORTHO, and the last SNAP clears both POLAR and SMART while
    // GRID and OSNAP stay on.
    const Case cases[] = {
        {"SNAP", {true, false, false, false, false, false}},
        {"GRID", {true, true, false, false, false, false}},
        {"ORTHO", {false, true, true, false, false, false}},
        {"POLAR", {false, true, false, true, false, false}},
        {"OSNAP", {false, true, false, true, true, false}},
        {"SMART", {false, true, false, true, true, true}},
        {"SNAP", {true, true, false, false, true, false}},
    };
    for (const Case& c : cases) {
        QAbstractButton* button = Button(*window, c.button);
        ASSERT_TRUE(button) << c.button;
        QTest::mouseClick(button, Qt::LeftButton);
        ProcessEvents();
        EXPECT_EQ(Switches(view), c.after) << c.button;
        // The model and the buttons are compared with the same array, so a switch that changes
        // without its button, or the reverse, fails here.
        EXPECT_EQ(Checks(*window), c.after) << c.button;
        EXPECT_FALSE(button->hasFocus()) << "the keyboard goes back to the view";
    }
    const char* tips[] = {"Grid Snap", "Shows/hides Raster background", "Ortho Snap", "Polar Snap",
                          "Enables Object snap", "Smart Polar Snap!"};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(window->GetSnapPane()->GetToolTip(i), CString(tips[i]));
}

// The keyboard goes back to the view, which types into its command line:
// a word typed right after a click runs as if the button had not been used.
TEST_F(SnapPaneTest, LettersTypedRightAfterAButtonClickReachTheCommandLine)
{
    CViewCadWindow* window = NewDrawing();
    ASSERT_TRUE(window);
    for (const char* name : {"ORTHO", "SNAP", "GRID"}) {
        QAbstractButton* button = Button(*window, name);
        ASSERT_TRUE(button) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        ProcessEvents();
        // The keys go to whatever widget really has the focus, not straight to the command line;
        // that is the path a user's typing takes after a click.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus) << name;
        // Read afresh in each round and compared by what is added, as no Enter is pressed and
        // earlier letters may still stand there. Small letters arrive as capitals.
        const std::string before = window->Model().Transcript().GetTypedText().str();
        QTest::keyClicks(focus, "zoom");
        EXPECT_EQ(window->Model().Transcript().GetTypedText().str(), before + "ZOOM") << name;
    }
}

TEST_F(SnapPaneTest, TypedSnapOnPressesSnapInBlueAndReleasesTheModesTheViewClears)
{
    CViewCadWindow* window = NewDrawing();
    ASSERT_TRUE(window);
    CViewCad& view = window->Model();
    // Set directly in the model, because clicks could not bring about polar and ortho together.
    // UpdateButtons() then shows both as pressed, so the typed command has two buttons to release.
    view.polarSnap = true;
    view.orthoSnap = true;
    window->GetSnapPane()->UpdateButtons();
    auto* line = qobject_cast<QPlainTextEdit*>(window->GetEditPanel()->GetWidget());
    QTest::keyClicks(line, "snap");
    QTest::keyClick(line, Qt::Key_Return);
    QTest::keyClicks(line, "on");
    QTest::keyClick(line, Qt::Key_Return);
    ProcessEvents();
    EXPECT_EQ(Switches(view), (std::array<bool, 6>{true, false, false, false, false, false}));
    EXPECT_EQ(Checks(*window), Switches(view));
    // Button 0 is SNAP and button 3 is POLAR; the stored text colour and the painted one are both
    // checked.
    const CGradientButton& snap = window->GetSnapPane()->GetButton(0);
    EXPECT_EQ(snap.GetTextColor(), CSnapSettingsDlg::kOnColor);
    EXPECT_TRUE(ShowsColor(*Button(*window, "SNAP"), CSnapSettingsDlg::kOnColor));
    EXPECT_FALSE(ShowsColor(*Button(*window, "POLAR"), CSnapSettingsDlg::kOnColor));
    EXPECT_EQ(window->GetSnapPane()->GetButton(3).GetTextColor(), CSnapSettingsDlg::kOffColor);

    // A switch changed without telling the bar is followed within a tick.
    view.gridVisible = true;
    // The pane polls the view by a timer, so the test waits three periods, which leaves room for a
    // late tick.
    QTest::qWait(int(CSnapSettingsDlg::kFollowMilliseconds) * 3);
    EXPECT_TRUE(window->GetSnapPane()->GetButton(1).GetCheck());
}

}  // namespace

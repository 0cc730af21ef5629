/*
 * Checks the progress windows: the percentage they show, the main window they disable while they
 * are up, and the ways a user can cancel. The dialogs do their work in construction and
 * destruction, so most tests open one in an inner block and look at the main window or the wait
 * cursor after the block. Two tables of cases cover the percentage arithmetic, which clamps in one
 * dialog family and wraps in the other.
 */
#include "ui/DialProgress.h"
#include "ui/ProgressCancelDlg.h"
#include "ui/ProgressDlg.h"
#include "ui/ProgressPercent.h"
#include "ui/ProgressDlgIds.h"
#include "platform/widgets/WaitCursor.h"

#include "ControlsFixture.h"

#include <QKeyEvent>

namespace {

using ProgressDialogsTest = ControlsTest;

struct PercentCase {
    long long position;
    long long total;
    int percent;
};

class ProgressPercentTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(ProgressPercentTest, ClampedToTheBar)
{
    EXPECT_EQ(ProgressPercent(GetParam().position, GetParam().total), GetParam().percent);
}

// A total of zero or less gives 0 instead of a division, 1 of 3 is cut down to 33, and positions
// outside the range stop at 0 or 100. The last case needs 64-bit arithmetic, as both numbers
// exceed 32 bits.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressPercentTest,
                         ::testing::Values(PercentCase{0, 0, 0}, PercentCase{150, 100, 100}, PercentCase{-5, 100, 0},
                                           PercentCase{37, 100, 37}, PercentCase{1, 3, 33}, PercentCase{5, -1, 0},
                                           PercentCase{4000000000LL, 8000000000LL, 50}));

TEST_F(ProgressDialogsTest, MainWindowRefusesInputWhileTheDialogIsUp)
{
    {
        CProgressDlg progress(CString("Path creation......"));
        EXPECT_TRUE(progress.IsWindowVisible());
        EXPECT_FALSE(main.IsWindowEnabled());
        EXPECT_EQ(progress.GetDlgItem(ProgressDlgIds::kStatus)->GetWindowText(), "Path creation......");
        progress.SetProgress(150, 100);
        EXPECT_EQ(progress.GetPercent(), 100);
        progress.SetProgress(0, 0);
        EXPECT_EQ(progress.GetPercent(), 0);
    }
    EXPECT_TRUE(main.IsWindowEnabled());
}

TEST_F(ProgressDialogsTest, OneWaitCursorPerDialogGoesWithIt)
{
    const int before = CWaitCursor::Depth();
    {
        CProgressDlg progress(CString("Loading"));
        // Eleven updates must not add a wait cursor each; the depth rises by one for the dialog as
        // a whole.
        for (int i = 0; i <= 10; ++i)
            progress.SetProgress(i, 10);
        EXPECT_EQ(CWaitCursor::Depth(), before + 1);
    }
    EXPECT_EQ(CWaitCursor::Depth(), before);
}

TEST_F(ProgressDialogsTest, MainWindowDisabledBeforeStaysDisabled)
{
    main.EnableWindow(false);
    {
        // The dialog must remember that the main window was disabled when it opened; enabling it
        // blindly on closing would undo the caller's own state.
        CProgressCancelDlg progress(nullptr);
    }
    EXPECT_FALSE(main.IsWindowEnabled());
    main.EnableWindow(true);
}

TEST_F(ProgressDialogsTest, StopSetsTheFlagAndEnterDoesTheSame)
{
    // Starts at 7 to show that the constructor sets the caller's flag to 0. Pressing the button
    // then makes it 1.
    int cancel = 7;
    CProgressCancelDlg progress(&cancel, nullptr, 0, 0);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(progress.GetWindowText(), "Working...");
    ClickControl(*progress.GetWidget(), IDOK);
    EXPECT_EQ(progress.GetCancelFlag(), 1);

    int second = 0;
    CProgressCancelDlg other(&second, CString("Offset"), CString("Computing offsets"));
    other.GetWidget()->activateWindow();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter goes to the widget with the focus, or to the dialog itself if none has it. sendEvent
    // delivers at once, so the flag can be read on the next line.
    QApplication::sendEvent(other.GetWidget()->focusWidget() ? other.GetWidget()->focusWidget() : other.GetWidget(),
                            &enter);
    EXPECT_EQ(second, 1);
}

TEST_F(ProgressDialogsTest, WithoutAFlagTheButtonIsDisabled)
{
    // A null flag means there is nothing to cancel: the button is disabled in both forms, but only
    // this one hides it. GetCancelFlag answers 0 without a flag to read.
    CProgressCancelDlg hidden(nullptr);
    EXPECT_FALSE(hidden.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_FALSE(hidden.GetDlgItem(IDOK)->IsWindowVisible());
    CProgressCancelDlg shown(nullptr, CString("Working..."), CString("Saving"));
    EXPECT_FALSE(shown.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_TRUE(shown.GetDlgItem(IDOK)->IsWindowVisible());
    EXPECT_EQ(shown.GetCancelFlag(), 0);
}

TEST_F(ProgressDialogsTest, QuitDuringAPumpEndsTheLoop)
{
    EXPECT_TRUE(PumpPendingMessages());
    app.Quit();
    // False tells a working loop that the program is ending and that it has to stop.
    EXPECT_FALSE(PumpPendingMessages());
}

struct PositionCase {
    int low;
    int high;
    int position;
    const char* text;
};

class DialProgressTest : public ControlsTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(DialProgressTest, PercentageText)
{
    const PositionCase& c = GetParam();
    CDialProgress progress;
    ASSERT_TRUE(progress.Create());
    progress.SetRange(c.low, c.high);
    EXPECT_EQ(progress.GetPercentText(), c.low == c.high ? "0%" : "0%");
    progress.SetPosition(c.position);
    EXPECT_EQ(progress.GetPercentText(), c.text);
}

// A position past the top wraps round: 150 in 0 to 100 shows 50%, while 100 itself stays 100%. The
// lower bound is subtracted first, so 300 in 200 to 400 is 100 of 200, or 50%. Equal bounds give
// 0%.
INSTANTIATE_TEST_SUITE_P(Positions, DialProgressTest,
                         ::testing::Values(PositionCase{0, 100, 37, "37%"}, PositionCase{0, 100, 100, "100%"},
                                           PositionCase{0, 100, 150, "50%"}, PositionCase{50, 50, 50, "0%"},
                                           PositionCase{200, 400, 300, "50%"}));

TEST_F(ProgressDialogsTest, DialProgressGivesItsOwnerBack)
{
    {
        CDialProgress progress(0, true);
        ASSERT_TRUE(progress.Create());
        EXPECT_EQ(progress.GetWindowText(), "Loading in progress...");
        EXPECT_FALSE(main.IsWindowEnabled());
        EXPECT_TRUE(progress.GetDlgItem(IDCANCEL)->IsWindowEnabled());
        // Cancel is only recorded. The dialog stays up and the main window disabled until
        // DestroyWindow, which the caller has to reach by asking IsCancelled.
        ClickControl(*progress.GetWidget(), IDCANCEL);
        EXPECT_TRUE(progress.IsCancelled());
        EXPECT_TRUE(progress.IsWindowVisible());
        progress.DestroyWindow();
        EXPECT_TRUE(main.IsWindowEnabled());
    }
    main.EnableWindow(false);
    {
        // Without the constructor's second argument the cancel button is disabled. The main window
        // was disabled beforehand here, so it has to stay so after the dialog.
        CDialProgress progress;
        ASSERT_TRUE(progress.Create());
        EXPECT_FALSE(progress.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    }
    EXPECT_FALSE(main.IsWindowEnabled());
    main.EnableWindow(true);
}

}  // namespace

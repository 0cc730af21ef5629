/*
 * Drives the CAD command line as a user would, with synthetic key and mouse events sent to the
 * panel's text widget. The fixture hands a recording host to the view and the view to the panel,
 * so a key can be followed from the widget through the view to the host. Results are read back
 * from the last line shown, the view's typed text and step, and the changes the host recorded.
 */
#include "cad/ui/ViewCadEditPanel.h"

#include "cad/ViewCad.h"
#include "cad/RecordingCadHost.h"

#include "platform/Reporter.h"
#include "platform/widgets/WidgetTestSupport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class ViewCadEditPanelTest : public WidgetTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.CreateChild(nullptr, 0, CRect{0, 0, 400, 120}));
        ASSERT_TRUE(panel.Create(&window, 59649, CRect{0, 0, 400, 120}));
        window.GetWidget()->show();
        edit()->setFocus();
    }

    QPlainTextEdit* edit() const { return qobject_cast<QPlainTextEdit*>(panel.GetWidget()); }
    // Section -1 is the text after the last newline, which is the line holding the prompt and
    // whatever has been typed after it.
    QString lastLine() const { return edit()->toPlainText().section(QLatin1Char('\n'), -1); }

    // Members are destroyed in reverse order: the panel goes first, while its parent window and
    // its view still exist, and the reporter outlives the scope that refers to it.
    CRecordingReporter reporter;
    CScopedReporter scope{reporter};
    CRecordingCadHost host;
    CViewCad view{host, 1.0};
    CWnd window;
    CViewCad_EditPanel panel{view};
};

TEST_F(ViewCadEditPanelTest, TypingShowsUpperCaseAfterThePrompt)
{
    EXPECT_EQ(lastLine(), QStringLiteral("Command: "));
    QTest::keyClicks(edit(), "move");
    EXPECT_EQ(lastLine(), QStringLiteral("Command: MOVE"));
    EXPECT_STREQ(view.Transcript().GetTypedText(), "MOVE");
}

TEST_F(ViewCadEditPanelTest, BackspaceRemovesTypedCharactersButNeverThePrompt)
{
    QTest::keyClicks(edit(), "zo");
    QTest::keyClick(edit(), Qt::Key_Backspace);
    EXPECT_EQ(lastLine(), QStringLiteral("Command: Z"));
    // Only Z is left, so the first of these three presses empties the input and the other two find
    // nothing but the prompt.
    QTest::keyClick(edit(), Qt::Key_Backspace);
    QTest::keyClick(edit(), Qt::Key_Backspace);
    QTest::keyClick(edit(), Qt::Key_Backspace);
    EXPECT_EQ(lastLine(), QStringLiteral("Command: "));
}

TEST_F(ViewCadEditPanelTest, KeysThatCarryControlCharactersTypeNothing)
{
    QTest::keyClicks(edit(), "zo");
    // 0x7F and 0x85 are control characters although they lie above the space character, so a test
    // for codes below 0x20 would let them through. Insert carries no text at all.
    const struct {
        Qt::Key key;
        QString text;
    } keys[] = {{Qt::Key_Delete, QString(QChar(0x7F))}, {Qt::Key_unknown, QString(QChar(0x85))}, {Qt::Key_Insert, QString()}};
    for (const auto& [key, text] : keys) {
        // Built by hand so that the event carries exactly the text in the table.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(edit(), &press);
        EXPECT_EQ(lastLine(), QStringLiteral("Command: ZO")) << "key " << key;
    }
    EXPECT_STREQ(view.Transcript().GetTypedText(), "ZO");
}

TEST_F(ViewCadEditPanelTest, EnterRunsTheLineAndEscCancels)
{
    host.selected = 1;
    QTest::keyClicks(edit(), "move");
    QTest::keyClick(edit(), Qt::Key_Return);
    EXPECT_EQ(view.step, 247);
    EXPECT_EQ(lastLine(), QStringLiteral("Specify base point or [Displacement] <Displacement>: "));
    // Nothing has been typed at this new prompt, so Backspace must leave it whole, as it does the
    // first one.
    QTest::keyClick(edit(), Qt::Key_Backspace);
    EXPECT_EQ(lastLine(), QStringLiteral("Specify base point or [Displacement] <Displacement>: "));
    QTest::keyClick(edit(), Qt::Key_Escape);
    EXPECT_EQ(view.step, 0);
    EXPECT_TRUE(edit()->toPlainText().contains(QStringLiteral("Action cancelled")));
}

TEST_F(ViewCadEditPanelTest, AClickInTheTranscriptDoesNotMoveWhereTypingGoes)
{
    QTest::keyClicks(edit(), "zoom");
    QTest::keyClick(edit(), Qt::Key_Return);
    QTest::mouseClick(edit()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // The click and the Left key would both move an ordinary caret away from the end; the letter
    // must still be appended.
    QTest::keyClick(edit(), Qt::Key_Left);
    QTest::keyClicks(edit(), "a");
    EXPECT_EQ(lastLine().right(1), QStringLiteral("A"));
    QTest::keyClick(edit(), Qt::Key_Return);
    // ZOOM followed by the option A gives exactly one change, which shows that the A reached the
    // command and not an earlier line.
    EXPECT_EQ(host.Changes(), std::vector<std::string>{"ZoomExtents"});
}

} // namespace

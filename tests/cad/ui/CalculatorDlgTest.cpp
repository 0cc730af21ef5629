/*
 * Drives the calculator dialog by keyboard and checks the answers it shows, the errors it reports
 * and the evaluator it shares with the CAD view. The key presses are queued by TypeLines before
 * the dialog opens, because DoModal holds the test until the dialog closes. The handler fills a
 * result list owned by the test, which is compared with the expected lines once the dialog is
 * gone. One test opens the dialog on an evaluator of its own, the other through a CAD window.
 */
#include "CadShellFixture.h"

#include "app/MainFrameCommands.h"
#include "cad/CalcParser.h"
#include "cad/ViewCad.h"
#include "cad/ui/CalculatorDlg.h"
#include "platform/widgets/Wnd.h"
#include "platform/widgets/WidgetTestSupport.h"

#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

namespace {

struct Line {
    const char* typed;
    const char* result;   // the result field after Enter
    const char* message;  // the one message shown, or null
};

// Finds the edit by its dialog control id, 1001 for the expression and 1002 for the result; null
// when no edit has that id.
QLineEdit* Field(QWidget& dialog, UINT id)
{
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        if (WidgetControlId(edit) == id)
            return edit;
    return nullptr;
}

// Types each line into the expression field of the calculator on the screen
// and presses Enter, noting the result field; Escape closes it.
void TypeLines(std::vector<Line> lines, std::vector<std::string>& results)
{
    // The lines are moved into the handler, which runs after this function has returned; results
    // is held by reference and must outlive the dialog.
    OnNextModal([lines = std::move(lines), &results](QWidget& dialog) {
        QLineEdit* expression = Field(dialog, 1001);
        QLineEdit* result = Field(dialog, 1002);
        ASSERT_TRUE(expression && result);
        EXPECT_TRUE(result->isReadOnly());
        for (const Line& line : lines) {
            expression->clear();
            QTest::keyClicks(expression, QString::fromUtf8(line.typed));
            QTest::keyClick(expression, Qt::Key_Return);
            results.push_back(result->text().toStdString());
        }
        QTest::keyClick(expression, Qt::Key_Escape);
    });
}

class CalculatorDlgTest : public CadShellTest {};

TEST_F(CalculatorDlgTest, EnterEvaluatesTheExpressionWithTwelveDecimalsOrShowsTheError)
{
    // 2^3^2 groups from the right, 2^9 = 512 and not 64, while 8/2*4 runs from the left. The
    // degree sign converts to radians. The failing and the empty line each follow a good one, so
    // their blank results also show that the old answer is cleared.
    const std::vector<Line> lines = {
        {"2^3^2", "512.000000000000", nullptr},
        {"8/2*4", "16.000000000000", nullptr},
        {"90°", "1.570796326795", nullptr},
        {"2#3", "", "Syntax error 1001 : Unexpected character '#'"},
        {"1/3", "0.333333333333", nullptr},
        {"", "", nullptr},
    };
    CVCalcParser evaluator;
    std::vector<std::string> results;
    TypeLines(lines, results);
    CCalculatorDlg dialog(evaluator);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    DropModalActions();
    ASSERT_EQ(results.size(), lines.size());
    std::vector<std::string> messages;
    for (const auto& message : reporter.messages)
        messages.push_back(message.text.str());
    std::vector<std::string> expectedMessages;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(results[i], lines[i].result) << lines[i].typed;
        if (lines[i].message)
            expectedMessages.push_back(lines[i].message);
    }
    ASSERT_EQ(messages.size(), expectedMessages.size());
    // Only part of the text has to match, so the reported message may carry more around it.
    for (size_t i = 0; i < messages.size(); ++i)
        EXPECT_NE(messages[i].find(expectedMessages[i]), std::string::npos) << messages[i];
}

// The CAD window's calculator is its view's evaluator: answers given there
// are the view's answers.
TEST_F(CalculatorDlgTest, TheCadWindowsCalculatorEvaluatesWithTheViewsEvaluator)
{
    app->GetMainFrame()->OnCmdMsg(ID_FILE_NEW_CAD);
    ProcessEvents();
    CViewCadWindow* window = ActiveWindow();
    ASSERT_TRUE(window);
    std::vector<std::string> results;
    TypeLines({{"2+3", "5.000000000000", nullptr}, {"ANS(1)*2", "10.000000000000", nullptr}}, results);
    window->ShowCalculator();
    DropModalActions();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], "5.000000000000");
    EXPECT_EQ(results[1], "10.000000000000");
    const auto& answers = window->Model().Calculator().GetAnswers();
    ASSERT_EQ(answers.size(), 2u);
    // The newest answer stands first, which is also why ANS(1) in the second line means the 5 just
    // computed.
    EXPECT_DOUBLE_EQ(answers.front().value, 10.0);
}

}  // namespace

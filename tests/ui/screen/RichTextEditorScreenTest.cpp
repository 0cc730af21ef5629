// The RTF editor on a real display, used as a person would: words typed,
// the last one selected with Ctrl+Shift+Left and made bold with the
// toolbar's B, then accepted from the File menu. With VELMORA_SHOT_DIR set
// the editor is saved there as "rtf-editor-bold.png" before the accept.

#include "ui/ProgramResources.h"
#include "ui/RichTextEditorDlg.h"
#include "platform/RtfConverter.h"
#include "platform/widgets/CommandActions.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include <cstdlib>

namespace {

class RichTextEditorScreenTest : public WidgetTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display";
        InitProgramResources();
    }
};

TEST_F(RichTextEditorScreenTest, AWordMadeBoldShowsBoldAndIsBoldInTheBlock)
{
    // The handler is registered before DoModal because that call returns only once the handler's
    // last click has closed the dialog.
    CRichTextEditorDlg dialog;
    OnNextModal([](QWidget& window) {
        auto* editor = window.findChild<QTextEdit*>();
        QTest::keyClicks(editor, "Wing rib 7: laminate the spar cap");
        // Each press extends the selection back by one word: first "cap", then "spar cap".
        QTest::keyClick(editor, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(editor, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        // The button is found by its command id, so moving it on the toolbar does not break the
        // test.
        for (QToolBar* bar : window.findChildren<QToolBar*>())
            for (QAction* action : bar->actions())
                if (ActionCommandId(action) == 53648)
                    QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
        // Moving to the end drops the selection, so the picture shows the bold letters without a
        // highlight over them.
        QTest::keyClick(editor, Qt::Key_End);
        Settle();
        if (const char* folder = std::getenv("VELMORA_SHOT_DIR"))
            window.grab().save(QString::fromUtf8(folder) + "/rtf-editor-bold.png");
        auto* bar = window.findChild<QMenuBar*>();
        QAction* file = bar->actions().front();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
        // The menu must be on screen before its item can be clicked, so wait up to two seconds for
        // it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return file->menu()->isVisible(); }, 2000));
        for (QAction* item : file->menu()->actions())
            if (ActionCommandId(item) == 34069)
                QTest::mouseClick(file->menu(), Qt::LeftButton, {}, file->menu()->actionGeometry(item).center());
    });
    dialog.DoModal();
    const std::vector<uint8_t> block = dialog.FreeContent();
    RtfDocument document;
    ASSERT_EQ(ReadRtf(std::string(block.begin(), block.end()), document), RtfFault::None);
    // Two runs mean the bold starts exactly at the selection: "Wing rib 7: laminate the " stays
    // plain and "spar cap" follows. A stray format change would split the text further.
    ASSERT_EQ(document.paragraphs[0].runs.size(), 2u);
    EXPECT_EQ(document.paragraphs[0].runs[1].text, "spar cap");
    EXPECT_TRUE(document.paragraphs[0].runs[1].format.bold);
    EXPECT_FALSE(document.paragraphs[0].runs[0].format.bold);
}

}  // namespace

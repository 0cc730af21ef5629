#include "cad/ui/CadDocTemplate.h"
#include "cad/ui/DocCad.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "cad/ui/ViewCadWindow.h"

#include "app/MainFrame.h"
#include "app/MainFrameCommands.h"
#include "app/ProgramServices.h"
#include "app/ShellFixture.h"
#include "cad/ViewCad.h"
#include "core/CommandAliases.h"
#include "platform/widgets/DocTemplate.h"
#include "platform/widgets/MDIChildWnd.h"

#include <QImage>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// The program started in English with the CAD drawing kind, as it ships.
class CadWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ProgramServices().registerDocumentTemplates = [](CVelmoraApp& velmora) {
            velmora.AddDocTemplate(MakeCadDocTemplate());
        };
        ChooseLanguage(1);
        ASSERT_TRUE(Start());
        app->GetMainFrame()->GetWidget()->resize(1000, 760);
        app->GetMainFrame()->GetWidget()->show();
    }
    void TearDown() override
    {
        ProgramServices() = CProgramServices();
        ShellTest::TearDown();
    }

    CViewCadWindow* ActiveWindow() const
    {
        CMDIChildWnd* frame = app->GetMainFrame()->MDIGetActive();
        return frame ? dynamic_cast<CViewCadWindow*>(frame->GetActiveView()) : nullptr;
    }

    // The box of the pixels the drawing pane painted in something other than its background.
    static QRect InkBox(QWidget& canvas)
    {
        const QImage image = canvas.grab().toImage();
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
                    box |= QRect(x, y, 1, 1);
        return box;
    }
};

TEST_F(CadWindowTest, ADxfDrawingOpensInAWindowAndZoomExtentsFillsItsPane)
{
    const fs::path sample = fs::path(m_root) / "sample.dxf";
    fs::copy_file(fs::path(VELMORA_TEST_DATA_DIR) / "dxf" / "acad_sample_AC1015_ascii.dxf", sample);
    ASSERT_TRUE(AfxGetApp()->OpenDocumentFile(sample.string().c_str()));
    ProcessEvents();
    CViewCadWindow* window = ActiveWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->GetDocCad().GetPathName().str(), sample.string());

    auto* line = qobject_cast<QPlainTextEdit*>(window->GetEditPanel()->GetWidget());
    ASSERT_TRUE(line);
    QTest::keyClicks(line, "zoom");
    QTest::keyClick(line, Qt::Key_Return);
    QTest::keyClicks(line, "a");
    QTest::keyClick(line, Qt::Key_Return);
    ProcessEvents();
    EXPECT_TRUE(line->toPlainText().contains(QStringLiteral("Command: ZOOM")));

    QWidget* canvas = window->GetCanvas()->GetWidget();
    const QRect ink = InkBox(*canvas);
    ASSERT_FALSE(ink.isEmpty());
    // The drawing spans its pane in one direction, and nothing lies under the command line.
    EXPECT_GE(std::max(double(ink.width()) / canvas->width(), double(ink.height()) / canvas->height()), 0.9);
    EXPECT_LE(ink.bottom(), canvas->height());
    EXPECT_LE(canvas->mapTo(window->GetWidget(), QPoint(0, canvas->height())).y(),
              line->mapTo(window->GetWidget(), QPoint(0, 0)).y());
}

TEST_F(CadWindowTest, AFileOfAnotherKindLeavesNoWindow)
{
    const fs::path text = fs::path(m_root) / "plan.txt";
    std::ofstream(text) << "x";
    EXPECT_EQ(AfxGetApp()->OpenDocumentFile(text.string().c_str()), nullptr);
    ProcessEvents();
    EXPECT_EQ(app->GetMainFrame()->MDIGetActive(), nullptr);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_STREQ(reporter.messages[0].text, "Invalid file format");
}

TEST_F(CadWindowTest, ANewDrawingTakesTypedCommands)
{
    app->GetMainFrame()->OnCmdMsg(ID_FILE_NEW_CAD);
    ProcessEvents();
    CViewCadWindow* window = ActiveWindow();
    ASSERT_TRUE(window);
    auto* line = qobject_cast<QPlainTextEdit*>(window->GetEditPanel()->GetWidget());
    QTest::keyClicks(line, "dist 0,0 3,4");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_TRUE(line->toPlainText().contains(
        QStringLiteral("Distance = 5.000    Angle = 53.13°    Delta X = 3.000    Delta Y = 4.000")));
}

TEST_F(CadWindowTest, ATypedAliasRunsItsCommand)
{
    g_CommandAliases.SetAlias("DIST", "MEASURE");
    app->GetMainFrame()->OnCmdMsg(ID_FILE_NEW_CAD);
    ProcessEvents();
    CViewCadWindow* window = ActiveWindow();
    ASSERT_TRUE(window);
    auto* line = qobject_cast<QPlainTextEdit*>(window->GetEditPanel()->GetWidget());
    QTest::keyClicks(line, "measure 0,0 3,4");
    QTest::keyClick(line, Qt::Key_Return);
    g_CommandAliases.RemoveAll();
    EXPECT_TRUE(line->toPlainText().contains(QStringLiteral("Distance = 5.000")));
}

} // namespace

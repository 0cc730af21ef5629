/*
 * Sends commands and state queries to a running program and checks the documents, settings and
 * windows that result; the later tests call the splash window and the start window's layout
 * directly. A modal dialog is answered by an action queued with OnNextModal before the command
 * goes out, a question by the answers prepared in the reporter. The splash is driven through
 * static functions and so is shared by the tests in one process, which is why a test that shows it
 * also takes it down.
 */
#include "app/MainFrame.h"
#include "app/MainFrameCommands.h"
#include "app/SplashWnd.h"
#include "app/StartWindow.h"
#include "core/Globals.h"
#include "platform/widgets/Document.h"

#include "ShellFixture.h"
#include "TestDocuments.h"

#include <QFileDialog>
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWindow>

namespace fs = std::filesystem;

namespace {

using ShellCommandsTest = RunningShellTest;

TEST_F(ShellCommandsTest, CrashRecoveryOpensACopyOfTheBackup)
{
    const fs::path backup = m_root / "wing.bck1";
    WriteBytes(backup, "backup bytes");
    // Occupies the first name the copy would take. The copy must then go to wing.bck1_1.kv1, with
    // the counter before the extension, and leave this file as it is.
    WriteBytes(m_root / "wing.bck1.kv1", "taken");
    // Queued before the command, because the file dialog is modal and runs inside OnCmdMsg.
    // QFileDialog::accept is protected, so it is called through the meta-object.
    OnNextModal([&backup](QWidget& window) {
        auto& dialog = dynamic_cast<QFileDialog&>(window);
        dialog.selectFile(QString::fromStdString(backup.string()));
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    app->OnCmdMsg(ID_CRASH_RECOVERY);
    ProcessEvents();
    EXPECT_EQ(ReadBytes(m_root / "wing.bck1_1.kv1"), "backup bytes");
    EXPECT_EQ(ReadBytes(backup), "backup bytes");
    EXPECT_EQ(ReadBytes(m_root / "wing.bck1.kv1"), "taken");
    ASSERT_EQ(app->GetMainFrame()->GetChildFrames().size(), 1u);
    EXPECT_EQ(app->GetMainFrame()->MDIGetActive()->GetActiveDocument()->GetPathName(),
              (m_root / "wing.bck1_1.kv1").string().c_str());
}

TEST_F(ShellCommandsTest, LanguageCommandsMarkTheCurrentLanguage)
{
    CCmdUI english(ID_LANGUAGE_ENGLISH);
    ASSERT_TRUE(app->OnUpdateCmdUI(english));
    // The language in use is ticked and disabled at once, so it cannot be chosen again; any other
    // stays enabled without a tick.
    EXPECT_FALSE(english.m_enabled);
    EXPECT_EQ(english.m_check, 1);
    CCmdUI german(ID_LANGUAGE_GERMAN);
    ASSERT_TRUE(app->OnUpdateCmdUI(german));
    EXPECT_TRUE(german.m_enabled);
    EXPECT_EQ(german.m_check, 0);
}

TEST_F(ShellCommandsTest, LanguageSwitchKeepsEverythingWhenTheUserCancels)
{
    WriteBytes(m_root / "open.kv1", "x");
    CDocument* document = app->OpenDocumentFile((m_root / "open.kv1").string().c_str());
    ASSERT_TRUE(document);
    // An unsaved change makes the language switch ask before it closes the document, and the
    // prepared Cancel answers that question.
    document->SetModifiedFlag();
    reporter.answers = {Answer::Cancel};
    app->OnCmdMsg(ID_LANGUAGE_FRENCH);
    // The old code 1 must still be stored. A switch that wrote the new language before asking
    // would leave the setting changed although the user cancelled.
    EXPECT_EQ(CSettingsStore(CVelmoraApp::kProfileName).GetProfileInt("Impostazioni", "CodLingua", -1), 1);
    EXPECT_FALSE(app->IsQuitting());
    EXPECT_TRUE(app->GetMainFrame()->IsWindow());
    // Leaves no unsaved change to ask about when the tear-down ends the program.
    document->SetModifiedFlag(false);
}

TEST_F(ShellCommandsTest, NewDocumentCommandsNeedTheirKinds)
{
    CCmdUI cad(ID_FILE_NEW_CAD);
    app->OnUpdateCmdUI(cad);
    EXPECT_TRUE(cad.m_enabled);
    CCmdUI cam(ID_FILE_NEW_CAM);
    app->OnUpdateCmdUI(cam);
    EXPECT_FALSE(cam.m_enabled);
    app->OnCmdMsg(ID_FILE_NEW_CAD);
    ProcessEvents();
    ASSERT_EQ(app->GetMainFrame()->GetChildFrames().size(), 1u);
    EXPECT_EQ(app->GetMainFrame()->MDIGetActive()->GetActiveDocument()->GetTitle(), "Drawing1");
}

class SplashTest : public ShellTest {
protected:
    // What the display shows of the splash window now, without letting any
    // more events through.
    static QImage SplashOnScreen()
    {
        // The splash is recognised by its size of 480 × 270 among the visible top-level windows.
        // The screen is grabbed instead of the widget, since QWidget::grab would paint the widget
        // afresh and hide that it had never been painted. A null image means that no such window
        // is up.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window->size() == QSize(480, 270) && window->windowHandle())
                return window->screen()->grabWindow(window->winId()).toImage();
        }
        return QImage();
    }
};

TEST_F(SplashTest, ShownSplashIsPaintedBeforeTheStartUpGoesOn)
{
    g_ProgramTitle = CVelmoraApp::kVersionText;
    CSplashWnd::EnableSplash(true);
    CSplashWnd::ShowSplash(nullptr);
    // No events are processed between ShowSplash and this grab, so the pixels are there only if
    // ShowSplash itself had the window painted.
    const QImage shown = SplashOnScreen();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(1, 1), QColor(128, 50, 0));
    EXPECT_EQ(shown.pixelColor(10, 10), QColor(236, 255, 255));
    CSplashWnd::HideSplash();
    ProcessEvents();
}

TEST_F(SplashTest, SplashStaysOverTheShownMainWindowUntilItsTime)
{
    ChooseLanguage(1);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(app->GetMainFrame()->IsWindowVisible());
    ASSERT_TRUE(CSplashWnd::IsShown());
    EXPECT_FALSE(SplashOnScreen().isNull());
    // Nothing waits for the splash's time to run out, so it is the end of the program that has to
    // take it down.
    app->ExitInstance();
    app.reset();
    ProcessEvents();
    EXPECT_FALSE(CSplashWnd::IsShown());
}

TEST_F(SplashTest, PressDuringStartUpIsNotTakenAfterwardsItIs)
{
    CSplashWnd::EnableSplash(true);
    CSplashWnd::ShowSplash(nullptr);
    ASSERT_TRUE(CSplashWnd::IsShown());
    // With false the press comes during start-up: it is not swallowed and the splash stays. With
    // true the first press closes the splash and is used up, while the next finds no splash and
    // passes through.
    EXPECT_FALSE(CSplashWnd::FilterInput(false));
    EXPECT_TRUE(CSplashWnd::IsShown());
    EXPECT_TRUE(CSplashWnd::FilterInput(true));
    EXPECT_FALSE(CSplashWnd::IsShown());
    EXPECT_FALSE(CSplashWnd::FilterInput(true));
    ProcessEvents();
    CSplashWnd::EnableSplash(false);
    CSplashWnd::ShowSplash(nullptr);
    EXPECT_FALSE(CSplashWnd::IsShown());
}

TEST_F(SplashTest, PictureShowsTheTitleOnTheStartColours)
{
    g_ProgramTitle = CVelmoraApp::kVersionText;
    const CBitmap picture = CSplashWnd::MakePicture();
    EXPECT_EQ(picture.GetPixel(1, 1), CStartWindow::kDark);
    EXPECT_EQ(picture.GetPixel(10, 10), CStartWindow::kBackground);
    // Counts pixels in the exact title colour. A lower bound is used because the number depends on
    // the font and on the smoothing of its edges.
    int bright = 0;
    for (int x = 0; x < picture.GetWidth(); ++x) {
        for (int y = 0; y < picture.GetHeight(); ++y)
            bright += picture.GetPixel(x, y) == CStartWindow::kBright ? 1 : 0;
    }
    EXPECT_GT(bright, 200);
}

struct LinkCase {
    CPoint point;
    CStartWindow::Link link;
};

class StartWindowLinkTest : public WidgetTest, public ::testing::WithParamInterface<LinkCase> {};

// A document area of 1200 × 800: the site from (940, 672) to (1140, 702),
// the forum from (525, 775) to (675, 790), edges included.
TEST_P(StartWindowLinkTest, HotRectanglesAreInclusive)
{
    CWnd area;
    area.CreateChild(nullptr, 0, CRect{0, 0, 1200, 800}, false);
    CStartWindow start;
    ASSERT_TRUE(start.Subclass(area));
    EXPECT_EQ(start.HitLink(GetParam().point), GetParam().link);
}

// Opposite corners of both links must hit. The misses lie one pixel outside: 1141 is past the
// right edge 1140, 939 before the left edge 940, and 791 below the bottom edge 790.
INSTANTIATE_TEST_SUITE_P(Points, StartWindowLinkTest,
                         ::testing::Values(LinkCase{{940, 672}, CStartWindow::Link::site},
                                           LinkCase{{1140, 702}, CStartWindow::Link::site},
                                           LinkCase{{1141, 672}, CStartWindow::Link::none},
                                           LinkCase{{939, 690}, CStartWindow::Link::none},
                                           LinkCase{{525, 775}, CStartWindow::Link::forum},
                                           LinkCase{{675, 790}, CStartWindow::Link::forum},
                                           LinkCase{{600, 791}, CStartWindow::Link::none},
                                           LinkCase{{10, 10}, CStartWindow::Link::none}));

TEST(StartWindowLayout, TitleAndLinksScaleWithTheWindow)
{
    const StartWindowLayout layout = StartWindowLayout::For(1200, 800);
    EXPECT_EQ(layout.titleHeight, 100);
    EXPECT_EQ(layout.titleWidth, 40);
    // The title's x and the site link's right edge are both 1140, 60 pixels in from the window's
    // right side. The forum link from 525 to 675 is centred on 600, half the width.
    EXPECT_EQ(layout.title, (CPoint{1140, 528}));
    EXPECT_EQ(layout.siteRect.left, 940);
    EXPECT_EQ(layout.siteRect.right, 1140);
    EXPECT_EQ(layout.siteRect.top, 672);
    EXPECT_EQ(layout.siteRect.bottom, 702);
    EXPECT_EQ(layout.forumRect.left, 525);
    EXPECT_EQ(layout.forumRect.top, 775);
}

}  // namespace

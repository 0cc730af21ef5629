#include "CadShellFixture.h"

#include "app/MainFrameCommands.h"
#include "cad/ViewCad.h"
#include "cad/ui/SnapSettingsDlg.h"
#include "cad/ui/ViewCadEditPanel.h"
#include "platform/widgets/Wnd.h"

#include <QCheckBox>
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

    static QCheckBox* Button(CViewCadWindow& window, const char* text)
    {
        for (QCheckBox* box : window.GetSnapPane()->GetWidget()->findChildren<QCheckBox*>())
            if (box->text() == QLatin1String(text))
                return box;
        return nullptr;
    }

    static std::array<bool, 6> Checks(CViewCadWindow& window)
    {
        std::array<bool, 6> checks{};
        const char* names[] = {"SNAP", "GRID", "ORTHO", "POLAR", "OSNAP", "SMART"};
        for (int i = 0; i < 6; ++i)
            checks[i] = Button(window, names[i])->isChecked();
        return checks;
    }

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
    app->GetMainFrame()->MDIActivate(*firstFrame);
    ProcessEvents();
    EXPECT_EQ(ActiveWindow(), first);
    ASSERT_EQ(StatusBar().GetCount(), 2);
    UINT id = 0;
    UINT style = 0;
    int width = 0;
    ASSERT_TRUE(StatusBar().GetPaneInfo(1, id, style, width));
    EXPECT_EQ(id, 352u);
    EXPECT_EQ(width, 720);
    EXPECT_TRUE(style & SBPS_NOBORDERS);
    EXPECT_EQ(StatusBar().GetPaneControlCount(), 1);
    EXPECT_EQ(StatusBar().PaneOfControl(*first->GetSnapPane()), 352u);
    EXPECT_EQ(StatusBar().PaneOfControl(*second->GetSnapPane()), 0u);
    EXPECT_TRUE(first->GetSnapPane()->GetWidget()->isVisible());
}

TEST_F(SnapPaneTest, ClosingTheLastCadFrameLeavesOnlyTheFirstPane)
{
    ASSERT_TRUE(NewDrawing());
    app->GetMainFrame()->MDIGetActive()->MDIClose();
    ProcessEvents();
    EXPECT_EQ(app->GetMainFrame()->MDIGetActive(), nullptr);
    EXPECT_EQ(StatusBar().GetCount(), 1);
    EXPECT_EQ(StatusBar().GetPaneControlCount(), 0);
}

TEST_F(SnapPaneTest, EachButtonTogglesItsSwitchAndTypedCommandsRefreshTheButtons)
{
    CViewCadWindow* window = NewDrawing();
    ASSERT_TRUE(window);
    CViewCad& view = window->Model();
    const char* names[] = {"SNAP", "GRID", "ORTHO", "POLAR", "OSNAP", "SMART"};
    for (int i = 0; i < 6; ++i) {
        QCheckBox* box = Button(*window, names[i]);
        ASSERT_TRUE(box) << names[i];
        const std::array<bool, 6> before = Switches(view);
        QTest::mouseClick(box, Qt::LeftButton);
        std::array<bool, 6> expected = before;
        expected[i] = !expected[i];
        EXPECT_EQ(Switches(view), expected) << names[i];
        EXPECT_EQ(Checks(*window), expected) << names[i];
    }
    auto* line = qobject_cast<QPlainTextEdit*>(window->GetEditPanel()->GetWidget());
    QTest::keyClicks(line, "snap off");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_FALSE(view.gridSnap);
    EXPECT_FALSE(Button(*window, "SNAP")->isChecked());
}

}  // namespace

/*
 * Opens the preview dialog where OpenGL 3.3 cannot be had and checks that the program asks one
 * question and goes on. Both tests go through RunAnswering, which queues the answer, runs the
 * dialog and checks the message; each then checks the switch in g_Disable3D and in the settings
 * file.
 */
#include "view3d/ui/Dial3DPreview.h"
#include "view3d/ui/Dial3DPreviewIds.h"

#include "core/IniFile.h"

#include "PreviewDialogFixture.h"

#include <QTest>
#include <QTreeWidget>

namespace {

using namespace Dial3DPreviewIds;

class NoOpenGLTest : public PreviewDialogTest {
protected:
    void SetUp() override
    {
        PreviewDialogTest::SetUp();
        AddSquare(scene, "Ribs", "A-1", 0, 0, RgbColor(255, 0, 0));
        scene.UpdateBounds();
        dialog.m_scene = &scene;
    }

    void RunAnswering(Answer answer)
    {
        // The answer is queued before DoModal, since the question comes up while the dialog runs.
        reporter.answers.push_back(answer);
        bool ran = false;
        OnNextModal([&](QWidget& window) {
            ran = true;
            EXPECT_EQ(static_cast<QTreeWidget&>(Control(window, kObjects)).topLevelItemCount(), 0)
                << "no set-up after the failure";
            // These controls are used although the set-up did not take place. They must do nothing
            // harmful and raise no further message, which the count of one below confirms.
            ClickControl(window, kTop);
            ClickControl(window, kShowFullWing);
            QTest::keyClick(&window, Qt::Key_Escape);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "the program goes on";
        // Without this flag, a dialog that closed before its steps ran would skip their checks
        // unnoticed.
        EXPECT_TRUE(ran);
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(reporter.messages[0].kind, MessageKind::Question);
        EXPECT_NE(reporter.messages[0].text.Find("OpenGL 3.3"), -1) << reporter.messages[0].text;
        EXPECT_NE(reporter.messages[0].text.Find(dialog.GetOpenGLFound().c_str()), -1);
        EXPECT_FALSE(dialog.GetOpenGLFound().IsEmpty());
    }

    CScene3D scene;
    CDial3DPreview dialog;
};

TEST_F(NoOpenGLTest, YesTurnsThreeDOffForTheNextRuns)
{
    RunAnswering(Answer::Yes);
    EXPECT_EQ(g_Disable3D, 1);
    EXPECT_EQ(CIniFile().GetInt("Settings", "DISABILITA_3D", 0), 1);
}

TEST_F(NoOpenGLTest, NoLeavesThreeDOn)
{
    RunAnswering(Answer::No);
    EXPECT_EQ(g_Disable3D, 0);
    EXPECT_EQ(CIniFile().GetInt("Settings", "DISABILITA_3D", 0), 0);
}

}  // namespace

#include "cad/ViewCad.h"

#include "RecordingCadHost.h"

#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cadview::CMD_GRIP_DRAG;
using cadview::CMD_NONE;
using cadview::ST_STRETCH_FINAL;

struct GripSession {
    CRecordingReporter reporter;
    CScopedReporter scope{reporter};
    CRecordingCadHost host;
    CViewCad view{host, 1.0};

    // A click's release at the point, as the window hands it over.
    void Release(double x, double y)
    {
        view.clickActive = true;
        view.ProcessPointStep(x, y, 10, 10, 0, view.dragKind != 0);
        view.clickActive = false;
    }
    // The press of a click while a command runs arms nothing.
    void Click(double x, double y)
    {
        view.dragKind = 0;
        Release(x, y);
    }
    void Type(const char* line)
    {
        view.Transcript().Type(CString(line));
        view.ExecuteCommandLine();
    }
};

// Grips are dragged click-click: the press's own release lets them follow
// the mouse, the next click puts them down in one edit.
TEST(ViewCadGrips, AGrabbedGripGoesDownAtTheNextClick)
{
    GripSession s;
    s.view.BeginGripDrag(CPoint2D(15, 5));
    EXPECT_EQ(s.view.pointInputMode, 3);
    s.Release(15, 5);
    EXPECT_EQ(s.view.command, CMD_GRIP_DRAG);
    EXPECT_TRUE(s.host.Changes().empty());
    s.Click(15, 9);
    EXPECT_EQ(s.host.Changes(), std::vector<std::string>{"MoveGrabbedGrips((15,9))"});
    EXPECT_EQ(s.view.command, CMD_NONE);
    EXPECT_EQ(s.view.dragKind, 0);
}

// The stretch asks for its final point, clicked or typed, and moves the
// hot grips from the base; its end keeps the grips hot, any other command's
// end lets them go.
TEST(ViewCadGrips, TheStretchTakesItsFinalPointAndKeepsTheGripsHot)
{
    GripSession s;
    s.view.gripEditing = true;
    s.view.BeginGripStretch(CPoint2D(15, 5));
    EXPECT_EQ(s.view.step, ST_STRETCH_FINAL);
    EXPECT_NE(s.view.Transcript().GetText().str().find("Specify final point or [Base point]: "), std::string::npos);
    s.Type("15,8");
    EXPECT_EQ(s.host.Changes(), std::vector<std::string>{"StretchHotGrips((15,5),(15,8))"});
    EXPECT_EQ(s.view.step, 0);
    EXPECT_TRUE(s.view.gripEditing);

    s.view.BeginGripStretch(CPoint2D(15, 8));
    s.Click(20, 8);
    EXPECT_EQ(s.host.Changes().back(), "StretchHotGrips((15,8),(20,8))");
    s.Type("ID");
    s.Type("1,1");
    EXPECT_FALSE(s.view.gripEditing);
    EXPECT_EQ(s.host.Changes().back(), "DropHotGrips");
}

// A stretch the drawing could not apply says so.
TEST(ViewCadGrips, AStretchThatMovesNothingSaysSo)
{
    GripSession s;
    s.host.editsApply = false;
    s.view.gripEditing = true;
    s.view.BeginGripStretch(CPoint2D(0, 0));
    s.Click(3, 4);
    EXPECT_NE(s.view.Transcript().GetText().str().find("Impossible to apply the command"), std::string::npos);
}

}  // namespace

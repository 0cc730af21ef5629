/*
 * Types whole command lines into a CViewCad and checks what it asked of the drawing, which step it
 * waits in and what its transcript shows. A line is split into tokens that answer one step after
 * another, and a command whose tokens run out waits for the next line. The recording host supplies
 * the selection, layers and grid and collects the resulting calls, while the recording reporter
 * collects messages. Step and command numbers are compared directly, 0 meaning idle.
 */
#include "cad/ViewCad.h"

#include "RecordingCadHost.h"

#include "platform/Reporter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The order of the members matters: the scope needs the reporter and the view needs the host, so
// each is built after what it uses and destroyed before it.
struct Session {
    CRecordingReporter reporter;
    CScopedReporter scope{reporter};
    CRecordingCadHost host;
    CViewCad view{host, 1.0};

    // Takes the same path as a user: the text goes behind the current prompt, and running the line
    // reads it from there.
    void Type(const std::string& line)
    {
        view.Transcript().Type(CString(line));
        view.ExecuteCommandLine();
    }
    void TypeAll(const Lines& lines)
    {
        for (const std::string& line : lines)
            Type(line);
    }
    std::string Text() const { return view.Transcript().GetText().str(); }
    // Searches the whole transcript, so a text shown by an earlier line also counts.
    bool Shows(const std::string& text) const { return Text().find(text) != std::string::npos; }
    std::string LastLine() const { return view.Transcript().GetCurrentLine().str(); }
};

// One typed session: what the drawing and the view were asked to do, and what the command line shows.
struct LineCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits only.
    const char* name;
    int selected;
    // Each string is one entered line. Within a line, blanks separate the answers, and the words
    // ENTER and ESC stand for those keys.
    Lines lines;
    std::vector<std::string> changes;
    const char* shown;      // a text the transcript holds afterwards ("" for none)
    // Not 0 where the command goes on: a refused scale of 0 or a mirror line that is too short
    // asks the same step again, and a multiple copy waits for its next point.
    int stepAfter;
};

class TypedLines : public testing::TestWithParam<LineCase> {};

TEST_P(TypedLines, AskTheirStepsAndEndInOneCall)
{
    const LineCase& c = GetParam();
    Session s;
    s.host.selected = c.selected;
    // Factor zooms are centred on this point.
    s.view.cursorPoint = CPoint2D(200, 100);
    s.TypeAll(c.lines);
    EXPECT_EQ(s.host.Changes(), c.changes) << s.Text();
    // An empty text would be found in any transcript, so it is skipped.
    if (*c.shown) {
        EXPECT_TRUE(s.Shows(c.shown)) << c.shown << "\n---\n" << s.Text();
    }
    EXPECT_EQ(s.view.step, c.stepAfter) << s.Text();
}

// Numbers worth tracing: turning from reference 30 to 90 degrees is 60 degrees, or 1.0472 radians,
// and scaling from 4 to 10 is a factor of 2.5. A zoom window of 100 by 50 gains a twentieth on
// each side, from -5 to 105 and from -2.5 to 52.5. A height of 21 is a tenth of the visible 210,
// so the width is 29.7 and the window runs from 35.15 to 64.85 around 50. Factors below 0.001 are
// raised to it.
INSTANTIATE_TEST_SUITE_P(Words, TypedLines, testing::Values(
    LineCase{"MoveTwoPoints", 1, {"MOVE 10,10 20,20"}, {"MoveSelection(10,10)"}, "Command: ", 0},
    LineCase{"MoveOneByOne", 1, {"move", "10,10", "@5,0"}, {"MoveSelection(5,0)"}, "Specify second point", 0},
    LineCase{"MoveDisplacement", 1, {"MOVE D", "3,4"}, {"MoveSelection(3,4)"}, "Specify displacement <0.000,0.000>", 0},
    LineCase{"MoveFirstPointAsDisplacement", 1, {"MOVE 7,8 ENTER"}, {"MoveSelection(7,8)"}, "", 0},
    LineCase{"MoveWithoutSelectionWaits", 0, {"MOVE"}, {},
             "Select objects for moving, then press 'Enter' or 'Esc' to cancel the action....", 0},
    LineCase{"RotateCopy", 1, {"ROTATE 0,0 C 90"}, {"RotateSelection((0,0),1.5708,copy)"},
             "Rotate a copy of selected objects", 0},
    LineCase{"RotateByReference", 1, {"ROTATE 0,0 R 30", "90"}, {"RotateSelection((0,0),1.0472)"},
             "Specify new angle or [Points]", 0},
    LineCase{"RotateByReferenceAndTwoPoints", 1, {"ROTATE 0,0 R 30", "P", "5,5", "5,15"},
             {"RotateSelection((0,0),1.0472)"}, "Specify second point", 0},
    LineCase{"RotateByAPoint", 1, {"ROTATE 0,0 0,10"}, {"RotateSelection((0,0),1.5708)"}, "", 0},
    LineCase{"ScaleFactor", 1, {"SCALE 1,1 2"}, {"ScaleSelection((1,1),2)"}, "", 0},
    LineCase{"ScaleReference", 1, {"SCALE 0,0 R 4", "10"}, {"ScaleSelection((0,0),2.5)"}, "Specify new length", 0},
    LineCase{"ScaleZeroRefused", 1, {"SCALE 0,0 0"}, {}, "Specify scale factor", 256},
    LineCase{"MirrorKeep", 1, {"MIRROR 0,0 0,10 Y"}, {"MirrorSelection((0,0),(0,10),copy)"}, "", 0},
    LineCase{"MirrorLineTooShort", 1, {"MIRROR 0,0 0,0.01"}, {}, "Specify second point of mirror line", 166},
    LineCase{"CopyOnce", 1, {"COPY 0,0 5,5"}, {"InsertCopies(5,5)"}, "", 0},
    LineCase{"CopyMultiple", 1, {"COPY M", "0,0 5,5 6,6"}, {"InsertCopies(5,5)", "InsertCopies(6,6)"},
             "Specify base point : ", 164},
    LineCase{"EraseSelection", 2, {"ERASE"}, {"DeleteSelection"}, "", 0},
    LineCase{"ZoomAll", 0, {"ZOOM A"}, {"ZoomExtents"}, "", 0},
    LineCase{"ZoomPrevious", 0, {"ZOOM P"}, {"ZoomPrevious"}, "", 0},
    LineCase{"ZoomFactor", 0, {"ZOOM 2"}, {"ZoomByFactor(2,(200,100))"}, "", 0},
    LineCase{"ZoomEnterIsFactorOne", 0, {"ZOOM ENTER"}, {"ZoomByFactor(1,(200,100))"}, "", 0},
    LineCase{"ZoomTinyFactor", 0, {"ZOOM 0.0001"}, {"ZoomByFactor(0.001,(200,100))"}, "", 0},
    LineCase{"ZoomWindowTyped", 0, {"ZOOM 0,0 100,50"}, {"ZoomToWindow(-5,-2.5,105,52.5)"}, "Pick the opposite corner", 0},
    LineCase{"ZoomCenter", 0, {"ZOOM C 50,50", "21"}, {"ZoomToWindow(35.15,39.5,64.85,60.5)"}, "Specify window height <210.0000>", 0},
    LineCase{"SnapBoth", 0, {"SNAP 2.5"}, {"SetGrid(2.5,2.5,0,0,0)"}, "", 0},
    LineCase{"SnapAspect", 0, {"SNAP A 2", "3"}, {"SetGrid(2,10,0,0,0)", "SetGrid(2,3,0,0,0)"}, "Specify Y spacing <10.0000>", 0},
    LineCase{"SnapZeroRefused", 0, {"SNAP 0"}, {}, "The spacing must be greater than", 199},
    LineCase{"SnapTypedOriginSetsIt", 0, {"SNAP O 5,6"}, {"SetGrid(10,10,5,6,0)"}, "", 0},
    LineCase{"SnapOriginEnterKeepsIt", 0, {"SNAP O", "ENTER"}, {}, "Specify grid base point <0.0000,0.0000>", 0},
    LineCase{"IdPoint", 0, {"ID 3,4"}, {}, "X = 3.000    Y = 4.000", 0},
    LineCase{"Dist", 0, {"DIST 0,0 3,4"}, {},
             "Distance = 5.000    Angle = 53.13°    Delta X = 3.000    Delta Y = 4.000", 0},
    LineCase{"Area", 0, {"AREA 0,0 10,0 10,10 0,10 ENTER"}, {}, "Area = 100.000    Perimeter = 40.000", 0},
    LineCase{"AreaTooFewVertices", 0, {"AREA 0,0 10,0 ENTER"}, {}, "Invalid area", 0},
    LineCase{"UndoNothing", 0, {"U"}, {}, "Impossible to apply the command", 0},
    LineCase{"UnknownWord", 0, {"FROB"}, {}, "Command: ", 0},
    LineCase{"SelectAll", 0, {"AI_SELALL"}, {"SelectAll"}, "Selected 7 objects", 0},
    LineCase{"SelectionPolygon", 0, {"WPOLYGON 0,0 10,0 10,10 ENTER"}, {"SelectInPolygon(4,window)"}, "", 0},
    LineCase{"EscCancels", 1, {"MOVE 1,1 ESC 2,2"}, {}, "Action cancelled", 0},
    LineCase{"MenuWords", 0, {"ENDP", "LAYER", "OPTIONS"}, {"Menu:ENDP", "Menu:LAYER", "Menu:OPTIONS"}, "", 0}),
    [](const testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(ViewCadInterpreterTest, AWordWaitingForASelectionRunsOnceObjectsAreSelected)
{
    Session s;
    s.Type("COPY");
    EXPECT_TRUE(s.Shows("Select objects for copy, then press 'Enter' or 'Esc' to cancel the action...."));
    // The command is parked as its first step and not dropped.
    EXPECT_EQ(s.view.pendingStep, 246);
    // Plays the part of the user picking two objects; the empty line then starts the parked
    // command instead of repeating an old one.
    s.host.selected = 2;
    s.Type("");
    EXPECT_EQ(s.view.command, 28);
    EXPECT_EQ(s.view.step, 163);
    s.TypeAll({"0,0", "1,2"});
    EXPECT_EQ(s.host.Changes(), std::vector<std::string>{"InsertCopies(1,2)"});
}

TEST(ViewCadInterpreterTest, TransparentGridDuringMoveResumesTheMove)
{
    Session s;
    s.host.selected = 1;
    s.TypeAll({"MOVE", "GRID"});
    // GRID asks its own question while MOVE is set aside.
    EXPECT_EQ(s.view.step, 204);
    EXPECT_TRUE(s.Shows("Specify on/off grid mode [ON/OFF] <OFF>: "));
    s.Type("ON");
    EXPECT_TRUE(s.view.gridVisible);
    EXPECT_EQ(s.view.command, 64);
    EXPECT_EQ(s.view.step, 247);
    // The interrupted step is not only restored but asked again, so the user sees what the next
    // answer is for.
    EXPECT_EQ(s.LastLine(), "Specify base point or [Displacement] <Displacement>: ");
    s.TypeAll({"1,1", "2,3"});
    EXPECT_EQ(s.host.Changes(), std::vector<std::string>{"MoveSelection(1,2)"});
}

TEST(ViewCadInterpreterTest, GridTypedAtItsOwnQuestionLeavesTheSwitchAndResumes)
{
    Session s;
    s.host.selected = 1;
    s.TypeAll({"MOVE", "GRID", "GRID"});
    // The second GRID neither switches the grid nor nests another question.
    EXPECT_FALSE(s.view.gridVisible);
    EXPECT_EQ(s.view.step, 247);
}

TEST(ViewCadInterpreterTest, AnEmptyLineRepeatsTheLastCommand)
{
    Session s;
    s.TypeAll({"ZOOM A", ""});
    // Only the command word is repeated, not its answer A, so ZOOM stops at its first question.
    EXPECT_EQ(s.view.step, 208);
    s.Type("P");
    EXPECT_EQ(s.host.Changes(), (std::vector<std::string>{"ZoomExtents", "ZoomPrevious"}));
}

TEST(ViewCadInterpreterTest, ALockedLayerCancelsMoveOnceButNotZoom)
{
    Session s;
    s.host.selected = 1;
    // Stands for a selection that includes an object on a locked layer.
    s.host.layers = {CadLayerFlags{true, true, true}};
    s.Type("MOVE");
    // Asserted because the next check reads messages[0]; the count also proves the message came
    // once.
    ASSERT_EQ(s.reporter.messages.size(), 1u);
    EXPECT_STREQ(s.reporter.messages[0].text, "Action cancelled, some Object's Layers are in  'Lock=on' state");
    EXPECT_EQ(s.view.command, 0);
    EXPECT_EQ(s.view.step, 0);
    // ZOOM changes no objects, so the locked layer does not stop it.
    s.Type("ZOOM A");
    EXPECT_EQ(s.reporter.messages.size(), 1u);
    EXPECT_EQ(s.host.Changes(), std::vector<std::string>{"ZoomExtents"});
}

TEST(ViewCadInterpreterTest, AreaAddModeKeepsATotalAndGoesOn)
{
    Session s;
    s.TypeAll({"AREA A 0,0 10,0 10,10 0,10 ENTER"});
    EXPECT_TRUE(s.Shows("Area = 100.000    Perimeter = 40.000"));
    EXPECT_TRUE(s.Shows("Total Area = 100.000"));
    // ENTER closes one outline, not the command, which waits for the next.
    EXPECT_EQ(s.view.step, 321);
    s.TypeAll({"0,0 2,0 2,2 0,2 ENTER"});
    // The second square adds 2 * 2 = 4 to the 100 kept so far.
    EXPECT_TRUE(s.Shows("Total Area = 104.000"));
    s.TypeAll({"S 0,0 1,0 1,1 0,1 ENTER"});
    // S switches to subtracting, so the unit square takes the total from 104 to 103.
    EXPECT_TRUE(s.Shows("Total Area = 103.000"));
    EXPECT_EQ(s.view.command, 83);
}

TEST(ViewCadInterpreterTest, EditsTheViewCannotApplySaySo)
{
    Session s;
    s.host.selected = 1;
    // The host still records the move, but its refusal must end the command with a message.
    s.host.editsApply = false;
    s.Type("MOVE 0,0 1,1");
    EXPECT_TRUE(s.Shows("Impossible to apply the command"));
    EXPECT_EQ(s.view.step, 0);
}

TEST(ViewCadInterpreterTest, ARefusedNumberIsNoPointAndTheStepIsAskedAgain)
{
    Session s;
    s.host.selected = 1;
    // Kept away from the base point, so that a cursor taken by mistake would show as a move by
    // (50,50).
    s.view.cursorPoint = CPoint2D(50, 50);
    s.Type("MOVE 0,0 2#3 9,9");
    // The typo shows its error and stops the line; the objects were not moved to the cursor.
    EXPECT_EQ(s.reporter.messages.size(), 1u);
    EXPECT_TRUE(s.host.Changes().empty());
    // The base point 0,0 survives the error and 9,9 is discarded, so the 5,0 typed next gives a
    // move by exactly (5,0).
    EXPECT_EQ(s.view.step, 249);
    s.Type("5,0");
    EXPECT_EQ(s.host.Changes(), std::vector<std::string>{"MoveSelection(5,0)"});
}

TEST(ViewCadInterpreterTest, AliasesReplaceLongTokensAndIdleShortOnes)
{
    Session s;
    // The lookup returns true when it has put a replacement in word, and false to leave the token
    // alone.
    s.view.SetAliasLookup([](const CString& token, CString& word) {
        if (token == "Z" || token == "ZM") {
            word = "ZOOM";
            return true;
        }
        // A deliberate clash: ON is also an answer to GRID, and replacing it there would leave the
        // grid off.
        if (token == "ON") {
            word = "ORTHO";
            return true;
        }
        return false;
    });
    s.Type("ZM A");
    EXPECT_EQ(s.host.Changes(), std::vector<std::string>{"ZoomExtents"});
    s.Type("GRID ON");
    EXPECT_TRUE(s.view.gridVisible) << "an answer of a running step is never aliased";
}

TEST(ViewCadInterpreterTest, BadLinesLeaveTheViewIdle)
{
    Session s;
    // A megabyte of digits, deep nesting, overflowing numbers, bytes that are not text and a lone
    // @. They all run in one session, so each must leave the view fit for the next.
    const std::vector<std::string> lines = {std::string(1 << 20, '9'), std::string(100000, '('),
                                            "1e308,1e308", std::string("\x01\x02\xff\xfe", 4), "@"};
    for (const std::string& line : lines) {
        s.Type(line);
        EXPECT_EQ(s.view.command, 0);
        EXPECT_EQ(s.view.step, 0);
    }
    std::string tokens;
    for (int i = 0; i < 10000; ++i)
        tokens += "ZOOM A ";
    // One line of 20000 tokens; every ZOOM finds its A, so no step is left open at the end.
    s.Type(tokens);
    EXPECT_EQ(s.view.step, 0);
    // The bound leaves room for the usual 1000 bytes and one line as long as the longest typed.
    EXPECT_LE(s.view.Transcript().GetText().GetLength(), 1000 + (1 << 20));
}

} // namespace

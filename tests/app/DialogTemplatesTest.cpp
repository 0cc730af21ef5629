/*
 * Loads dialogs, toolbars and the main menu from the program's resources by their numeric ids and
 * compares them with values written out here. Dialogs are checked for title, controls and layout,
 * toolbars and the menu for their command ids in order. The ids stand as plain numbers, so a
 * changed constant in a header cannot move the expected values along with it. The fixtures set up
 * the program's resources first, as the forms are looked up there.
 */
#include "app/controls/ProgramResources.h"
#include "platform/widgets/CommandActions.h"
#include "platform/widgets/FormResource.h"
#include "platform/widgets/Wnd.h"

#include "../platform/widgets/WidgetTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

// One dialog: the id it is loaded by, its exact window title, which may be empty, and control ids
// that must be present. Controls that are not listed are not reported.
struct TemplateCase {
    UINT id;
    const char* title;
    std::vector<UINT> controls;
};

class DialogTemplatesTest : public WidgetTest, public ::testing::WithParamInterface<TemplateCase> {
protected:
    void SetUp() override { InitProgramResources(); }
};

// Loads the form without a parent, so the unique_ptr owns it, and lends it to a CWnd, whose
// FindControl looks widgets up by control id.
TEST_P(DialogTemplatesTest, EveryControlIdIsThere)
{
    const TemplateCase& c = GetParam();
    const std::unique_ptr<QWidget> form(LoadFormResource(FormKind::dialog, c.id, nullptr));
    ASSERT_TRUE(form) << c.id;
    EXPECT_EQ(form->windowTitle().toStdString(), c.title);
    CWnd dialog;
    dialog.Attach(form.get(), false);
    for (UINT control : c.controls) {
        const QWidget* widget = dialog.FindControl(control);
        // Stops at the first missing control, because the lines below use the widget.
        ASSERT_TRUE(widget) << "template " << c.id << " control " << control;
        EXPECT_GT(widget->width(), 0);
        // A control that reaches past the edge of the form would be cut off on screen.
        EXPECT_TRUE(form->rect().contains(widget->geometry())) << "template " << c.id << " control " << control;
    }
    // Detached while the form is still alive, since the unique_ptr destroys it when the test ends.
    dialog.Detach();
}

// The last argument names each case after its template id, so a failure ends in /680 instead of a
// position in the list. The ids must differ for that, as GoogleTest refuses double names.
INSTANTIATE_TEST_SUITE_P(
    Templates, DialogTemplatesTest,
    ::testing::Values(TemplateCase{100, "About Velmora", {1750, 1751, 1752, 1753, 1}},
                      TemplateCase{103, "Loading in progress...", {1003, 1004, 2}},
                      TemplateCase{185, "Select the unit of measurement for Raster", {1297, 1298, 1299, 1, 2, 9}},
                      TemplateCase{219, "Input requested value....", {1446, 1445, 1443, 1444, 1, 2, 9}},
                      TemplateCase{255, "Working...", {1021, 1173, 1}},
                      TemplateCase{550, "", {1021, 1173}},
                      TemplateCase{598, "Input requested name....", {1446, 1445, 1443, 1444, 1, 2, 9}},
                      TemplateCase{680, "Language", {3151, 1}}),
    [](const auto& info) { return std::to_string(info.param.id); });

// Shares the fixture for its resources but is no parameterized test, so it must not call
// GetParam().
TEST_F(DialogTemplatesTest, LanguageListHoldsTheSixLanguagesInCodeOrder)
{
    const std::unique_ptr<QWidget> form(LoadFormResource(FormKind::dialog, 680, nullptr));
    const auto* list = form->findChild<QComboBox*>();
    ASSERT_TRUE(list);
    const char* const names[] = {"Italiano", "English", "Deutsch", "Francais", "Espanol", "Português"};
    // The names are compared by position, so the order of the list is part of the check: entry 0
    // is Italiano and entry 1 English.
    ASSERT_EQ(list->count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list->itemText(i).toStdString(), names[i]);
}

// The command ids of a bar from first to last. A 0 stands for an action without a command, such as
// a separator, and its place counts too.
struct BarCase {
    UINT id;
    std::vector<UINT> commands;
};

class ToolBarResourceTest : public WidgetTest, public ::testing::WithParamInterface<BarCase> {
protected:
    void SetUp() override { InitProgramResources(); }
};

// Asks whether the resource exists before loading it, so that a bar with no buttons is told apart
// from a bar that is missing.
TEST_P(ToolBarResourceTest, ButtonsInOrder)
{
    EXPECT_TRUE(HasFormResource(FormKind::toolbar, GetParam().id));
    QWidget host;
    ASSERT_TRUE(LoadToolBarActions(GetParam().id, host));
    std::vector<UINT> commands;
    for (const QAction* action : host.actions())
        commands.push_back(ActionCommandId(action));
    EXPECT_EQ(commands, GetParam().commands);
}

// An empty list is a real expectation: the bar must exist and load, and bring no actions.
INSTANTIATE_TEST_SUITE_P(Bars, ToolBarResourceTest,
                         ::testing::Values(BarCase{128, {32797, 34090, 57601, 0, 32771, 0, 57667}},
                                           BarCase{325, {33750, 33743, 33821, 33822}}, BarCase{134, {33750, 33743}},
                                           BarCase{278, {32797, 57601}}, BarCase{469, {34090, 57601}},
                                           BarCase{294, {}}, BarCase{295, {}}, BarCase{131, {}}, BarCase{130, {}},
                                           BarCase{135, {}}),
                         [](const auto& info) { return std::to_string(info.param.id); });

TEST_F(ToolBarResourceTest, MainMenuHoldsTheFrameCommandsInOrder)
{
    std::unique_ptr<QMenuBar> bar(LoadMenuBar(128));
    ASSERT_TRUE(bar);
    std::vector<UINT> commands;
    // Takes just the menus directly below the bar. A submenu is reached through its action
    // instead, so its items are recorded at the place where it opens and not a second time.
    for (QMenu* menu : bar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        for (const QAction* action : menu->actions()) {
            if (action->menu()) {
                for (const QAction* inner : action->menu()->actions())
                    commands.push_back(ActionCommandId(inner));
            } else if (ActionCommandId(action)) {
                // Actions without an id are skipped at this level, while in a submenu they are
                // recorded as 0. The expected list holds no 0, so a separator in a submenu would
                // fail the test.
                commands.push_back(ActionCommandId(action));
            }
        }
    }
    const std::vector<UINT> expected = {32797, 34090, 57601, 33809, 57616, 57665, 32771, 32772, 32810, 32811,
                                        32812, 32820, 32874, 32888, 32889, 34274, 34275, 34276, 34277, 34075,
                                        57667, 57664};
    EXPECT_EQ(commands, expected);
}

}  // namespace

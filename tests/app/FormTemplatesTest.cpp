/*
 * Checks the .ui files under res/ against the forms that the program loads from its resources. The
 * files are found by walking the folder, and each becomes a test case of its own: its XML is read
 * directly, then the form is loaded by the id in the file name and the two are compared. Further
 * tests compare titles, the language list, toolbars and the main menu with expected values, using
 * the id constants from the program's headers. A form added to res/ is therefore covered by the
 * general test at once, while the expected lists have to be kept by hand.
 */
#include "app/AboutDlgIds.h"
#include "app/LanguageDlgIds.h"
#include "app/MainFrameCommands.h"
#include "cad/ui/CadWindowCommands.h"
#include "ui/DialProgressIds.h"
#include "ui/InputValueDlgIds.h"
#include "ui/NameInputDlgIds.h"
#include "ui/ProgramResources.h"
#include "ui/ProgressCancelDlgIds.h"
#include "ui/ProgressDlgIds.h"
#include "ui/UnitsDlgIds.h"
#include "platform/widgets/CommandActions.h"
#include "platform/widgets/FormResource.h"
#include "platform/widgets/Wnd.h"

#include "platform/widgets/WidgetTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <QXmlStreamReader>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A form of the program as its file in res/ names it.
struct FormFile {
    fs::path path;
    FormKind kind;
    // The number at the start of the file name, or 0 if the name does not follow the pattern.
    UINT id;
    std::string name;
};

// GoogleTest finds this by argument lookup and prints the path for a failed case, so it has to
// stay in the namespace of FormFile.
void PrintTo(const FormFile& form, std::ostream* out) { *out << form.path; }

// Whatever is neither in "menus" nor in "toolbars" counts as a dialog, so a misplaced form is then
// looked up as a dialog.
FormKind KindOfFolder(const std::string& folder)
{
    if (folder == "menus")
        return FormKind::menu;
    return folder == "toolbars" ? FormKind::toolbar : FormKind::dialog;
}

std::vector<FormFile> ProgramForms()
{
    // "278-Cad1.ui" gives the id 278 and the name Cad1. The name has to start with a letter and
    // may hold letters, digits and underscores.
    static const std::regex pattern("([0-9]+)-([A-Za-z][A-Za-z0-9_]*)\\.ui");
    std::vector<FormFile> forms;
    for (const auto& entry : fs::recursive_directory_iterator(VELMORA_TEST_DATA_DIR "/../../res")) {
        if (entry.path().extension() != ".ui")
            continue;
        const FormKind kind = KindOfFolder(entry.path().parent_path().filename().string());
        std::smatch match;
        const std::string file = entry.path().filename().string();
        // A file with another kind of name is kept with id 0 instead of being dropped, so that
        // FormTest fails and names it.
        if (std::regex_match(file, match, pattern))
            forms.push_back({entry.path(), kind, UINT(std::stoul(match[1])), match[2]});
        else
            forms.push_back({entry.path(), kind, 0, ""});
    }
    return forms;
}

struct FormControl {
    std::string name;
    UINT id;
};

// What the file holds: its top widget's objectName and the ctrlId of every
// widget and action, in file order.
struct FormContents {
    std::string top;
    std::vector<FormControl> controls;
};

// Reads the XML as a stream and keeps a stack of the widgets and actions that are open, so a
// ctrlId goes to the innermost one around it. Other elements, such as layouts, leave the stack
// alone.
FormContents ReadForm(const fs::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    QXmlStreamReader xml(&file);
    FormContents contents;
    std::vector<std::string> scopes;
    while (!xml.atEnd()) {
        xml.readNext();
        const bool scope = xml.name() == QLatin1String("widget") || xml.name() == QLatin1String("action");
        if (xml.isStartElement() && scope) {
            scopes.push_back(xml.attributes().value(QLatin1String("name")).toString().toStdString());
            // The first widget or action to open is the outermost one, so its name is the form's.
            if (contents.top.empty())
                contents.top = scopes.back();
        } else if (xml.isEndElement() && scope) {
            scopes.pop_back();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("property") &&
                   xml.attributes().value(QLatin1String("name")) == QLatin1String("ctrlId")) {
            // The number sits in an element of its own inside the property, so the reader steps
            // into that before reading the text. Text that is no number becomes 0.
            xml.readNextStartElement();
            contents.controls.push_back({scopes.empty() ? "" : scopes.back(), xml.readElementText().toUInt()});
        }
    }
    // The loop also ends on broken XML, because atEnd is true after an error; without this check a
    // half-read form could pass.
    EXPECT_FALSE(xml.hasError()) << path << ": " << xml.errorString().toStdString();
    return contents;
}

// Static texts without an id of their own all carry this one.
constexpr UINT kNoId = 65535;

class FormTest : public WidgetTest, public ::testing::WithParamInterface<FormFile> {};

// Each control's id is found once in its form, and the form loaded from the
// program's resources under its template id is this file, with every control
// the file gives an id (the ids the generated headers name), inside the form.
TEST_P(FormTest, ControlIdsAreUniqueAndTheTemplateIdLoadsThisForm)
{
    const FormFile& form = GetParam();
    // Ends the case here, as an id of 0 gives nothing to load.
    ASSERT_NE(form.id, 0u) << form.path << " is not named <template id>-<Name>.ui";
    const FormContents contents = ReadForm(form.path);
    EXPECT_EQ(contents.top, form.name) << "the top widget is named after the file";
    // Maps each id to the control that had it first, which serves both to find duplicates and to
    // compare with the loaded form below.
    std::map<UINT, std::string> owners;
    for (const FormControl& control : contents.controls) {
        if (control.id == kNoId)
            continue;
        // emplace leaves the first owner in place when the id is taken, so the message can name
        // both controls.
        const auto [it, first] = owners.emplace(control.id, control.name);
        EXPECT_TRUE(first) << "id " << control.id << " of " << control.name << " is also " << it->second << "'s";
    }
    const std::unique_ptr<QWidget> loaded(LoadFormResource(form.kind, form.id, nullptr));
    ASSERT_TRUE(loaded) << "no resource for " << form.path;
    EXPECT_EQ(loaded->objectName().toStdString(), form.name) << "another form has template id " << form.id;
    CWnd window;
    window.Attach(loaded.get(), false);
    for (const auto& [id, name] : owners) {
        // findChild searches below the loaded widget and leaves out the widget itself, so an id on
        // the top widget would not be found here.
        const auto* object = loaded->findChild<QObject*>(QString::fromStdString(name));
        ASSERT_TRUE(object) << name;
        EXPECT_EQ(object->property("ctrlId").toUInt(), id) << name;
        // The actions of menus and toolbars are no widgets, so the checks of size and place apply
        // to dialogs alone.
        if (form.kind != FormKind::dialog)
            continue;
        const QWidget* control = window.FindControl(id);
        // The search by id must end at the very object found by name, which proves that
        // FindControl and the file agree.
        ASSERT_EQ(control, object) << name;
        EXPECT_GT(control->width(), 0) << name;
        // A control inside a group or frame has its position relative to that parent, so it is
        // converted to the form's coordinates before the comparison.
        const QRect place(control->mapTo(loaded.get(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(loaded->rect().contains(place)) << name;
    }
    window.Detach();
}

// GoogleTest takes letters, digits and underscores in case names, so the rest is replaced: a path
// app/toolbars/278-Cad1.ui would become app_toolbars_278_Cad1. The folders stay in the name to
// keep equal file names apart.
INSTANTIATE_TEST_SUITE_P(AllForms, FormTest, ::testing::ValuesIn(ProgramForms()), [](const auto& info) {
    std::string name = fs::relative(info.param.path, VELMORA_TEST_DATA_DIR "/../../res").replace_extension().string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    return name;
});

struct TitleCase {
    UINT id;
    const char* title;
};

class DialogTitleTest : public WidgetTest, public ::testing::WithParamInterface<TitleCase> {
protected:
    void SetUp() override { InitProgramResources(); }
};

// Reads the title by kind and id without keeping a loaded form; an empty title is a valid
// expectation, as for ProgressDlgIds.
TEST_P(DialogTitleTest, TitleIsTheTemplates)
{
    EXPECT_EQ(FormTitle(FormKind::dialog, GetParam().id), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, DialogTitleTest,
    ::testing::Values(TitleCase{AboutDlgIds::kTemplate, "About Velmora"},
                      TitleCase{DialProgressIds::kTemplate, "Loading in progress..."},
                      TitleCase{UnitsDlgIds::kTemplate, "Select the unit of measurement for Raster"},
                      TitleCase{InputValueDlgIds::kTemplate, "Input requested value...."},
                      TitleCase{ProgressCancelDlgIds::kTemplate, "Working..."}, TitleCase{ProgressDlgIds::kTemplate, ""},
                      TitleCase{NameInputDlgIds::kTemplate, "Input requested name...."},
                      TitleCase{LanguageDlgIds::kTemplate, "Language"}),
    [](const auto& info) { return std::to_string(info.param.id); });

TEST_F(DialogTitleTest, LanguageListHoldsTheSixLanguagesInCodeOrder)
{
    const std::unique_ptr<QWidget> form(LoadFormResource(FormKind::dialog, LanguageDlgIds::kTemplate, nullptr));
    CWnd dialog;
    dialog.Attach(form.get(), false);
    // The cast gives null both when the control is missing and when it is not a combo box, so one
    // assertion covers both.
    const auto* list = qobject_cast<const QComboBox*>(dialog.FindControl(LanguageDlgIds::kLanguage));
    ASSERT_TRUE(list);
    const char* const names[] = {"Italiano", "English", "Deutsch", "Francais", "Espanol", "Português"};
    ASSERT_EQ(list->count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list->itemText(i).toStdString(), names[i]);
    dialog.Detach();
}

// The commands are compared in order and in number, with 0 for an action that has no command id.
struct BarCase {
    UINT id;
    std::vector<UINT> commands;
};

class ToolBarResourceTest : public WidgetTest, public ::testing::WithParamInterface<BarCase> {
protected:
    void SetUp() override { InitProgramResources(); }
};

// An empty command list alone would not show that a bar exists, so the resource is asked for
// separately.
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

// Bar 134 holds the first two commands of bar 325, and bars 278 and 469 differ in their first
// command alone, so mixed-up ids would show.
INSTANTIATE_TEST_SUITE_P(
    Bars, ToolBarResourceTest,
    ::testing::Values(BarCase{128, {ID_FILE_NEW_CAD, ID_FILE_NEW_CAM, ID_FILE_OPEN, 0, ID_PROJECTS, 0, ID_HELP_FINDER}},
                      BarCase{325, {ID_LAYER_COMBO, ID_COLOR_COMBO, ID_HATCH_COLOR, ID_HATCH_TRANSPARENCY}},
                      BarCase{134, {ID_LAYER_COMBO, ID_COLOR_COMBO}}, BarCase{278, {ID_FILE_NEW_CAD, ID_FILE_OPEN}},
                      BarCase{469, {ID_FILE_NEW_CAM, ID_FILE_OPEN}}, BarCase{294, {ID_CAD_ERASE, ID_CAD_COPY, ID_CAD_MIRROR, ID_CAD_MOVE, ID_CAD_ROTATE, ID_CAD_SCALE}},
                      BarCase{295, {ID_CAD_OBJECT_SNAP, ID_CAD_SNAP_END_POINT, ID_CAD_SNAP_MID, ID_CAD_SNAP_NEAREST,
                                    ID_CAD_SNAP_NODE, ID_CAD_SNAP_VERTEX, ID_CAD_SNAP_NONE, 0, ID_CAD_GRID_SNAP,
                                    ID_CAD_POLAR_SNAP, ID_CAD_SMART_POLAR_SNAP, ID_CAD_ORTHO_SNAP}},
                      BarCase{131, {}}, BarCase{130, {}}, BarCase{135, {}}),
    [](const auto& info) { return std::to_string(info.param.id); });

TEST_F(ToolBarResourceTest, MainMenuHoldsTheFrameCommandsInOrder)
{
    std::unique_ptr<QMenuBar> bar(LoadMenuBar(128));
    ASSERT_TRUE(bar);
    std::vector<UINT> commands;
    // Goes one level deep by hand: top menus here, and a submenu through the action that opens it,
    // which keeps the commands in the order the user sees.
    for (QMenu* menu : bar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
        for (const QAction* action : menu->actions()) {
            if (action->menu()) {
                // Records 0 for an action without an id, unlike the branch below, which skips it.
                for (const QAction* inner : action->menu()->actions())
                    commands.push_back(ActionCommandId(inner));
            } else if (ActionCommandId(action)) {
                commands.push_back(ActionCommandId(action));
            }
        }
    }
    // ID_FILE_MRU_FILE1 appears once, because the menu is looked at as loaded, before a
    // recent-file list has been put into it.
    const std::vector<UINT> expected = {
        ID_FILE_NEW_CAD, ID_FILE_NEW_CAM, ID_FILE_OPEN, ID_CRASH_RECOVERY, ID_FILE_MRU_FILE1, ID_APP_EXIT,
        ID_PROJECTS, ID_UNITS, ID_AIRFOIL_LIBRARY, ID_PREVIEW_LOW, ID_PREVIEW_NORMAL, ID_PREVIEW_HIGH, ID_DISABLE_3D,
        ID_LIMIT_DIALOG_SIZE, ID_LANGUAGE_ITALIAN, ID_LANGUAGE_ENGLISH, ID_LANGUAGE_GERMAN, ID_LANGUAGE_FRENCH,
        ID_LANGUAGE_SPANISH, ID_LANGUAGE_PORTUGUESE, ID_MANUAL, ID_HELP_FINDER, ID_APP_ABOUT};
    EXPECT_EQ(commands, expected);
}

}  // namespace

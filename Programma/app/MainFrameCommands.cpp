/*
 * Keeps two fixed tables, the main window's commands and the default texts for them, and gives out
 * the first after registering the second. A command row holds the command's id, a name, the id its
 * text is found under and a category. The texts are keyed by that text id and not by the command,
 * so several commands can share one text. Callers reach both tables only through
 * MainFrameCommands, whose first call does the registering.
 */
#include "app/MainFrameCommands.h"

#include "core/CommandCategory.h"
#include "platform/StringTable.h"

#include <iterator>

namespace {

// Counts from 1: RecentFile(1) is ID_FILE_MRU_FILE1 itself and RecentFile(8) the id seven above
// it. The rows below are written out by hand for 1 to 8, so a change of kRecentFiles needs rows
// added or removed here too.
constexpr UINT RecentFile(int n) { return ID_FILE_MRU_FILE1 + UINT(n - 1); }

// The commands' texts are the menu's and the bars'; every entry of the
// recent-file list is described by the list's own text.
const CommandRow kRows[] = {
    {ID_FILE_NEW_CAD, "NEW_CAD", ID_FILE_NEW_CAD, 0, kCategoryFile},
    {ID_FILE_NEW_CAM, "NEW_CAM", ID_FILE_NEW_CAM, 0, kCategoryFile},
    {ID_FILE_OPEN, "OPEN", ID_FILE_OPEN, 0, kCategoryFile},
    {ID_CRASH_RECOVERY, "RECOVER", ID_CRASH_RECOVERY, 0, kCategoryFile},
    {RecentFile(1), "RECENT1", ID_FILE_MRU_FILE1, 0, kCategoryFile},
    {RecentFile(2), "RECENT2", ID_FILE_MRU_FILE1, 0, kCategoryFile},
    {RecentFile(3), "RECENT3", ID_FILE_MRU_FILE1, 0, kCategoryFile},
    {RecentFile(4), "RECENT4", ID_FILE_MRU_FILE1, 0, kCategoryFile},
    {RecentFile(5), "RECENT5", ID_FILE_MRU_FILE1, 0, kCategoryFile},
    {RecentFile(6), "RECENT6", ID_FILE_MRU_FILE1, 0, kCategoryFile},
    {RecentFile(7), "RECENT7", ID_FILE_MRU_FILE1, 0, kCategoryFile},
    {RecentFile(8), "RECENT8", ID_FILE_MRU_FILE1, 0, kCategoryFile},
    {ID_APP_EXIT, "EXIT", ID_APP_EXIT, 0, kCategoryFile},
    {ID_PROJECTS, "PROJECTS", ID_PROJECTS, 0, kCategoryTools},
    {ID_UNITS, "UNITS", ID_UNITS, 0, kCategoryTools},
    {ID_AIRFOIL_LIBRARY, "AIRFOILS", ID_AIRFOIL_LIBRARY, 0, kCategoryTools},
    {ID_PREVIEW_LOW, "PREVIEW_LOW", ID_PREVIEW_LOW, 0, kCategoryTools},
    {ID_PREVIEW_NORMAL, "PREVIEW_NORMAL", ID_PREVIEW_NORMAL, 0, kCategoryTools},
    {ID_PREVIEW_HIGH, "PREVIEW_HIGH", ID_PREVIEW_HIGH, 0, kCategoryTools},
    {ID_DISABLE_3D, "DISABLE_3D", ID_DISABLE_3D, 0, kCategoryTools},
    {ID_LIMIT_DIALOG_SIZE, "LIMIT_DIALOG_SIZE", ID_LIMIT_DIALOG_SIZE, 0, kCategoryTools},
    {ID_LANGUAGE_ITALIAN, "LANG_IT", ID_LANGUAGE_ITALIAN, 0, kCategoryMore},
    {ID_LANGUAGE_ENGLISH, "LANG_EN", ID_LANGUAGE_ENGLISH, 0, kCategoryMore},
    {ID_LANGUAGE_GERMAN, "LANG_DE", ID_LANGUAGE_GERMAN, 0, kCategoryMore},
    {ID_LANGUAGE_FRENCH, "LANG_FR", ID_LANGUAGE_FRENCH, 0, kCategoryMore},
    {ID_LANGUAGE_SPANISH, "LANG_ES", ID_LANGUAGE_SPANISH, 0, kCategoryMore},
    {ID_LANGUAGE_PORTUGUESE, "LANG_PT", ID_LANGUAGE_PORTUGUESE, 0, kCategoryMore},
    {ID_MANUAL, "MANUAL", ID_MANUAL, 0, kCategoryMore},
    {ID_HELP_FINDER, "HELP_TOPICS", ID_HELP_FINDER, 0, kCategoryMore},
    {ID_APP_ABOUT, "ABOUT", ID_APP_ABOUT, 0, kCategoryMore},
    {ID_LAYER_COMBO, "", ID_LAYER_COMBO, 0, kCategoryFormat},
    {ID_COLOR_COMBO, "", ID_COLOR_COMBO, 0, kCategoryFormat},
    {ID_HATCH_COLOR, "", ID_HATCH_COLOR, 0, kCategoryFormat},
    {ID_HATCH_TRANSPARENCY, "", ID_HATCH_TRANSPARENCY, 0, kCategoryFormat},
};

// One text for each text id used in kRows: the eight recent-file rows share a single entry, so 34
// rows need 27 texts. A new command needs an entry here as well, unless its row borrows the text
// id of another.
const StringRow kTexts[] = {
    {ID_FILE_NEW_CAD, "New Cad document..."},
    {ID_FILE_NEW_CAM, "New Cam Project..."},
    {ID_FILE_OPEN, "Open"},
    {ID_CRASH_RECOVERY, "Crash recovery...."},
    {ID_FILE_MRU_FILE1, "Recent files"},
    {ID_APP_EXIT, "Exit"},
    {ID_PROJECTS, "Projects"},
    {ID_UNITS, "Unit of measurement"},
    {ID_AIRFOIL_LIBRARY, "Airfoil library"},
    {ID_PREVIEW_LOW, "Low"},
    {ID_PREVIEW_NORMAL, "Normal"},
    {ID_PREVIEW_HIGH, "High"},
    {ID_DISABLE_3D, "Disable 3D (DirectX9 not available)"},
    {ID_LIMIT_DIALOG_SIZE, "Limit Dialog size to Main Window dimension"},
    {ID_LANGUAGE_ITALIAN, "Italiano"},
    {ID_LANGUAGE_ENGLISH, "English"},
    {ID_LANGUAGE_GERMAN, "Deutsch"},
    {ID_LANGUAGE_FRENCH, "Francais"},
    {ID_LANGUAGE_SPANISH, "Espanol"},
    {ID_LANGUAGE_PORTUGUESE, "Português"},
    {ID_MANUAL, "Manual"},
    {ID_HELP_FINDER, "Help Topics"},
    {ID_APP_ABOUT, "&About Velmora..."},
    {ID_LAYER_COMBO, "Layers"},
    {ID_COLOR_COMBO, "Lines Color"},
    {ID_HATCH_COLOR, "Hatch Flood fill color"},
    {ID_HATCH_TRANSPARENCY, "Hatch Flood fill Transparency"},
};

}  // namespace

// The texts are registered before the rows are returned, so a caller can look up a row's text id
// at once. kRows lasts as long as the program, so the rows behind the result never go away.
CommandTable MainFrameCommands()
{
    // A static local is initialised once, by the first call; threads that arrive meanwhile wait
    // for it, and later calls skip the lambda.
    static const bool registered = [] {
        // The count comes from the array itself, so a text added to kTexts is registered without a
        // second edit.
        RegisterDefaultStrings(kTexts, std::size(kTexts));
        // The value carries no result; it only gives the static something to be initialised with.
        return true;
    }();
    (void)registered;
    return kRows;
}

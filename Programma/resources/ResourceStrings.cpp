/*
 * Puts the default English texts for symbols, linetypes, layers and text styles into the string
 * table. There is no lookup function here, so RegisterResourceStrings has to run before code
 * relies on these rows.
 */
#include "resources/ResourceStrings.h"

#include "platform/StringTable.h"

#include <iterator>
#include <mutex>

namespace {

constexpr StringRow kResourceRows[] = {
    {IDS_ARE_YOU_SURE, "Are you sure ?"},
    {IDS_SYMBOL_NAME_MISSING, "The symbol name is missing, or it includes some invalid chars"},
    {IDS_SYMBOL_OVERWRITE, "A symbol with this name already exists, will you overwrite it?"},
    {IDS_LINETYPE_X_COLUMN, "X (>=0)"},
    {IDS_LINETYPE_Y_COLUMN, "Y (optional)"},
    {IDS_LINETYPE_PEN_COLUMN, "PenUp/PenDown"},
    {IDS_LINETYPE_PEN_UP, "PenUp"},
    {IDS_LINETYPE_PEN_DOWN, "PenDown"},
    {IDS_LINETYPE_SYMBOL_COLUMN, "Symbol"},
    {IDS_LINETYPE_SCALE_COLUMN, "Scale"},
    {IDS_LINETYPE_SPACING_COLUMN, "Spacing"},
    {IDS_LINETYPE_OFFSET_COLUMN, "Offset"},
    {IDS_LINETYPE_ANGLE_COLUMN, "Angle"},
    {IDS_LINETYPE_ALIGN_COLUMN, "Align"},
    {IDS_YES, "Yes"},
    {IDS_NO, "No"},
    {IDS_LINETYPE_PATTERN_LENGTH, "Pattern length: %.4f"},
    {IDS_LINETYPE_SYMBOL_SCALE_ZERO, "A symbol with scale = 0 is included"},
    {IDS_LINETYPE_SYMBOL_SPACING_ZERO, "A symbol with spacing = 0 is included"},
    {IDS_LINETYPE_PATTERN_NULL,
     "The pattern length is null, the line will not be rendered. Do you confirm this setting?"},
    {IDS_LINETYPE_NAME_MISSING, "Linetype name missing"},
    {IDS_LINETYPE_NAME_EXISTS, "A Linetype with this name already exists."},
    {IDS_LINETYPE_EXISTS, "A Linetype with this name already exists!"},
    {IDS_LINETYPE_REFERENCED, "This Linetype is referenced by %i objects.\nIf you remove it will be used the default "
                              "Linetype.\n\nDo you confirm this action?"},
    {IDS_LAYERS_REMOVE_CONFIRM, "Deleting request for %i Layers:\n- %i Layers can be deleted\n- %i Layers cannot be "
                                "deleted as current or not empty\n\nDo you confirm this action?"},
    {IDS_LAYERS_SELECTED_SUFFIX, " selected Layers"},
    {63281, "Turn On "},
    {63282, "Turn Off "},
    {63283, "Switch to 'Add on' "},
    {63284, "Switch to 'Add off' "},
    {63285, "Switch to 'Lock on' "},
    {63286, "Switch to 'Lock off' "},
    {63287, "Switch to 'Select on' "},
    {63288, "Switch to 'Select off' "},
    {63289, "Switch to 'Snap on' "},
    {63290, "Switch to 'Snap off' "},
    {63291, "Switch to 'Print on' "},
    {63292, "Switch to 'Print off' "},
    {IDS_LAYERS_FILE_FILTER, "Layers file (*.lay)|*.lay||"},
    {IDS_LAYERS_NONE_REMOVED, "No deleted Layers!\nYou can delete only empty and not current Layers."},
    {IDS_LAYERS_SELECTED_OF, "Selected %i Layers of %i."},
    {IDS_LAYERS_STRAYS_MOVED, "Moving %i objects on no layer to layer 0"},
    {IDS_LINETYPE_NONAME, "Noname"},
    {IDS_ELEMENT_TYPE_COLUMN, "Element type"},
    {IDS_ELEMENT_ID_COLUMN, "Element Id"},
    {IDS_FONT_STYLE_NORMAL, "Normal"},
    {63423, "Bold"},
    {63424, "Italic"},
    {63425, "Bold Italic"},
    {IDS_TEXT_STYLE_NAME_MISSING, "Text Style name required"},
    {IDS_TEXT_STYLE_NAME_EXISTS, "A Text Style with this name already exists."},
};

}  // namespace

void RegisterResourceStrings()
{
    // Lets the function be called from several places or threads: later calls do nothing, and
    // calls made meanwhile return only once the rows are in.
    static std::once_flag once;
    // The row count is taken from the array itself, so adding a row needs no other change here.
    // The lambda captures nothing, as the table has static storage and outlives the call.
    std::call_once(once, [] { RegisterDefaultStrings(kResourceRows, std::size(kResourceRows)); });
}

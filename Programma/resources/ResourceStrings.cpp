#include "resources/ResourceStrings.h"

#include "platform/StringTable.h"

#include <iterator>
#include <mutex>

namespace {

constexpr StringRow kResourceRows[] = {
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
};

}  // namespace

void RegisterResourceStrings()
{
    static std::once_flag once;
    std::call_once(once, [] { RegisterDefaultStrings(kResourceRows, std::size(kResourceRows)); });
}

/*
 * Supplies the English wording of the wing model's messages through LoadWingString. The rows are
 * handed to the shared string table just before the first lookup, so callers need no set-up step.
 */
#include "wing/model/WingStrings.h"

#include "platform/StringTable.h"

#include <iterator>
#include <mutex>

namespace {

// The placeholders are printf conversions, so changing their type or order in a row also changes
// the arguments its formatting call must pass.
constexpr StringRow kRows[] = {
    {IDS_PANEL_APPLYING_RIB_HOLES, "Panel '%c': applying lightening holes to ribs..."},
    {IDS_PANEL_COMPUTING_RIB_SHAPES, "Panel '%c': computing ribs shape..."},
    {IDS_PANEL_APPLYING_BUILDING_TABS, "Panel '%c': applying building tabs..."},
    {IDS_ANGLED_RIB_INVALID_Y_POINTS, "Panel %c, Angled Rib #%i: Invalid Y points, restored to valid ones"},
    {IDS_ANGLED_RIB_INVALID_ANGLE, "Invalid Angle setting!"},
    {IDS_PANEL_CREATING_ANGLED_RIBS, "Panel '%c': creating Angled Ribs..."},
    {IDS_PANEL_APPLYING_ANGLED_RIB_HOLES, "Panel '%c': applying lightening holes to angled ribs..."},
    {IDS_WINGTIP_LAST_RIB_TILTED, "When a wing Tip is applied, the last ribs must be perpendicular to it.\nI correct it "
                                  "for you applying a %.2f° Vertical Angle."},
    {IDS_MOVABLE_PART_CUT_FAILED, "I cannot apply Movable part cut, probably you applied wrong parameters."},
    {IDS_SOLID_WING_THICKNESS_NEEDED, "The applied airfoils requires a minimn Solid Wing thickness = %s (actual value "
                                      "= %s).\nDo you want to apply this new value?"},
};

} // namespace

CString LoadWingString(unsigned id)
{
    static std::once_flag once;
    // Threads arriving during the first call wait here until the rows are registered, so the
    // lookup below never runs ahead of them.
    std::call_once(once, [] { RegisterDefaultStrings(kRows, std::size(kRows)); });
    return LoadResString(id);
}

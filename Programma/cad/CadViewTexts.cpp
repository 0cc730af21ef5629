/*
 * Holds the English wording of the CAD view's prompts and messages and hands it out by id. The
 * table enters the string registry on the first lookup made through CadViewText, and that lookup
 * and the later ones read from the registry, not from the table. A text fetched by id in some
 * other way before then would not find these defaults registered from here.
 */
#include "cad/CadViewTexts.h"

#include "platform/StringTable.h"

#include <iterator>
#include <mutex>

namespace {

using namespace cadview;

// Many rows are printf formats, so the number, order and type of their placeholders are a contract
// with the code that fills them in. IDS_SNAP_MAIN takes two doubles: 10 and 2.5 show as
// <10.0000,2.5000>. IDS_SELECTED takes an int, and IDS_WAIT_SELECTION a string: "copy" gives
// "Select objects for copy, then press...". Rewording is harmless while the placeholders stay;
// swapping %i for %s would make the formatting read the wrong kind of argument. A literal percent
// sign in a formatted row has to be written %%.
constexpr StringRow kRows[] = {
    {IDS_WAIT_SELECTION, "Select objects for %s, then press 'Enter' or 'Esc' to cancel the action...."},
    {IDS_ACTION_CANCELLED, "Action cancelled"},
    {IDS_IDLE_PROMPT, "Command: "},
    {IDS_STRETCH_FINAL, "Specify final point or [Base point]: "},
    {IDS_UNDONE, "Undone"},
    {IDS_SELECTED, "Selected %i objects"},
    {IDS_ID_POINT, "Specify point"},
    {IDS_IMPOSSIBLE, "Impossible to apply the command"},
    {IDS_COPIED, "Copied %i objects"},
    {IDS_INSERTION_POINT, "Specify insertion point"},
    {IDS_REMOVE, "remove"},
    {IDS_COPY_BASE, "Specify base point or displacement or [Multiple]: "},
    {IDS_COPY_BASE_MULTIPLE, "Specify base point : "},
    {IDS_COPY_SECOND, "Specify displacement point or <Enter> to use first point as displacement: "},
    {IDS_COPY_WORD, "copy"},
    {IDS_MIRROR_WORD, "mirror"},
    {IDS_MIRROR_FIRST, "Specify first point of mirror line: "},
    {IDS_MIRROR_SECOND, "Specify second point of mirror line: "},
    {IDS_MIRROR_KEEP, "Copy to new objects? [Yes/No] <%s>: "},
    {IDS_POLYGON_VERTEX, "Specify vertices of selection polygon, then press 'Enter' to confirm or [Undo] :"},
    {IDS_LOCKED, "Action cancelled, some Object's Layers are in  'Lock=on' state"},
    {IDS_SNAP_MAIN, "Specify snap spacing or [ON/OFF/Aspect/Rotate/Origin] <%.4lf,%.4lf>: "},
    {IDS_SNAP_ORIGIN, "Specify grid base point <%.4lf,%.4lf>: "},
    {IDS_SNAP_X, "Specify X spacing <%.4lf>: "},
    {IDS_SNAP_Y, "Specify Y spacing <%.4lf>: "},
    {IDS_SNAP_ROTATION, "Specify grid rotation angle from 0° to 90° <%.2lf°>: "},
    {IDS_ON_OFF, "Specify on/off grid mode [ON/OFF] <%s>: "},
    {IDS_UNSELECTED, "Unselected %i objects"},
    {IDS_ZOOM_MAIN, "Specify window vertices, a zoom factor or [All/Center/Dynamic/Previous]: "},
    {IDS_ZOOM_CENTER, "Specify central point of zoom: "},
    {IDS_ZOOM_HEIGHT, "Specify window height <%.4f>: "},
    {IDS_ZOOM_DYNAMIC, "Press Left mouse button to modify size, 'Enter' to confirm: "},
    {IDS_FIRST_POINT, "Specify first point: "},
    {IDS_SECOND_POINT, "Specify second point: "},
    {IDS_CANCELLED_UNDO, "Cancelled: %s"},
    {IDS_REDO_OF, "Redo: %s"},
    {IDS_REDONE, "'Redo' executed"},
    {IDS_MOVING_WORD, "moving"},
    {IDS_MOVE_BASE, "Specify base point or [Displacement] <Displacement>: "},
    {IDS_MOVE_DISPLACEMENT, "Specify displacement <%.3f,%.3f>: "},
    {IDS_MOVE_SECOND, "Specify second point or <use first point as displacement>: "},
    {IDS_ROTATE_CENTER, "Specify rotation center point: "},
    {IDS_ROTATE_ANGLE, "Specify rotation angle or [Copy/Reference/Points] <%.2f°>: "},
    {IDS_ROTATE_COPY, "Rotate a copy of selected objects"},
    {IDS_ROTATE_ANGLE_AFTER_COPY, "Specify rotation angle or [Reference/Points] <%.2f°>: "},
    {IDS_ROTATE_REFERENCE, "Specify reference angle <%.2f°>: "},
    {IDS_ROTATE_NEW_ANGLE, "Specify new angle or [Points]: "},
    {IDS_SCALE_BASE, "Specify base point: "},
    {IDS_ROTATING_WORD, "rotating"},
    {IDS_SCALING_WORD, "scaling"},
    {IDS_SCALE_FACTOR, "Specify scale factor or [Copy/Reference] <%.2f>: "},
    {IDS_SCALE_FACTOR_AFTER_COPY, "Specify scale factor or [Reference] <%.2f>: "},
    {IDS_SCALE_REFERENCE, "Specify reference length <%.3f>: "},
    {IDS_SCALE_NEW_LENGTH, "Specify new length or [Points] <%.3f>: "},
    {IDS_SCALE_COPY, "Scaling a copy of selected objects"},
    {IDS_PASTE_LOCKED, "Impossible to complete this action, cause Layer status (Edit=off)"},
    {IDS_AREA_FIRST, "Specify first vertex or [Object/Add/Subtract]: "},
    {IDS_AREA_FIRST_ADD, "Specify first vertex or [Object/Subtract]: "},
    {IDS_AREA_FIRST_SUBTRACT, "Specify first vertex or [Object/Add]: "},
    {IDS_MODE_ADD, "(Mode ADD) "},
    {IDS_MODE_SUBTRACT, "(Mode SUBTRACT) "},
    {IDS_SELECT_OBJECTS, "Select objects: "},
    {IDS_AREA_RESULT, "Area = %.3lf    Perimeter = %.3lf"},
    {IDS_TOTAL_AREA, "Total Area = %.3lf"},
    {IDS_AREA_NEXT, "Specify next vertex or 'Enter' for Total area: "},
    {IDS_INVALID_AREA, "Invalid area"},
};

} // namespace

// The text comes back with its placeholders still in it; filling them in is left to the caller.
CString CadViewText(unsigned id)
{
    static std::once_flag once;
    // call_once makes callers on other threads wait until the rows are in, so none looks up an id
    // halfway through; if registering throws, the next call tries again. std::size follows the
    // table, so a new row needs no count changed. The rows have static lifetime and stay valid
    // after this call.
    std::call_once(once, [] { RegisterDefaultStrings(kRows, std::size(kRows)); });
    return LoadResString(id);
}

/*
 * Supplies the wording of the selection edits: each edit has a done text for the command line and
 * an undo text that describes its step. CadEditText is the one way to the table, and the other two
 * functions format what it returns. The rows are registered on the first request, so a lookup of
 * these ids that goes round CadEditText may come before them.
 */
#include "cad/edit/CadEditTexts.h"

#include "platform/StringTable.h"

#include <iterator>
#include <mutex>

namespace {

using namespace cadedit;

constexpr StringRow kRows[] = {
    {IDS_DELETED, "Deleted %i objects"},
    {IDS_RESTORED, "Restored %i objects"},
    {IDS_MOVING, "Moving %i objects"},
    {IDS_MOVED, "Moved %i objects"},
    {IDS_COPIED, "Copied %i objects"},
    {IDS_PASTED, "Pasted %i objects"},
    {IDS_PASTING, "Pasting of %i objects"},
    {IDS_COPY_OF, "Copy of %i objects"},
    {IDS_NOT_COMPLETED, "Action cannot be completed"},
    {IDS_MIRRORED, "Mirrored %i objects"},
    {IDS_MIRRORING, "Mirroring of %i objects"},
    {IDS_DELETE_FOR_GOOD, "You just deleted %i objects.\nWill you delete them definitively, missing so the 'Undo' option?"},
    {IDS_MODIFIED_LAYER, "Modified Layer in %i objects"},
    {IDS_MODIFYING_LAYER, "Modifying Layer in %i objects"},
    {IDS_MODIFIED_COLOR, "Modified Color in %i objects"},
    {IDS_MODIFYING_COLOR, "Modifying Color in %i objects"},
    {IDS_CUT, "Cut %i objects"},
    {IDS_CUTTING, "Cutting of %i objects"},
    {IDS_SKIPPED_LOCKED, "%i of %i objects skipped: their layer is locked"},
    {IDS_UNDO_MENU, "Undo\tCtrl+Z"},
    {IDS_REDO_MENU, "Redo\tCtrl+Y"},
    {IDS_UNDO_MENU_OF, "Undo: %s\tCtrl+Z"},
    {IDS_REDO_MENU_OF, "Redo: %s\tCtrl+Y"},
    {IDS_ROTATED, "Rotated %i objects"},
    {IDS_ROTATING, "Rotating %i objects"},
    {IDS_COPIED_ROTATED, "Copied and rotated %i objects"},
    {IDS_COPYING_ROTATING, "Copying and rotating %i objects"},
    {IDS_COPIED_SCALED, "Copied and scaled %i objects"},
    {IDS_SCALED, "Scaled %i objects"},
    {IDS_COPYING_SCALING, "Copying and scaling %i objects"},
    {IDS_SCALING, "Scaling %i objects"},
    {IDS_COPIED_MIRRORED, "Copied and mirrored %i objects"},
    {IDS_COPYING_MIRRORING, "Copying and mirroring %i objects"},
};

} // namespace

CString CadEditText(unsigned id)
{
    // The rows are registered once even when several threads ask together; the others wait until
    // they are in.
    static std::once_flag once;
    std::call_once(once, [] { RegisterDefaultStrings(kRows, std::size(kRows)); });
    return LoadResString(id);
}

// Fits texts with a single %i; IDS_SKIPPED_LOCKED takes two numbers and is formatted by its
// caller.
CString CadEditCount(unsigned id, int count) { return CString::Formatted(CadEditText(id).c_str(), count); }

CString UndoMenuText(bool redo, bool possible, const CString& description)
{
    // A step without a description gets the plain item rather than "Undo: " with nothing after it.
    // "Moving 3 objects" gives "Undo: Moving 3 objects", then the shortcut.
    if (!possible || description.IsEmpty())
        return CadEditText(redo ? IDS_REDO_MENU : IDS_UNDO_MENU);
    return CString::Formatted(CadEditText(redo ? IDS_REDO_MENU_OF : IDS_UNDO_MENU_OF).c_str(), description.c_str());
}

#pragma once

#include "platform/CString.h"

// A string-table text of the CAD view's edits; its English rows join the
// table on first use.
CString CadEditText(unsigned id);
// The text formatted with an object count.
CString CadEditCount(unsigned id, int count);
// The Undo or Redo menu item's text: the description of the step it would
// replay, when there is one.
CString UndoMenuText(bool redo, bool possible, const CString& description);

namespace cadedit {

constexpr unsigned IDS_DELETED = 62934;
constexpr unsigned IDS_RESTORED = 62935;
constexpr unsigned IDS_MOVING = 62942;
constexpr unsigned IDS_MOVED = 62943;
constexpr unsigned IDS_COPIED = 63081;
constexpr unsigned IDS_PASTED = 63083;
constexpr unsigned IDS_PASTING = 63084;
constexpr unsigned IDS_COPY_OF = 63089;
constexpr unsigned IDS_NOT_COMPLETED = 63095;
constexpr unsigned IDS_MIRRORED = 63096;
constexpr unsigned IDS_MIRRORING = 63097;
constexpr unsigned IDS_DELETE_FOR_GOOD = 63227;
constexpr unsigned IDS_MODIFIED_LAYER = 63258;
constexpr unsigned IDS_MODIFYING_LAYER = 63259;
constexpr unsigned IDS_MODIFIED_COLOR = 63260;
constexpr unsigned IDS_MODIFYING_COLOR = 63261;
constexpr unsigned IDS_SKIPPED_LOCKED = 63303;
constexpr unsigned IDS_CUT = 63079;
constexpr unsigned IDS_CUTTING = 63080;
constexpr unsigned IDS_UNDO_MENU = 63379;
constexpr unsigned IDS_REDO_MENU = 63380;
constexpr unsigned IDS_UNDO_MENU_OF = 63381;
constexpr unsigned IDS_REDO_MENU_OF = 63382;
constexpr unsigned IDS_ROTATED = 63471;
constexpr unsigned IDS_ROTATING = 63472;
constexpr unsigned IDS_COPIED_ROTATED = 63475;
constexpr unsigned IDS_COPYING_ROTATING = 63476;
constexpr unsigned IDS_COPIED_SCALED = 63483;
constexpr unsigned IDS_SCALED = 63484;
constexpr unsigned IDS_COPYING_SCALING = 63485;
constexpr unsigned IDS_SCALING = 63486;
constexpr unsigned IDS_COPIED_MIRRORED = 63701;
constexpr unsigned IDS_COPYING_MIRRORING = 63702;

} // namespace cadedit

#pragma once

#include "core/Pannello.h"
#include "core/PtrArray.h"

// The wing's panel list, owned by the list; the wing tip, when there is one,
// is the last panel.
class CPannelli : public CPtrArrayEx<CPannello>
{
public:
    // The last panel, or null when the list is empty.
    CPannello* GetLast() const;
    // Index of the last panel that is not the wing tip, or -1.
    int GetLastRibbedIndex() const;
    // Index of the panel with that id, or -1.
    int FindIndexById(int id) const;
};

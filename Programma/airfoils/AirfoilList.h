#pragma once

#include "platform/CString.h"

// What the airfoil database fills the library dialog's list through: a
// report list of names (column 0) and notes (column 1).
class IAirfoilList {
public:
    virtual void DeleteAllItems() = 0;
    // The index the item took.
    virtual int InsertItem(int index, const CString& text) = 0;
    virtual void SetItemText(int item, int column, const CString& text) = 0;

protected:
    ~IAirfoilList() = default;
};

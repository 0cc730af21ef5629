#pragma once

#include "platform/CString.h"

// What the airfoil database fills the filter dialog's library choice
// through: a combo of texts, each carrying a number.
class ILibraryCombo {
public:
    // The index the item took.
    virtual int AddString(const CString& text) = 0;
    virtual void SetItemData(int index, int data) = 0;

protected:
    ~ILibraryCombo() = default;
};

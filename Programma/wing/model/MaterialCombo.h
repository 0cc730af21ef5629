#pragma once

#include "platform/CString.h"

// What a material list fills a material choice through: a combo of texts,
// each carrying a number, one of them selected.
class IMaterialCombo
{
public:
    virtual void ResetContent() = 0;
    // The index the item took.
    virtual int AddString(const CString& text) = 0;
    virtual void SetItemData(int index, long data) = 0;
    // -1: none.
    virtual void SetCurSel(int index) = 0;

protected:
    ~IMaterialCombo() = default;
};

#pragma once

class CEditListCtrl;

// The messages of the editable lists to the window they sit in.
constexpr unsigned kListSortedMessage = 0x8000 + 10001;
constexpr unsigned kListEditCommittedMessage = 0x8000 + 10002;

// What an editable list tells the window it sits in, as it happens: the
// window that wants to hear it implements this.
class IEditListParent {
public:
    // After every sort.
    virtual void OnListSorted(CEditListCtrl& list, int column, bool ascending) = 0;
    // After an edit changed a cell's text (or a derived list's own change).
    virtual void OnListEditCommitted(CEditListCtrl& list, int row, int column) = 0;

protected:
    ~IEditListParent() = default;
};

#pragma once

#include "platform/widgets/Wnd.h"

class CListCtrl;

// The keys that end or move an edit in a cell.
enum class CellEditKey { Tab, Enter, Escape, Up, Down };

// A single-line edit laid over a cell of a list, with a border, scrolling
// sideways to keep the caret in view, its selection kept when the focus goes. Its
// owner hears the keys that end or move the edit before the edit does.
class CCellEdit : public CWnd {
public:
    // A hidden child of the list's rows, with the column's alignment
    // (LVCFMT_...). Destroys a window made before.
    bool Create(CListCtrl& list, int format);
    int GetAlignment() const { return m_format; }
    // Characters accepted at most (0: the edit's own limit).
    void SetLimitText(int limit);
    // Letters typed become capitals.
    void SetUpperCase(bool upper);
    // Selects from start to end (-1: to the end).
    void SetSel(int start, int end);

protected:
    // True when the key was taken; otherwise the edit handles it.
    virtual bool OnEditKey(CellEditKey key);

private:
    friend struct CCellEditAccess;
    int m_format = 0;
};

#pragma once

#include "platform/widgets/Wnd.h"

#include <functional>
#include <memory>
#include <vector>

// A window split into panes side by side (one row) or one above the other
// (one column), each pane a window of its own, with bars between them that
// the user drags. Panes are numbered by column in a row and by row in a
// column. The last pane takes what the others leave.
class CSplitterWnd : public CWnd {
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    // One row of columns or one column of rows.
    bool CreateStatic(CWnd* parent, int rows, int columns, UINT id);
    // Makes the pane's window, a child of the splitter given to the factory,
    // and keeps it; its ideal size is the initial one.
    using CPaneFactory = std::function<std::unique_ptr<CWnd>(CWnd& splitter)>;
    bool CreateView(int row, int column, const CPaneFactory& make, CSize initial);
    CWnd* GetPane(int row, int column) const;

    // The rows and columns not hidden.
    int GetRowCount() const;
    int GetColumnCount() const;
    void SetColumnInfo(int column, int ideal, int minimum);
    // The size now once the splitter has been laid out, the ideal size
    // before; -1 for a pane without either.
    void GetColumnInfo(int column, int& current, int& minimum) const;
    void SetRowInfo(int row, int ideal, int minimum);
    void GetRowInfo(int row, int& current, int& minimum) const;
    // Lays the panes out at their ideal sizes.
    void RecalcLayout();

    // A hidden pane leaves its room to the others.
    void ShowPane(int index, bool show);
    bool IsPaneShown(int index) const;
    void SetActivePane(int row, int column);
    // -1 for the index when no pane is active.
    void GetActivePane(int& row, int& column) const;

private:
    struct Panes;
    int IndexOf(int row, int column) const;
    void SetInfo(int index, int ideal, int minimum);
    void GetInfo(int index, int& current, int& minimum) const;
    void TakeSizes();
    std::unique_ptr<Panes> m_panes;
};

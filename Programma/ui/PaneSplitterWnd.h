#pragma once

#include "core/PaneLayout.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/SplitterWnd.h"

#include <array>

// A split of two panes, side by side or one above the other, that can hold
// a nested split of the same kind in a pane, hide and show a pane, and keeps
// its pane sizes and hidden pane in the settings ("SplitterWnd",
// "Panes_<number>") between runs. The sizes are saved when it goes.
class CPaneSplitterWnd : public CSplitterWnd {
public:
    explicit CPaneSplitterWnd(int number, CSettingsStore& settings = AppSettings());
    ~CPaneSplitterWnd() override;

    // Without a second factory the second pane stays empty.
    bool CreatePanes(CWnd* parent, const CPaneFactory& first, const CPaneFactory& second, bool sideBySide,
                     UINT id);
    // A split numbered one above this one, in the pane (a column side by
    // side, a row otherwise); null when the pane holds a window already.
    CPaneSplitterWnd* CreateNestedSplitter(int pane, const CPaneFactory& first, const CPaneFactory& second,
                                           bool sideBySide);
    CPaneSplitterWnd* GetNestedSplitter(int pane) const;

    bool HasSavedSizes() const;
    // The saved layout (the default one when none or a damaged one is saved)
    // of this split and its nested ones.
    void LoadSizes();
    // Also after the window is gone, with the sizes last laid out.
    void SavePaneSizes();

    // Hides the pane when none is hidden, shows it when it is the hidden one.
    void TogglePane(int index);
    void HideColumn(int index);
    void ShowColumn();
    void HideRow(int index);
    void ShowRow();
    int GetHiddenColumn() const { return m_hiddenColumn; }
    int GetHiddenRow() const { return m_hiddenRow; }

private:
    CString ValueName() const;
    void ApplyLayout(const CPaneLayout& layout);
    // Gives both panes their kept sizes and minimums.
    void SetPaneSizes();
    void Hide(int index, int& hidden);
    void Show(int& hidden);
    void RememberSizes();

    int m_number;
    CSettingsStore& m_settings;
    bool m_created = false;
    bool m_sideBySide = true;
    std::array<int, 2> m_sizes{100, 100};
    std::array<int, 2> m_minimums{10, 10};
    int m_hiddenColumn = -1;
    int m_hiddenRow = -1;
    std::array<CPaneSplitterWnd*, 2> m_nested{};
};

#include "ui/PaneSplitterWnd.h"

#include <algorithm>

namespace {

const char* const kSection = "SplitterWnd";
constexpr CSize kInitialPane{100, 100};
// What a pane never laid out nor sized is saved as.
constexpr int kUnknownPaneSize = 100;

int StoredSize(int size) { return size < 0 ? kUnknownPaneSize : std::min(size, kMaxPaneSize); }

}  // namespace

CPaneSplitterWnd::CPaneSplitterWnd(int number, CSettingsStore& settings) : m_number(number), m_settings(settings) {}

CPaneSplitterWnd::~CPaneSplitterWnd() { SavePaneSizes(); }

bool CPaneSplitterWnd::CreatePanes(CWnd* parent, const CPaneFactory& first, const CPaneFactory& second,
                                   bool sideBySide, UINT id)
{
    m_sideBySide = sideBySide;
    if (!CreateStatic(parent, sideBySide ? 1 : 2, sideBySide ? 2 : 1, id))
        return false;
    m_created = true;
    if (!CreateView(0, 0, first, kInitialPane))
        return false;
    return !second || CreateView(sideBySide ? 0 : 1, sideBySide ? 1 : 0, second, kInitialPane);
}

CPaneSplitterWnd* CPaneSplitterWnd::CreateNestedSplitter(int pane, const CPaneFactory& first,
                                                         const CPaneFactory& second, bool sideBySide)
{
    if (pane < 0 || pane > 1)
        return nullptr;
    CPaneSplitterWnd* nested = nullptr;
    const CPaneFactory make = [&](CWnd& splitter) -> std::unique_ptr<CWnd> {
        auto made = std::make_unique<CPaneSplitterWnd>(m_number + 1, m_settings);
        if (!made->CreatePanes(&splitter, first, second, sideBySide, 0))
            return nullptr;
        nested = made.get();
        return made;
    };
    if (!CreateView(m_sideBySide ? 0 : pane, m_sideBySide ? pane : 0, make, kInitialPane))
        return nullptr;
    m_nested[size_t(pane)] = nested;
    return nested;
}

CPaneSplitterWnd* CPaneSplitterWnd::GetNestedSplitter(int pane) const
{
    return pane >= 0 && pane <= 1 ? m_nested[size_t(pane)] : nullptr;
}

CString CPaneSplitterWnd::ValueName() const { return CString::Formatted("Panes_%d", m_number); }

bool CPaneSplitterWnd::HasSavedSizes() const
{
    return !m_settings.GetProfileString(kSection, ValueName()).IsEmpty();
}

void CPaneSplitterWnd::LoadSizes()
{
    const CPaneLayout defaults;
    const CString value = m_settings.GetProfileString(kSection, ValueName(), FormatPaneLayout(defaults));
    // A damaged value means the default layout, without a word: it is no
    // reason to stop the window that opens.
    ApplyLayout(ParsePaneLayout(value.c_str()).value_or(defaults));
    for (CPaneSplitterWnd* nested : m_nested) {
        if (nested)
            nested->LoadSizes();
    }
}

void CPaneSplitterWnd::SetPaneSizes()
{
    for (int i = 0; i < 2; ++i) {
        if (m_sideBySide)
            SetColumnInfo(i, m_sizes[size_t(i)], m_minimums[size_t(i)]);
        else
            SetRowInfo(i, m_sizes[size_t(i)], m_minimums[size_t(i)]);
    }
}

void CPaneSplitterWnd::ApplyLayout(const CPaneLayout& layout)
{
    Show(m_sideBySide ? m_hiddenColumn : m_hiddenRow);
    m_sizes = {layout.size0, layout.size1};
    SetPaneSizes();
    // Laid out first, so that hiding remembers the sizes read.
    RecalcLayout();
    const int hidden = m_sideBySide ? layout.hiddenColumn : layout.hiddenRow;
    if (hidden >= 0)
        TogglePane(hidden);
}

void CPaneSplitterWnd::SavePaneSizes()
{
    if (!m_created)
        return;
    if ((m_sideBySide ? m_hiddenColumn : m_hiddenRow) < 0)
        RememberSizes();
    const CPaneLayout layout{m_hiddenColumn, StoredSize(m_sizes[0]), m_hiddenRow, StoredSize(m_sizes[1])};
    m_settings.WriteProfileString(kSection, ValueName(), FormatPaneLayout(layout));
    for (CPaneSplitterWnd* nested : m_nested) {
        if (nested)
            nested->SavePaneSizes();
    }
}

void CPaneSplitterWnd::RememberSizes()
{
    for (int i = 0; i < 2; ++i) {
        int minimum = 0;
        if (m_sideBySide)
            GetColumnInfo(i, m_sizes[size_t(i)], minimum);
        else
            GetRowInfo(i, m_sizes[size_t(i)], minimum);
    }
}

void CPaneSplitterWnd::TogglePane(int index)
{
    int& hidden = m_sideBySide ? m_hiddenColumn : m_hiddenRow;
    if (hidden < 0)
        Hide(index, hidden);
    else if (index == hidden)
        Show(hidden);
}

void CPaneSplitterWnd::HideColumn(int index)
{
    if (m_sideBySide)
        Hide(index, m_hiddenColumn);
}

void CPaneSplitterWnd::ShowColumn()
{
    if (m_sideBySide)
        Show(m_hiddenColumn);
}

void CPaneSplitterWnd::HideRow(int index)
{
    if (!m_sideBySide)
        Hide(index, m_hiddenRow);
}

void CPaneSplitterWnd::ShowRow()
{
    if (!m_sideBySide)
        Show(m_hiddenRow);
}

void CPaneSplitterWnd::Hide(int index, int& hidden)
{
    if (hidden >= 0 || index < 0 || index > 1)
        return;
    RememberSizes();
    int row = -1;
    int column = -1;
    GetActivePane(row, column);
    if ((m_sideBySide ? column : row) == index) {
        const int next = (index + 1) % 2;
        SetActivePane(m_sideBySide ? 0 : next, m_sideBySide ? next : 0);
    }
    ShowPane(index, false);
    hidden = index;
    RecalcLayout();
}

void CPaneSplitterWnd::Show(int& hidden)
{
    if (hidden < 0)
        return;
    ShowPane(hidden, true);
    hidden = -1;
    SetPaneSizes();
    RecalcLayout();
}

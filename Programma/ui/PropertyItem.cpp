#include "ui/PropertyItem.h"

#include "ui/PropertyTree.h"
#include "platform/StringTable.h"
#include "platform/gui/CDC.h"
#include "platform/widgets/SystemColors.h"

#include <vector>

CPropertyItem::CPropertyItem() : CPropertyItem(kPropertyPlain) {}

CPropertyItem::CPropertyItem(int kind)
    : m_kind(kind),
      m_valueBack(GetSysColor(COLOR_WINDOW)),
      m_valueText(GetSysColor(COLOR_BTNTEXT)),
      m_categoryBack(GetSysColor(COLOR_BTNFACE)),
      m_categoryLabel(GetSysColor(COLOR_BTNTEXT)),
      m_labelText(GetSysColor(COLOR_BTNTEXT)),
      m_labelBack(GetSysColor(COLOR_WINDOW))
{
}

CPropertyItem::~CPropertyItem() = default;

void CPropertyItem::DrawValue(CDC&, const CRect&) {}
void CPropertyItem::OnItemActivate() {}
void CPropertyItem::OnItemMove() {}
void CPropertyItem::OnItemRefresh() {}
void CPropertyItem::OnItemCommit() {}
void CPropertyItem::OnItemDestroy() {}
void CPropertyItem::OnItemDeselect() {}
void CPropertyItem::OnItemSelect() {}
void CPropertyItem::OnItemExpand(bool) {}

void CPropertyItem::LoadLabel(unsigned id) { m_label = LoadResString(id); }

void CPropertyItem::LoadDescription(unsigned id) { m_description = LoadResString(id); }

void CPropertyItem::Select(bool on)
{
    m_selected = on;
    if (on)
        OnItemSelect();
    else
        OnItemDeselect();
}

void CPropertyItem::Expand(bool on)
{
    m_expanded = on;
    std::vector<CPropertyItem*> pending{this};
    while (!pending.empty()) {
        CPropertyItem* item = pending.back();
        pending.pop_back();
        item->OnItemExpand(on);
        for (const auto& child : item->m_children)
            pending.push_back(child.get());
    }
}

void CPropertyItem::SetLabelColors(COLORREF background, COLORREF text)
{
    m_labelBack = background;
    m_labelText = text;
}

void CPropertyItem::SetCategoryColors(COLORREF background, COLORREF label)
{
    m_categoryBack = background;
    m_categoryLabel = label;
}

void CPropertyItem::SetValueColors(COLORREF background, COLORREF text)
{
    m_valueBack = background;
    m_valueText = text;
}

void CPropertyItem::Activate()
{
    m_activationPending = true;
    m_committed = false;
    OnItemActivate();
}

void CPropertyItem::CommitChanges()
{
    m_activationPending = false;
    if (m_committed)
        return;
    m_committed = true;
    if (m_tree)
        m_tree->ItemCommitted(*this);
}

bool CPropertyItem::IsCategory() const { return m_parent && !m_parent->m_parent && m_tree; }

namespace {

// The byte lengths at which the UTF-8 text can be cut.
std::vector<int> CharacterEnds(const CString& text)
{
    std::vector<int> ends;
    for (int i = 1; i <= text.GetLength(); ++i) {
        if (i == text.GetLength() || (uint8_t(text[i]) & 0xC0) != 0x80)
            ends.push_back(i);
    }
    return ends;
}

}  // namespace

CString MakeEllipsisText(CDC& dc, const CString& text, int width, int margin)
{
    if (dc.GetTextExtent(text, text.GetLength()).cx + margin <= width)
        return text;
    const std::vector<int> ends = CharacterEnds(text);
    const auto fits = [&](int characters) {
        const CString cut = text.Left(characters == 0 ? 0 : ends[size_t(characters - 1)]) + "...";
        return dc.GetTextExtent(cut, cut.GetLength()).cx + margin <= width;
    };
    // The longest start that still fits with the dots; widths grow with length.
    int low = 0;
    int high = int(ends.size()) - 1;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    return text.Left(low == 0 ? 0 : ends[size_t(low - 1)]) + "...";
}

#include "ui/PropertyEditItem.h"

#include "ui/PropertyTree.h"
#include "platform/gui/CDC.h"
#include "platform/widgets/SystemColors.h"

#include <cstdlib>
#include <cstring>

namespace {

// The UTF-8 characters of the text.
int CharacterCount(const CString& text)
{
    int count = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        count += (uint8_t(text[i]) & 0xC0) != 0x80 ? 1 : 0;
    return count;
}

bool IsDigit(UINT ch) { return ch >= '0' && ch <= '9'; }

// From the top-left, a line of text a row, cut at the rectangle.
void DrawLines(CDC& dc, const CRect& rect, const CString& text, int lineHeight)
{
    dc.IntersectClipRect(rect.left, rect.top, rect.right, rect.bottom);
    std::string_view rest = text.view();
    for (int y = rect.top; y < rect.bottom; y += lineHeight) {
        const size_t end = rest.find('\n');
        dc.TextOut(rect.left, y, CString(rest.substr(0, end)));
        if (end == std::string_view::npos)
            return;
        rest.remove_prefix(end + 1);
    }
}

}  // namespace

bool IsNumberText(const char* text)
{
    static const char* const kWordCharacters = "`~[]{}_=+\\|'/?>,<";
    bool number = false;
    for (const char* c = text; *c; ++c) {
        const bool letter = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z');
        if (letter || std::strchr(kWordCharacters, *c))
            return false;
        number = number || std::strchr("-.1234567890", *c);
    }
    return number;
}

bool CPropertyEditItem::CreateEditor(UINT flags)
{
    CWnd* list = GetTree() ? GetTree()->GetListWindow() : nullptr;
    if (!list || IsWindow())
        return false;
    const bool made = (flags & kMultiLine) ? CreateMultiLine(list, UINT(GetId()), GetValueRect())
                                           : Create(list, UINT(GetId()), GetValueRect());
    if (!made)
        return false;
    SetFont(CPropertyTree::GetNormalFont());
    m_flags = flags;
    SetPasswordMode((flags & kPassword) != 0);
    SetSel(0, 0);
    if (flags & kMultiLine)
        SetHeight(kMultiLineHeight);
    MoveWindow(GetValueRect());
    ShowWindow(SW_HIDE);
    return true;
}

void CPropertyEditItem::SetDoubleText(double value, int decimals)
{
    const CString format = CString::Formatted("%%.%df", decimals);
    if (IsWindow())
        SetWindowText(CString::Formatted(format, value));
}

void CPropertyEditItem::SetIntText(int value)
{
    if (IsWindow())
        SetWindowText(CString::Formatted("%d", value));
}

void CPropertyEditItem::SetLongText(long value)
{
    if (IsWindow())
        SetWindowText(CString::Formatted("%ld", value));
}

bool CPropertyEditItem::GetDoubleValue(double& value) const
{
    value = 0;
    if (!IsWindow() || !(m_flags & (kNumbers | kRealNumber)))
        return false;
    const CString text = GetWindowText();
    if (!IsNumberText(text))
        return false;
    value = std::atof(text);
    return true;
}

bool CPropertyEditItem::GetIntValue(int& value) const
{
    value = 0;
    if (!IsWindow() || !(m_flags & kNumbers))
        return false;
    const CString text = GetWindowText();
    if (!IsNumberText(text))
        return false;
    value = std::atoi(text);
    return true;
}

void CPropertyEditItem::DrawValue(CDC& dc, const CRect& value)
{
    if (m_editing || !GetTree() || !IsWindow())
        return;
    MoveWindow(value);
    const CString text = GetWindowText();
    const CString shown = (m_flags & kPassword) ? CString('*', CharacterCount(text)) : text;
    const bool live = !IsReadOnly() && GetTree()->IsWindowEnabled();
    const int saved = dc.SaveDC();
    dc.SelectObject(CPropertyTree::GetNormalFont());
    dc.SetTextColor(live ? GetValueTextColor() : GetSysColor(COLOR_GRAYTEXT));
    dc.SetBkMode(TRANSPARENT);
    dc.SetBkColor(GetValueBackground());
    const int height = dc.GetTextExtent("Ag").cy;
    if (m_flags & kMultiLine)
        DrawLines(dc, value, shown, height);
    else
        dc.TextOut(value.left, value.top + (value.Height() - height) / 2, shown);
    dc.RestoreDC(saved);
}

void CPropertyEditItem::OnItemActivate()
{
    if (!IsWindow())
        return;
    m_saved = GetWindowText();
    ShowWindow(SW_SHOW);
    SetSel(0, -1);
    MoveWindow(GetValueRect());
    SetFocus();
}

void CPropertyEditItem::OnItemMove()
{
    if (!IsWindow())
        return;
    // A hidden box is moved when it is shown again.
    if (!m_editing) {
        if (IsWindowVisible())
            ShowWindow(SW_HIDE);
        return;
    }
    MoveWindow(GetValueRect());
}

void CPropertyEditItem::OnItemRefresh()
{
    if (IsWindow())
        MoveWindow(GetValueRect());
}

void CPropertyEditItem::OnItemCommit()
{
    if (!IsWindow())
        return;
    // The list keeps the keyboard when the box goes.
    if (HasFocusWithin() && GetTree()->GetListWindow())
        GetTree()->GetListWindow()->SetFocus();
    ShowWindow(SW_HIDE);
}

void CPropertyEditItem::OnItemDestroy()
{
    if (IsWindow())
        DestroyWindow();
}

void CPropertyEditItem::OnItemDeselect()
{
    if (IsWindow())
        ShowWindow(SW_HIDE);
}

bool CPropertyEditItem::TakesCharacter(UINT ch) const
{
    if (ch < 0x20)
        return true;
    if ((m_flags & kNumbers) && !IsDigit(ch))
        return false;
    if (!(m_flags & kRealNumber) || IsDigit(ch))
        return true;
    const CString text = GetWindowText();
    if (ch == '.')
        return text.Find('.') < 0;
    if (ch == '-') {
        int start = 0;
        int end = 0;
        GetSel(start, end);
        return text.Find('-') < 0 && start == 0;
    }
    return false;
}

void CPropertyEditItem::OnChar(UINT ch)
{
    if (TakesCharacter(ch))
        CEdit::OnChar(ch);
}

void CPropertyEditItem::OnKeyDown(UINT key)
{
    switch (key) {
    case VK_RETURN: CommitChanges(); break;
    case VK_ESCAPE:
        SetWindowText(m_saved);
        CommitChanges();
        break;
    case VK_TAB: break;
    default: Default(); break;
    }
}

void CPropertyEditItem::OnSetFocus()
{
    m_editing = true;
    Default();
}

void CPropertyEditItem::OnKillFocus()
{
    m_editing = false;
    if (GetTree() && GetTree()->HasFocusWithin())
        CommitChanges();
    Default();
}

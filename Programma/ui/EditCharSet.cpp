/*
 * Holds one character set at a time, forbidden or allowed, and applies it to the present text when
 * it is set and to typed characters through Accepts.
 */
#include "ui/EditCharSet.h"

#include "platform/widgets/WinApp.h"

namespace {

// Codes of 128 and more belong to no set, so a forbidden set lets them in and an allowed set keeps
// them out.
bool Holds(const CString& set, UINT ch) { return ch < 128 && set.Find(char(ch)) >= 0; }

}  // namespace

void CEditCharSet::SetForbiddenChars(const char* chars)
{
    m_forbidden = chars;
    m_allowed.Empty();
    CString kept;
    const CString text = GetWindowText();
    for (const char ch : text.view()) {
        if (m_forbidden.Find(ch) < 0)
            kept += ch;
    }
    SetWindowText(kept);
}

void CEditCharSet::SetAllowedChars(const char* chars)
{
    m_allowed = chars;
    // Must be emptied, because Accepts looks at the forbidden set first and would ignore the
    // allowed one.
    m_forbidden.Empty();
    CString kept;
    const CString text = GetWindowText();
    for (const char ch : text.view()) {
        if (m_allowed.Find(ch) >= 0)
            kept += ch;
    }
    SetWindowText(kept);
}

bool CEditCharSet::Accepts(UINT ch) const
{
    if (ch < 0x20)
        return true;
    if (!m_forbidden.IsEmpty())
        return !Holds(m_forbidden, ch);
    if (!m_allowed.IsEmpty())
        return Holds(m_allowed, ch);
    return true;
}

void CEditCharSet::OnChar(UINT ch)
{
    if (Accepts(ch))
        CEdit::OnChar(ch);
    else
        PlayWarningBeep();
}

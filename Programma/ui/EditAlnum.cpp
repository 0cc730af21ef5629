/*
 * Drops typed characters other than ASCII letters and digits and holds typing and pasting to the
 * limit, both measured by Room.
 */
#include "ui/EditAlnum.h"

#include <string>

namespace {

bool IsAsciiAlnum(UINT ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}

}  // namespace

int CEditAlnum::Room() const
{
    if (m_limit <= 0)
        return 1 << 30;
    int start = 0;
    int end = 0;
    GetSel(start, end);
    // Selected characters count as free, since the input replaces them: limit 8, length 8 and 3
    // selected leave room for 3.
    return m_limit - (GetWindowText().GetLength() - (end - start));
}

void CEditAlnum::OnChar(UINT ch)
{
    if (ch < 0x20 || ch == 0x7F) {
        CEdit::OnChar(ch);
        return;
    }
    if (IsAsciiAlnum(ch) && Room() > 0)
        CEdit::OnChar(ch);
}

void CEditAlnum::OnPaste(const char* text)
{
    const int room = Room();
    if (room <= 0 || !text)
        return;
    // A paste is cut to the room left but not filtered.
    const std::string pasted(text);
    CEdit::OnPaste(pasted.substr(0, size_t(room)).c_str());
}

/*
 * Filters typed and pasted text down to a whole number and steps it by keyboard. Results pass
 * through the virtual SetValue or StepResult, which is where the non-negative edit applies its
 * lower bound.
 */
#include "ui/EditInt.h"

#include "ui/NumberFieldMessage.h"
#include "ui/NumberText.h"

#include <climits>

namespace {

bool IsDigit(unsigned ch) { return ch >= '0' && ch <= '9'; }

long StepBy(UINT key)
{
    switch (key) {
    case VK_UP: return 1;
    case VK_PRIOR: return 10;
    case VK_DOWN: return -1;
    default: return -10;
    }
}

}  // namespace

int CEditInt::GetValue() const
{
    const long value = GetLong();
    // Where long is wider than int, a text of 3000000000 reads 0 here but in full through GetLong.
    return value < INT_MIN || value > INT_MAX ? 0 : int(value);
}

long CEditInt::GetLong() const { return ReadLeadingLong(GetWindowText().view()); }

void CEditInt::SetValue(int value) { SetWindowText(FormatLong(value)); }

void CEditInt::SetLong(long value) { SetWindowText(FormatLong(value)); }

void CEditInt::OnChar(UINT ch)
{
    if (IsDigit(ch) || ch < 0x20 || (m_signed && ch == '-'))
        CEdit::OnChar(ch);
}

void CEditInt::OnPaste(const char* text)
{
    CEdit::OnPaste(text);
    CString kept;
    const CString pasted = GetWindowText();
    for (const char ch : pasted.view()) {
        const auto code = static_cast<unsigned char>(ch);
        if (IsDigit(code) || code < 0x20 || (m_signed && ch == '-'))
            kept += ch;
    }
    SetWindowText(kept);
    // Rewriting through GetValue turns a pasted number outside int into 0.
    SetValue(GetValue());
}

void CEditInt::OnChange() { NotifyNumberFieldParent(*this, this); }

bool CEditInt::PreTranslateKeyDown(UINT key)
{
    const long value = GetLong();
    const long by = StepBy(key);
    // At the ends of long the value stays.
    const bool room = by > 0 ? value <= LONG_MAX - by : value >= LONG_MIN - by;
    // SetLong writes without a bound, so StepResult must come first: in the non-negative edit Page
    // Down from 3 gives -7, written as 0.
    SetLong(StepResult(room ? value + by : value));
    return true;
}

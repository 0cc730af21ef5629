#include "ui/EditDouble.h"

#include <charconv>

double CEditDouble::GetValue() const
{
    CString text = GetWindowText();
    text.Replace(',', '.');
    text.TrimLeft();
    const char* first = text.c_str();
    const char* last = first + text.GetLength();
    if (first != last && *first == '+')
        ++first;
    double value = 0;
    // The leading number, whatever follows it; the process locale plays no part.
    if (std::from_chars(first, last, value).ec != std::errc())
        return 0;
    return value;
}

void CEditDouble::SetValue(double value, int decimals)
{
    m_decimals = decimals;
    SetWindowText(CString::Formatted("%.*f", decimals, value));
}

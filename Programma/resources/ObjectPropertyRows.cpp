/*
 * Moves values between the property rows' controls and plain numbers. The list helpers work on
 * both combo box classes by testing for the image list at run time, and they share one reserved
 * value for rows that vary. The edit helpers parse the text as typed.
 */
#include "resources/ObjectPropertyRows.h"

#include "resources/PrintTexts.h"

#include "ui/ComboBoxSuper.h"
#include "ui/PropertyEditItem.h"

#include <cmath>
#include <cstdlib>

namespace objectrows {

int ListValue(CComboBox& list)
{
    const int row = list.GetCurSel();
    if (row < 0)
        return kVaries;
    if (auto* image = dynamic_cast<CComboBoxSuper*>(&list))
        return image->GetItemValue(row);
    return int(list.GetItemData(row));
}

int FindValue(CComboBox& list, int value)
{
    auto* image = dynamic_cast<CComboBoxSuper*>(&list);
    // The first match wins when two rows carry the same value.
    for (int row = 0; row < list.GetCount(); ++row)
        if ((image ? image->GetItemValue(row) : int(list.GetItemData(row))) == value)
            return row;
    return -1;
}

void AddRow(CComboBox& list, const char* text, int value)
{
    // AddString returns the row's real place, which in a sorted list need not be the last.
    const int row = list.AddString(text);
    if (auto* image = dynamic_cast<CComboBoxSuper*>(&list))
        image->SetItemValue(row, value);
    else
        list.SetItemData(row, value);
}

void ShowListValue(CComboBox& list, bool common, int value)
{
    if (!common) {
        AddRow(list, PrintText(printtext::IDS_VARIES), kVaries);
        value = kVaries;
    }
    list.SetCurSel(FindValue(list, value));
}

bool ReadsVaries(const CPropertyEditItem& item)
{
    CString text = item.GetWindowText();
    text.Trim();
    return text.CompareNoCase(PrintText(printtext::IDS_VARIES)) == 0;
}

double ReadNumber(const CPropertyEditItem& item)
{
    CString text = item.GetWindowText();
    text.Trim();
    // A decimal comma is accepted, so "2,5" is parsed as "2.5". Trailing text is ignored, so "3
    // mm" gives 3.
    text.Replace(',', '.');
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    return end != text.c_str() && std::isfinite(value) ? value : std::nan("");
}

}  // namespace objectrows

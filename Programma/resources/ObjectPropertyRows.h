#pragma once

#include "platform/CString.h"

class CComboBox;
class CPropertyEditItem;

// The value conventions the object properties dialog's rows share.
namespace objectrows {

// The row value of "** VARIES **" in the lists.
constexpr int kVaries = -99;

// The selected row's value: the image list's own, the plain list's item
// data; kVaries without a selection.
int ListValue(CComboBox& list);
int FindValue(CComboBox& list, int value);
void AddRow(CComboBox& list, const char* text, int value);
// Shows the value, or a "** VARIES **" row when the entities differ.
void ShowListValue(CComboBox& list, bool common, int value);
// The edit reads "** VARIES **" (blanks and letter case aside).
bool ReadsVaries(const CPropertyEditItem& item);
// The edit's number, NaN when it holds none.
double ReadNumber(const CPropertyEditItem& item);

}  // namespace objectrows

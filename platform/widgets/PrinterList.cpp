/*
 * Keeps a snapshot of the system's printer names as UTF-8, refreshed only by Enumerate, and looks
 * them up by index or name.
 */
#include "platform/widgets/PrinterList.h"

#include <QPrinterInfo>

CPrinterList::CPrinterList()
{
    Enumerate();
}

void CPrinterList::Enumerate()
{
    m_names.clear();
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        m_names.emplace_back(name.toUtf8().toStdString());
}

CString CPrinterList::GetName(int i) const
{
    return i >= 0 && i < GetCount() ? m_names[size_t(i)] : CString("Error");
}

int CPrinterList::FindByName(const char* name) const
{
    const CString wanted(name ? name : "");
    if (wanted.IsEmpty())
        return -1;
    // Whole names are tried across the full list first, so an exact match wins over an earlier,
    // longer name with the same beginning.
    for (int i = 0; i < GetCount(); ++i)
        if (m_names[size_t(i)].CompareNoCase(wanted) == 0)
            return i;
    if (wanted.GetLength() != kStoredNameLength)
        return -1;
    // A 31 character name finds a 40 character one that starts with it; a 30 character name never
    // gets here.
    for (int i = 0; i < GetCount(); ++i)
        if (m_names[size_t(i)].Left(kStoredNameLength).CompareNoCase(wanted) == 0)
            return i;
    return -1;
}

CString CPrinterList::DefaultName()
{
    return CString(QPrinterInfo::defaultPrinterName().toUtf8().toStdString());
}

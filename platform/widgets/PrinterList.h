#pragma once

#include "platform/CString.h"

#include <vector>

// The printers installed on the system (CUPS through Qt), by name.
class CPrinterList
{
public:
    // Enumerates the system's printers.
    CPrinterList();
    // A list of these names, in this order.
    explicit CPrinterList(std::vector<CString> names) : m_names(std::move(names)) {}

    void Enumerate();
    int GetCount() const { return int(m_names.size()); }
    // "Error" outside the list.
    CString GetName(int i) const;
    // The printer of that name, case ignored. A stored name cut to 31
    // characters (what a printer settings record keeps) also finds the one
    // it begins; any other name must match whole. -1 when none does.
    int FindByName(const char* name) const;
    // The system's default printer; empty when there is none.
    static CString DefaultName();

    static constexpr int kStoredNameLength = 31;

private:
    std::vector<CString> m_names;
};

#pragma once

#include "platform/CString.h"

#include <vector>

class CIniFile;

// A plain list of int32 values in insertion order that can be kept in an INI
// section: "<name>_NumItems" holds the count, "<name>_#<i>" item i.
class CIndexArray
{
public:
    // A stored count beyond this is taken as damage, not as a list.
    static constexpr int kMaxProfileItems = 100000;

    CIndexArray() = default;

    int GetSize() const { return static_cast<int>(m_values.size()); }
    bool IsEmpty() const { return m_values.empty(); }
    int GetAt(int index) const { return m_values.at(index); }
    int operator[](int index) const { return GetAt(index); }
    void SetAt(int index, int value) { m_values.at(index) = value; }
    int Add(int value);
    void RemoveAt(int index);
    void RemoveAll() { m_values.clear(); }

    void Copy(const CIndexArray& other) { m_values = other.m_values; }
    int Contains(int value) const;

    void SaveToProfile(CIniFile& ini, const char* section, const char* name) const;
    // Empties the list, then reads the count (default 0) and every item
    // (default 0). 0, with the list left empty, when the stored count is
    // negative or above kMaxProfileItems.
    int LoadFromProfile(CIniFile& ini, const char* section, const char* name);

    static CString MakeCountKey(const char* name);
    static CString MakeItemKey(const char* name, int index);

private:
    std::vector<int> m_values;
};

#pragma once

#include "platform/CString.h"

#include <vector>

// Unique names in ascending order. Case-insensitive arrays fold letters to
// lower case before comparing; the others compare bytes.
class CSortedStringArray
{
public:
    explicit CSortedStringArray(int caseInsensitive = 0) : m_caseInsensitive(caseInsensitive) {}

    int IsCaseInsensitive() const { return m_caseInsensitive; }
    int GetSize() const { return static_cast<int>(m_strings.size()); }
    bool IsEmpty() const { return m_strings.empty(); }
    const CString& GetAt(int index) const { return m_strings.at(index); }
    const CString& operator[](int index) const { return GetAt(index); }
    void RemoveAt(int index);
    void RemoveAll() { m_strings.clear(); }

    int Find(const char* text, int& found) const;
    // Index of the inserted text, or -1 when it is already present.
    int InsertSorted(const char* text);
    int Contains(const char* text) const;
    // 1 when the text was present and is now removed, else 0.
    int Remove(const char* text);

private:
    int Compare(const char* a, const char* b) const;

    int m_caseInsensitive;
    std::vector<CString> m_strings;
};

/*
 * Keeps unique strings sorted under one comparison rule, fixed at construction because the stored
 * order depends on it. Insert, Contains and Remove all locate their text through Find.
 */
#include "core/SortedStringArray.h"

#include "core/SortedSearch.h"

namespace {

// Folds ASCII A to Z only, independent of locale; accented letters in other bytes stay distinct by
// case.
int FoldLower(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? c - 'A' + 'a' : c;
}

} // namespace

int CSortedStringArray::Compare(const char* a, const char* b) const
{
    // Unsigned bytes make values from 128 up sort after ASCII, whether or not plain char is
    // signed.
    auto pa = reinterpret_cast<const unsigned char*>(a);
    auto pb = reinterpret_cast<const unsigned char*>(b);
    for (;; ++pa, ++pb) {
        const int ca = m_caseInsensitive ? FoldLower(*pa) : *pa;
        const int cb = m_caseInsensitive ? FoldLower(*pb) : *pb;
        if (ca != cb)
            return ca < cb ? -1 : 1;
        // Reached only when both bytes are equal, so zero means both strings ended together. A
        // prefix sorts first: "ab" against "abc" compares 0 with 'c' and gives -1.
        if (ca == 0)
            return 0;
    }
}

void CSortedStringArray::RemoveAt(int index)
{
    if (index >= 0 && index < GetSize())
        m_strings.erase(m_strings.begin() + index);
}

int CSortedStringArray::Find(const char* text, int& found) const
{
    const char* key = text ? text : "";
    return SortedSearch(GetSize(), [&](int i) { return Compare(key, m_strings[i]); }, found);
}

int CSortedStringArray::InsertSorted(const char* text)
{
    int found = 0;
    const int index = Find(text, found);
    if (found)
        return -1;
    m_strings.insert(m_strings.begin() + index, CString(text));
    return index;
}

int CSortedStringArray::Contains(const char* text) const
{
    int found = 0;
    Find(text, found);
    return found;
}

int CSortedStringArray::Remove(const char* text)
{
    int found = 0;
    const int index = Find(text, found);
    if (!found)
        return 0;
    m_strings.erase(m_strings.begin() + index);
    return 1;
}

#pragma once

#include <vector>

// Ascending int32 values without duplicates (selected ids and indices).
class CSortedIntArray
{
public:
    CSortedIntArray() = default;

    int GetSize() const { return static_cast<int>(m_values.size()); }
    bool IsEmpty() const { return m_values.empty(); }
    int GetAt(int index) const { return m_values.at(index); }
    int operator[](int index) const { return GetAt(index); }
    void RemoveAt(int index);
    void RemoveAll() { m_values.clear(); }

    // Index of the value (found = 1) or where it would go (found = 0).
    int Find(int value, int& found) const;
    // Index of the inserted value, or -1 when it is already present.
    int InsertSorted(int value);
    int Contains(int value) const;

private:
    std::vector<int> m_values;
};
